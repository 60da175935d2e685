// The address of each export in a program that links the library.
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

inline void* linked_address(std::string_view name)
{
    using namespace linked_detail;
    struct named
    {
        std::string_view name;
        void* fn;
    };
    // clang-format off
    static const named table[] = {
        {"acoshf", erase(vexal_acoshf)},       {"asinhf", erase(vexal_asinhf)},
        {"atanhf", erase(vexal_atanhf)},       {"cbrtf", erase(vexal_cbrtf)},
        {"copysignf", erase(vexal_copysignf)}, {"erfcf", erase(vexal_erfcf)},
        {"erff", erase(vexal_erff)},           {"expm1f", erase(vexal_expm1f)},
        {"fmaxf", erase(vexal_fmaxf)},         {"fminf", erase(vexal_fminf)},
        {"hypotf", erase(vexal_hypotf)},       {"lgammaf", erase(vexal_lgammaf)},
        {"llroundf", erase(vexal_llroundf)},   {"log1pf", erase(vexal_log1pf)},
        {"lroundf", erase(vexal_lroundf)},     {"nextafterf", erase(vexal_nextafterf)},
        {"nexttowardf", erase(vexal_nexttowardf)}, {"roundf", erase(vexal_roundf)},
        {"tgammaf", erase(vexal_tgammaf)},     {"truncf", erase(vexal_truncf)},
        {"tr1::fpclassify", erase(tr1_fpclassify)}, {"tr1::isfinite", erase(tr1_isfinite)},
        {"tr1::isinf", erase(tr1_isinf)},      {"tr1::isnan", erase(tr1_isnan)},
        {"tr1::isnormal", erase(tr1_isnormal)}, {"tr1::signbit", erase(tr1_signbit)},
    };
    // clang-format on
    for (const auto& n : table)
        if (n.name == name) return n.fn;
    return nullptr;
}

} // namespace vexal_tools

#endif
