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

// ceil and floor give the integer on the far side; c - x and x - f are exact,
// so comparing them with 0.5 decides the halfway cases exactly, and an
// integral value (every float from 2^23 on) comes back unchanged.
template <class T, class Policy> inline T round(const T& v, const Policy& pol, const std::false_type&)
{
    if (!vexal::math::isfinite(v))
        return policies::raise_rounding_error("vexal::math::round<%1%>(%1%)", nullptr, v, v, pol);
    if (-0.5 < v && v < 0.5) return 0;
    if (v > 0)
    {
        const T c = std::ceil(v);
        return c - v > 0.5 ? c - 1 : c;
    }
    const T f = std::floor(v);
    return v - f > 0.5 ? f + 1 : f;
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
