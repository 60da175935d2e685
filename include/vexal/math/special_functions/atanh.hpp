// atanh(x) = ln((1 + x) / (1 - x)) / 2 on (-1, 1).  Below 0.5 the quotient
// is near 1, so the difference of two log1p keeps the digits; near 0 the
// series x + x^3/3.  The poles at +-1 are overflows.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ATANH_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ATANH_HPP

#include <cmath>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/atanhf.hpp>
#include <vexal/math/special_functions/log1p.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math {

namespace detail {

// Below it the quotient's rounding (2^-53 of it, an absolute error in the
// logarithm) would be large next to the small result; log1p(x) and
// log1p(-x) take x itself, so nothing is rounded before the logarithms.
constexpr double atanh_log1p_limit = 0.5;

template <class T, class Policy> inline T atanh_imp(const T x, const Policy& pol)
{
    static constexpr const char* function = "vexal::math::atanh<%1%>(%1%)";
    if (vexal::math::isnan(x))
        return policies::raise_domain_error<T>(
            function, "atanh requires -1 <= x <= 1, but got x = %1%.", x, pol);
    if (x < -1)
        return policies::raise_domain_error<T>(function, "atanh requires x >= -1, but got x = %1%.",
                                               x, pol);
    if (x > 1)
        return policies::raise_domain_error<T>(function, "atanh requires x <= 1, but got x = %1%.",
                                               x, pol);
    if (x < -1 + tools::epsilon<T>())
        return -policies::raise_overflow_error<T>(function, nullptr, pol,
                                                  policies::infinity_from::pole);
    if (x > 1 - tools::epsilon<T>())
        return policies::raise_overflow_error<T>(function, nullptr, pol,
                                                 policies::infinity_from::pole);
    if (std::fabs(x) >= tools::forth_root_epsilon<T>())
    {
        if (std::fabs(x) < atanh_log1p_limit)
        {
            const T up = vexal::math::log1p(x, pol);
            const T down = vexal::math::log1p(-x, pol);
            return (up - down) / 2;
        }
        return detail::c_library::log((1 + x) / (1 - x)) / 2;
    }
    if (std::fabs(x) < tools::root_epsilon<T>()) return x;
    return ((x * x) * x) / 3 + x;
}

// The evaluation for the precision, without a kernel made for it.
template <class T, class Policy, int Digits>
inline T atanh_imp(const T x, const Policy& pol, const std::integral_constant<int, Digits>&)
{
    return atanh_imp(x, pol);
}

// A float result: the kernel, or the evaluation above where it leaves the
// float in doubt (and for the arguments it does not take).
template <class Policy, class M>
inline double atanh_imp(const double x, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference([](float v, double& y) { return kernels::atanhf<M>(v, y); },
                                         [&pol](double v) { return atanh_imp(v, pol); }, x);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type atanh(T x, const Policy&)
{
    return policies::evaluation_road<T, Policy>::run(
        x, "vexal::math::atanh<%1%>(%1%)",
        [](auto v, const auto& pol, auto tag) { return detail::atanh_imp(v, pol, tag); },
        [](auto v) { return v == 1 || v == -1; });
}

} // namespace vexal::math

#endif
