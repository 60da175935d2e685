// sqrt(1 + x) - 1 without the cancellation near x = 0: through
// expm1(log1p(x) / 2) wherever the direct form would lose digits.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_SQRT1PM1_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_SQRT1PM1_HPP

#include <cmath>

#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/log1p.hpp>

namespace vexal::math {

namespace detail {

// Beyond it |sqrt(1 + x) - 1| is at least 1 - sqrt(1/4) = 0.5 below and
// sqrt(1.75) - 1 > 0.32 above, so the subtraction loses at most two bits and
// the one root is cheaper than the exponential of a logarithm.
constexpr double sqrt1pm1_direct_limit = 0.75;

} // namespace detail

template <class T, class Policy> inline T sqrt1pm1(const T& x, const Policy& pol)
{
    if (std::fabs(x) > detail::sqrt1pm1_direct_limit) return detail::c_library::sqrt(1 + x) - 1;
    return vexal::math::expm1(vexal::math::log1p(x, pol) / 2, pol);
}

} // namespace vexal::math

#endif
