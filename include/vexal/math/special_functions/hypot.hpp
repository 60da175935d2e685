// sqrt(x^2 + y^2) in the arguments' own type, as |x| * sqrt(1 + (y/x)^2)
// with x the larger magnitude, so no square overflows or underflows.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP

#include <cmath>
#include <limits>
#include <utility>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

template <class T, class Policy> T hypot_imp(T x, T y, const Policy& pol)
{
    static constexpr const char* function = "vexal::math::hypot<%1%>(%1%,%1%)";
    x = std::fabs(x);
    y = std::fabs(y);
    // An infinite argument wins over a NaN in the other.
    if (x == std::numeric_limits<T>::infinity() || y == std::numeric_limits<T>::infinity())
        return policies::raise_overflow_error<T>(function, nullptr, pol);
    if (y > x) std::swap(x, y);
    // The smaller term is below the last bit (also x = y = 0: no division).
    if (y <= x * tools::epsilon<T>()) return x;
    const T q = y / x;
    const T result = x * std::sqrt(1 + q * q);
    // Finite arguments whose hypotenuse exceeds the range: report it like
    // every other overflow instead of returning infinity silently.
    if (result == std::numeric_limits<T>::infinity())
        return policies::raise_overflow_error<T>(function, nullptr, pol);
    return result;
}

} // namespace detail

template <class T, class U, class Policy>
inline typename tools::promote_args<T, U>::type hypot(T x, U y, const Policy& pol)
{
    using result_type = typename tools::promote_args<T, U>::type;
    return detail::hypot_imp(static_cast<result_type>(x), static_cast<result_type>(y), pol);
}

} // namespace vexal::math

#endif
