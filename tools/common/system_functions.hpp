// The system C library's float functions of the same names as the exports,
// as plain functions whose addresses can be taken like ours; for the
// classification functions, which C has as macros, <cmath>'s.
#ifndef VEXAL_TOOLS_COMMON_SYSTEM_FUNCTIONS_HPP
#define VEXAL_TOOLS_COMMON_SYSTEM_FUNCTIONS_HPP

#include <math.h>

#include <cmath>
#include <string_view>

#include "exports.hpp"

namespace vexal_tools::system {

inline float acoshf(float x) { return ::acoshf(x); }
inline float asinhf(float x) { return ::asinhf(x); }
inline float atanhf(float x) { return ::atanhf(x); }
inline float cbrtf(float x) { return ::cbrtf(x); }
inline float erff(float x) { return ::erff(x); }
inline float erfcf(float x) { return ::erfcf(x); }
inline float expm1f(float x) { return ::expm1f(x); }
inline float lgammaf(float x) { return ::lgammaf(x); }
inline float log1pf(float x) { return ::log1pf(x); }
inline float tgammaf(float x) { return ::tgammaf(x); }
inline float roundf(float x) { return ::roundf(x); }
inline float truncf(float x) { return ::truncf(x); }
inline long lroundf(float x) { return ::lroundf(x); }
inline long long llroundf(float x) { return ::llroundf(x); }
inline float copysignf(float x, float y) { return ::copysignf(x, y); }
inline float fmaxf(float x, float y) { return ::fmaxf(x, y); }
inline float fminf(float x, float y) { return ::fminf(x, y); }
inline float hypotf(float x, float y) { return ::hypotf(x, y); }
inline float nextafterf(float x, float y) { return ::nextafterf(x, y); }
inline float nexttowardf(float x, long double y) { return ::nexttowardf(x, y); }
inline int fpclassify(float x) { return std::fpclassify(x); }
inline bool isfinite(float x) { return std::isfinite(x); }
inline bool isinf(float x) { return std::isinf(x); }
inline bool isnan(float x) { return std::isnan(x); }
inline bool isnormal(float x) { return std::isnormal(x); }
inline bool signbit(float x) { return std::signbit(x); }

} // namespace vexal_tools::system

namespace vexal_tools {

// The system's function of the export named `name` (as in exports()), or
// nullptr.
inline void* system_address(std::string_view name)
{
    struct named
    {
        std::string_view name;
        void* fn;
    };
#define VEXAL_TOOLS_SYSTEM_ENTRY(name, symbol, kind, linked, sys)                                  \
    {name, reinterpret_cast<void*>(system::sys)},
    static const named table[] = {VEXAL_TOOLS_EXPORTS(VEXAL_TOOLS_SYSTEM_ENTRY)};
#undef VEXAL_TOOLS_SYSTEM_ENTRY
    for (const auto& n : table)
        if (n.name == name) return n.fn;
    return nullptr;
}

} // namespace vexal_tools

#endif
