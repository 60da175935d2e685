// acosh(x) = ln(x + sqrt(x^2 - 1)) for x >= 1.  Near 1 the argument of the
// logarithm is close to 1, so log1p of its excess serves there; just above 1
// a short series in y = x - 1 avoids the root of a tiny difference; beyond
// 2^26 the -1 under the root is below the last bit, leaving ln(2x).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ACOSH_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ACOSH_HPP

#include <cmath>

#include <vexal/math/constants/constants.hpp>
#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/acoshf.hpp>
#include <vexal/math/special_functions/log1p.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math {

namespace detail {

// Below it y = x - 1 is exact and the logarithm's argument is 1 + t with
// t = y + sqrt(y^2 + 2y) under 1.62: log1p of t avoids rounding 1 + t, an
// error that would be large next to a small result.
constexpr double acosh_log1p_limit = 1.5;

template <class T, class Policy> inline T acosh_imp(const T x, const Policy& pol)
{
    if (vexal::math::isnan(x) || x < 1)
        return policies::raise_domain_error<T>("vexal::math::acosh<%1%>(%1%)",
                                               "acosh requires x >= 1, but got x = %1%.", x, pol);
    const T y = x - 1;
    if (y < tools::root_epsilon<T>())
    {
        // sqrt(2y) * (1 - y/12 + 3y^2/160)
        const T s = detail::c_library::sqrt(2 * y);
        const T t = 1 - y / 12;
        const T u = ((3 * y) * y) / 160;
        return s * (t + u);
    }
    if (x > 1 / tools::root_epsilon<T>()) return detail::c_library::log(x) + constants::ln_two<T>();
    if (x < acosh_log1p_limit) return vexal::math::log1p(y + detail::c_library::sqrt((y * y) + (2 * y)), pol);
    return detail::c_library::log(x + detail::c_library::sqrt(x * x - 1));
}

// The evaluation for the precision, without a kernel made for it.
template <class T, class Policy, int Digits>
inline T acosh_imp(const T x, const Policy& pol, const std::integral_constant<int, Digits>&)
{
    return acosh_imp(x, pol);
}

// A float result: the kernel, or the evaluation above where it leaves the
// float in doubt (and for the arguments it does not take).
template <class Policy, class M>
inline double acosh_imp(const double x, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference(
        [](float v, double& y) { return kernels::acoshf<M>(v, y); },
        [&pol](double v) { return acosh_imp(v, pol); }, x);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type acosh(T x, const Policy&)
{
    return policies::evaluation_road<T, Policy>::run(
        x, "vexal::math::acosh<%1%>(%1%)",
        [](auto v, const auto& pol, auto tag) { return detail::acosh_imp(v, pol, tag); });
}

} // namespace vexal::math

#endif
