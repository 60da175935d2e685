// Polynomial evaluation for the fixed-size coefficient tables of the
// approximations (coefficients in increasing powers).
#ifndef VEXAL_MATH_TOOLS_RATIONAL_HPP
#define VEXAL_MATH_TOOLS_RATIONAL_HPP

#include <cstddef>

#include <vexal/math/tools/detail/polynomial_horner3_20.hpp>

namespace vexal::math::tools {

// a[0] + a[1]*x + ... + a[N-1]*x^(N-1) by the second-order Horner scheme.
template <std::size_t N, class T, class V>
constexpr V evaluate_polynomial(const T (&a)[N], const V& x)
{
    return detail::evaluate_polynomial_c_imp(a, x);
}

} // namespace vexal::math::tools

#endif
