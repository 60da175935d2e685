// Rounding to nearest with halfway cases away from zero, to the argument's
// type and to the 64-bit integer types.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ROUND_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

// Above 0, ceil(x) - 1 when ceil(x) - x > 0.5, else ceil(x); below,
// floor(x) + 1 when x - floor(x) > 0.5, else floor(x).  Both say: the
// integer part t = trunc(x), moved one away from zero when the exact
// fraction x - t reaches a half in magnitude, so halfway cases go away from
// zero and an integral value (every float from 2^23 on) comes back
// unchanged.  Written that way the sign selects no branch.
template <class T, class Policy>
inline T round(const T& v, const Policy& pol, const std::false_type&)
{
    if (!vexal::math::isfinite(v))
        return policies::raise_rounding_error("vexal::math::round<%1%>(%1%)", nullptr, v, v, pol);
    if (-0.5 < v && v < 0.5) return 0;
    const T t = std::trunc(v);
    const T away = std::copysign(static_cast<T>(std::fabs(v - t) >= T(0.5)), v);
    return t + away;
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type round(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::round(static_cast<result_type>(v), pol, std::false_type());
}

namespace detail {

// Rounds, then checks the range of the integer type I; the bound is the
// float nearest to the maximum, 2^63, which itself does not fit.
template <class I, class T, class Policy>
inline I round_to_integer(const T& v, const char* function, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    const result_type r = vexal::math::round(v, pol);
    if (r >= static_cast<result_type>(std::numeric_limits<I>::max()) ||
        r < static_cast<result_type>(std::numeric_limits<I>::min()))
        return policies::raise_rounding_error(function, nullptr, v, I(0), pol);
    return static_cast<I>(r);
}

} // namespace detail

template <class T, class Policy> inline long lround(const T& v, const Policy& pol)
{
    return detail::round_to_integer<long>(v, "vexal::math::lround<%1%>(%1%)", pol);
}

template <class T, class Policy> inline long long llround(const T& v, const Policy& pol)
{
    return detail::round_to_integer<long long>(v, "vexal::math::llround<%1%>(%1%)", pol);
}

} // namespace vexal::math

#endif
