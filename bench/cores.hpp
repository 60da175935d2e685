// The float kernels of some exports compiled in from their headers and
// called on the widened argument, their result converted without checks:
// what an export's road costs beyond its kernel.
#ifndef VEXAL_BENCH_CORES_HPP
#define VEXAL_BENCH_CORES_HPP

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/acosh.hpp>
#include <vexal/math/special_functions/erf.hpp>
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/gamma.hpp>

namespace vexal_bench {

namespace detail = vexal::math::detail;
using vexal::math::policies::evaluation_policy;
inline const vexal::math::policies::float_kernel_tag kernel_tag;

__attribute__((noinline)) inline float core_acosh(float x)
{
    return static_cast<float>(detail::acosh_imp(double(x), evaluation_policy(), kernel_tag));
}
__attribute__((noinline)) inline float core_erf(float x)
{
    return static_cast<float>(detail::erf_imp(double(x), false, evaluation_policy(), kernel_tag));
}
__attribute__((noinline)) inline float core_expm1(float x)
{
    return static_cast<float>(detail::expm1_imp(double(x), kernel_tag, evaluation_policy()));
}
__attribute__((noinline)) inline float core_lgamma(float x)
{
    return static_cast<float>(detail::lgamma_imp(
        double(x), evaluation_policy(), vexal::math::lanczos::lanczos13m53(), nullptr, kernel_tag));
}
__attribute__((noinline)) inline float core_tgamma(float x)
{
    return static_cast<float>(detail::tgamma_imp(double(x), evaluation_policy(), kernel_tag));
}

} // namespace vexal_bench

#endif
