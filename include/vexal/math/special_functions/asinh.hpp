// asinh(x) = ln(x + sqrt(x^2 + 1)).  Below 0.5 the logarithm's argument is
// near 1, so log1p of x + sqrt1pm1(x^2) keeps the digits; beyond 2^26 the
// +1 is below the last bit and a one-term correction to ln(2x) suffices;
// near 0 the Taylor series x - x^3/6.  Negative arguments use oddness.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ASINH_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ASINH_HPP

#include <cmath>

#include <vexal/math/constants/constants.hpp>
#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/asinhf.hpp>
#include <vexal/math/special_functions/log1p.hpp>
#include <vexal/math/special_functions/sqrt1pm1.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math {

template <class T, class Policy>
inline typename tools::promote_args<T>::type asinh(T x, const Policy&);

namespace detail {

// Below it the logarithm's argument is 1 + t with t = x + sqrt1pm1(x^2)
// under 0.62: log1p of t avoids rounding 1 + t, an error that would be large
// next to a small result.
constexpr double asinh_log1p_limit = 0.5;

template <class T, class Policy> inline T asinh_imp(const T x, const Policy& pol)
{
    if (vexal::math::isnan(x))
        return policies::raise_domain_error<T>("vexal::math::asinh<%1%>(%1%)",
                                               "asinh requires a finite argument, but got x = %1%.",
                                               x, pol);
    if (x >= tools::forth_root_epsilon<T>())
    {
        if (x > 1 / tools::root_epsilon<T>())
            return (constants::ln_two<T>() + detail::c_library::log(x)) + 1 / ((4 * x) * x);
        if (x < asinh_log1p_limit)
            return vexal::math::log1p(x + vexal::math::sqrt1pm1(x * x, pol), pol);
        return detail::c_library::log(x + detail::c_library::sqrt(x * x + 1));
    }
    if (x <= -tools::forth_root_epsilon<T>()) return -vexal::math::asinh(-x, pol);
    if (std::fabs(x) < tools::root_epsilon<T>()) return x;
    return x - ((x * x) * x) / 6;
}

// The evaluation for the precision, without a kernel made for it.
template <class T, class Policy, int Digits>
inline T asinh_imp(const T x, const Policy& pol, const std::integral_constant<int, Digits>&)
{
    return asinh_imp(x, pol);
}

// A float result: the kernel, or the evaluation above where it leaves the
// float in doubt (and for the arguments it does not take).
template <class Policy, class M>
inline double asinh_imp(const double x, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference(
        [](float v, double& y) { return kernels::asinhf<M>(v, y); },
        [&pol](double v) { return asinh_imp(v, pol); }, x);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type asinh(T x, const Policy&)
{
    return policies::evaluation_road<T, Policy>::run(
        x, "vexal::math::asinh<%1%>(%1%)",
        [](auto v, const auto& pol, auto tag) { return detail::asinh_imp(v, pol, tag); });
}

} // namespace vexal::math

#endif
