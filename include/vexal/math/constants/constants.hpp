// Mathematical constants as stored doubles.
#ifndef VEXAL_MATH_CONSTANTS_CONSTANTS_HPP
#define VEXAL_MATH_CONSTANTS_CONSTANTS_HPP

#include <vexal/math/policies/policy.hpp>

namespace vexal::math::constants {

// Each function converts a double literal to T at compile time, so float gets a rounded value and
// long double gains no precision beyond double; Policy never affects the value.
template <class T, class Policy = policies::policy<>> constexpr T ln_two()
{
    return 0.6931471805599453;
}
template <class T, class Policy = policies::policy<>> constexpr T pi() { return 3.141592653589793; }
// The Euler-Mascheroni constant.
template <class T, class Policy = policies::policy<>> constexpr T euler()
{
    return 0.5772156649015329;
}
// A power of two, so unlike the others it is exact in float, double and long double.
template <class T, class Policy = policies::policy<>> constexpr T half() { return 0.5; }

} // namespace vexal::math::constants

#endif
