// Rounding toward zero, to the argument's type and to int.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP

#include <climits>
#include <cmath>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

// The selector is false for the built-in floating types.
template <class T, class Policy>
inline T trunc(const T& v, const Policy& pol, const std::false_type&)
{
    if (!vexal::math::isfinite(v))
        return policies::raise_rounding_error("vexal::math::trunc<%1%>(%1%)", nullptr, v, v, pol);
    // floor for v >= 0 (-0 included, so a zero result keeps the sign of v),
    // ceil below: that is exactly the rounding toward zero of std::trunc,
    // which compiles without a branch on the sign.
    return std::trunc(v);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type trunc(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::trunc(static_cast<result_type>(v), pol, std::false_type());
}

template <class T, class Policy> inline int itrunc(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    const result_type r = vexal::math::trunc(v, pol);
    if (r > static_cast<result_type>(INT_MAX) || r < static_cast<result_type>(INT_MIN))
        return policies::raise_rounding_error("vexal::math::itrunc<%1%>(%1%)", nullptr, v, 0, pol);
    return static_cast<int>(r);
}

} // namespace vexal::math

#endif
