// The reference evaluation of the ten special functions, compiled in from
// the generic core with the float kernels switched off: the double
// arithmetic that defines each export's float result and errno.  The
// kernels are proven against these.
#ifndef VEXAL_TOOLS_COMMON_REFERENCE_FUNCTIONS_HPP
#define VEXAL_TOOLS_COMMON_REFERENCE_FUNCTIONS_HPP

#include <string_view>

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/acosh.hpp>
#include <vexal/math/special_functions/asinh.hpp>
#include <vexal/math/special_functions/atanh.hpp>
#include <vexal/math/special_functions/cbrt.hpp>
#include <vexal/math/special_functions/erf.hpp>
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/gamma.hpp>
#include <vexal/math/special_functions/log1p.hpp>

namespace vexal_tools {

namespace reference {

using vexal::math::policies::reference_policy;

inline float acoshf(float x) { return vexal::math::acosh(x, reference_policy()); }
inline float asinhf(float x) { return vexal::math::asinh(x, reference_policy()); }
inline float atanhf(float x) { return vexal::math::atanh(x, reference_policy()); }
inline float cbrtf(float x) { return vexal::math::cbrt(x, reference_policy()); }
inline float erff(float x) { return vexal::math::erf(x, reference_policy()); }
inline float erfcf(float x) { return vexal::math::erfc(x, reference_policy()); }
inline float expm1f(float x) { return vexal::math::expm1(x, reference_policy()); }
inline float lgammaf(float x) { return vexal::math::lgamma(x, reference_policy()); }
inline float log1pf(float x) { return vexal::math::log1p(x, reference_policy()); }
inline float tgammaf(float x) { return vexal::math::tgamma(x, reference_policy()); }

} // namespace reference

// Whether each function's float kernel decides x: where it does not, the
// export hands x to the reference evaluation.
namespace kernel_decides {

namespace kernels = vexal::math::detail::kernels;

template <bool (*Kernel)(float, double&)> bool on(float x)
{
    double y;
    return Kernel(x, y);
}

inline bool lgammaf(float x)
{
    double y;
    int sign;
    return kernels::lgammaf(x, y, sign);
}

} // namespace kernel_decides

struct reference_entry
{
    const char* name; // the export's name in exports()
    float (*fn)(float);
    bool (*kernel_decides)(float);
};

// The special functions that have a float kernel, with their references.
inline const reference_entry (&kernel_references())[10]
{
    namespace kernels = vexal::math::detail::kernels;
    static const reference_entry table[10] = {
        {"acoshf", reference::acoshf, kernel_decides::on<kernels::acoshf>},
        {"asinhf", reference::asinhf, kernel_decides::on<kernels::asinhf>},
        {"atanhf", reference::atanhf, kernel_decides::on<kernels::atanhf>},
        {"cbrtf", reference::cbrtf, kernel_decides::on<kernels::cbrtf>},
        {"erfcf", reference::erfcf, kernel_decides::on<kernels::erfcf>},
        {"erff", reference::erff, kernel_decides::on<kernels::erff>},
        {"expm1f", reference::expm1f, kernel_decides::on<kernels::expm1f>},
        {"lgammaf", reference::lgammaf, kernel_decides::lgammaf},
        {"log1pf", reference::log1pf, kernel_decides::on<kernels::log1pf>},
        {"tgammaf", reference::tgammaf, kernel_decides::on<kernels::tgammaf>},
    };
    return table;
}

inline float (*find_reference(std::string_view name))(float)
{
    for (const auto& r : kernel_references())
        if (name == r.name) return r.fn;
    return nullptr;
}

} // namespace vexal_tools

#endif
