// The constants of erf's reference evaluation (erf.hpp) that the float
// kernels (kernels/erff.hpp, kernels/erfcf.hpp) must reproduce, where both
// see them: erf.hpp includes the kernels before its own evaluation.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_ERF_CONSTANTS_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_ERF_CONSTANTS_HPP

#include <vexal/math/tools/big_constant.hpp>

namespace vexal::math::detail {

// Below this erf(z) is 2z/sqrt(pi) to double precision: the series' next
// term is z^2/3, 3e-21, of it.
inline constexpr double erf_linear_below = 1e-10;
// The float nearest 5.8: from there on erfc(z) < 2.4e-16, under two double
// ulps of 1, and erf is taken as exactly 1.
inline constexpr double erf_is_one_from = 5.80000019073486328125;
// erfc(28) = 6.4e-343, far below the least subnormal double (4.9e-324):
// from there on the complement is exactly 0.
inline constexpr double erfc_is_zero_from = 28;

// 2/sqrt(pi) - 1.125: below erf_linear_below, erf(z) = z 1.125 + z c, the
// first product exact.
template <class T>
inline constexpr T
    two_over_root_pi_tail = VEXAL_MATH_BIG_CONSTANT(T, 0.003379167095512573896158903121545171688);

} // namespace vexal::math::detail

#endif
