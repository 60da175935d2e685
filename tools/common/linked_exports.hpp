// The address of each export in a program that links the library, from the
// list in exports.hpp.  The classification functions are C++ templates; a
// plain function calls each, so that their addresses look like the others'.
#ifndef VEXAL_TOOLS_COMMON_LINKED_EXPORTS_HPP
#define VEXAL_TOOLS_COMMON_LINKED_EXPORTS_HPP

#include <string_view>

#include <vexal/math_c99f.h>

#include "exports.hpp"

namespace vexal_tools {

namespace linked_detail {

inline bool tr1_signbit(float x) { return vexal::math::tr1::signbit(x); }
inline int tr1_fpclassify(float x) { return vexal::math::tr1::fpclassify(x); }
inline bool tr1_isfinite(float x) { return vexal::math::tr1::isfinite(x); }
inline bool tr1_isinf(float x) { return vexal::math::tr1::isinf(x); }
inline bool tr1_isnan(float x) { return vexal::math::tr1::isnan(x); }
inline bool tr1_isnormal(float x) { return vexal::math::tr1::isnormal(x); }

template <class F> void* erase(F* f) { return reinterpret_cast<void*>(f); }

} // namespace linked_detail

// The address of the export named `name` (as in exports()), or nullptr.
inline void* linked_address(std::string_view name)
{
    struct named
    {
        std::string_view name;
        void* fn;
    };
#define VEXAL_TOOLS_LINKED_ENTRY(name, symbol, kind, linked, system)                               \
    {name, linked_detail::erase(linked)},
    static const named table[] = {VEXAL_TOOLS_EXPORTS(VEXAL_TOOLS_LINKED_ENTRY)};
#undef VEXAL_TOOLS_LINKED_ENTRY
    for (const auto& n : table)
        if (n.name == name) return n.fn;
    return nullptr;
}

} // namespace vexal_tools

#endif
