// ln(1 + x).  Both overloads guard the domain and the pole at -1 and leave
// every other argument (NaN and +infinity included) to the platform.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP

#include <cmath>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/kernels/log1pf.hpp>

namespace vexal::math {

namespace detail {

template <class T, class Policy> inline bool log1p_guard(T x, T& result, const Policy& pol)
{
    constexpr const char* function = "log1p<%1%>(%1%)";
    if (__builtin_isless(x, -1))
    {
        result = policies::raise_domain_error<T>(
            function, "log1p(x) requires x > -1, but got x = %1%.", x, pol);
        return true;
    }
    if (x == -1)
    {
        result = -policies::raise_overflow_error<T>(function, nullptr, pol,
                                                   policies::infinity_from::pole);
        return true;
    }
    return false;
}

// The reference: the platform's log1p in double.  For a float argument,
// rounded once to float, it is correctly rounded for all but a handful of
// floats, where the platform's log1pf misses by an ulp on millions; it is
// no slower.
template <class Policy> inline double log1p_imp(double x, const Policy& pol)
{
    double result;
    if (log1p_guard(x, result, pol)) return result;
    return detail::c_library::log1p(x);
}

// A float evaluated in float by the policy is still evaluated in double.
template <class T, class Policy, int Digits>
inline T log1p_imp(T x, const Policy& pol, const std::integral_constant<int, Digits>&)
{
    return static_cast<T>(log1p_imp(static_cast<double>(x), pol));
}

// A float result: the kernel, or the reference where it leaves the float in
// doubt (and for x <= -1).
template <class Policy, class M>
inline double log1p_imp(double x, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference([](float v, double& y) { return kernels::log1pf<M>(v, y); },
                                         [&pol](double v) { return log1p_imp(v, pol); }, x);
}

} // namespace detail

// The float result is the pole's -infinity, which the guard has reported,
// +infinity for +infinity, or within the float range, its subnormal results
// the subnormal arguments themselves, unreported by design: a plain
// conversion brings it back.
template <class Policy> inline float log1p(float x, const Policy&)
{
    return policies::evaluation_road<float, Policy>::run_unchecked(
        x, [](auto v, const auto& pol, auto tag) { return detail::log1p_imp(v, pol, tag); });
}

template <class Policy> inline double log1p(double x, const Policy& pol)
{
    return detail::log1p_imp(x, pol);
}

} // namespace vexal::math

#endif
