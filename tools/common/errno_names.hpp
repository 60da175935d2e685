// The name of an errno value as every tool and test prints it: the library
// sets EDOM or ERANGE, or leaves errno alone ("none" after presetting 0).
#ifndef VEXAL_TOOLS_COMMON_ERRNO_NAMES_HPP
#define VEXAL_TOOLS_COMMON_ERRNO_NAMES_HPP

#include <cerrno>

namespace vexal_tools {

inline const char* errno_name(int e)
{
    switch (e)
    {
    case 0: return "none";
    case EDOM: return "EDOM";
    case ERANGE: return "ERANGE";
    default: return "other";
    }
}

} // namespace vexal_tools

#endif
