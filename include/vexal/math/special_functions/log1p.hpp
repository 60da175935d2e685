// ln(1 + x).  Both overloads guard the domain and the pole at -1 and leave
// every other argument (NaN and +infinity included) to the platform.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP

#include <cmath>

#include <vexal/math/policies/error_handling.hpp>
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

} // namespace detail

template <class Policy> inline float log1p(float x, const Policy& pol)
{
    if constexpr (Policy::float_kernel_type::value)
    {
        // The kernel decides all of (-1, +infinity) but the few arguments
        // whose rounding it leaves in doubt; those and the rest take the
        // evaluation below.
        double y;
        if (detail::kernels::log1pf(x, y)) [[likely]]
            return policies::narrowing_cast_raising_underflow(y);
    }
    float result;
    if (detail::log1p_guard(x, result, pol)) return result;
    // The platform's double log1p of the widened argument, rounded once to
    // float, is correctly rounded for all but a handful of floats, where the
    // platform's log1pf misses by an ulp on millions; it is no slower.  The
    // result cannot leave the float range, so there is nothing to check.
    return policies::narrowing_cast_raising_underflow(std::log1p(static_cast<double>(x)));
}

template <class Policy> inline double log1p(double x, const Policy& pol)
{
    double result;
    if (detail::log1p_guard(x, result, pol)) return result;
    return std::log1p(x);
}

} // namespace vexal::math

#endif
