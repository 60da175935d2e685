// atanh(x) for a float x, for the atanhf export, whose reference is
// atanh_imp in double.
// - 2^-13 <= |x| < 0.5, the common path: atanh(x) = atanh(c) + atanh(d),
//   c = k/64 nearest to x, d = (x - c) / (1 - x c).  x - c and 1 - x c are
//   exact (x has 24 bits, none below 2^-36; c has 6), so d carries one
//   rounding, |d| <= 2^-6.5 and its polynomial errs by 2^-60.1.  atanh(c)
//   rounded, two sums; where d has the other sign, |atanh(c)| + |atanh(d)|
//   is at most about 3 |atanh(x)| (k = 1), so the error stays below
//   2^-50.5, 6 units of the result.  The bound, 16, adds 2 for the
//   reference's two log1p and room to spare.
// - 0.5 <= |x| < 1 (d would grow without bound next to 1): 1 + x and 1 - x
//   are exact and atanh(x) = (ln(1 + x) - ln(1 - x)) / 2, both arguments
//   away from 1 (at most 0.5 or at least 1.5), where ln_short is within
//   2^-48.9; the logarithms have opposite signs, so the difference keeps
//   that and adds one rounding, 19 units; the bound, 32, adds 4 for the
//   reference's logarithm of a quotient and room to spare.
// - |x| < 2^-13: the reference's own arithmetic, x or its two-term series.
// - |x| >= 1, NaN, and roundings in doubt: the caller evaluates the
//   reference.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ATANHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ATANHF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/atanhf_table.hpp>
#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace atanhf_detail {

// The reference's thresholds: 2^-13, the fourth root of the double epsilon,
// where its series ends, and 2^-26, its square root, below which it returns x.
inline constexpr std::uint64_t series_limit_bits = 0x3f20000000000000u;
inline constexpr double identity_limit = 0x1p-26;
inline constexpr std::uint64_t one_bits = 0x3ff0000000000000u;
inline constexpr std::uint64_t sign_bit = 0x8000000000000000u;
inline constexpr std::uint64_t half_bits = 0x3fe0000000000000u;
// round_shift / 64: added to |x| < 0.5 it rounds x to the nearest c = k/64
// as 64 x + round_shift rounds 64 x (the scaling is exact), k in the sum's
// low bits; subtracted again it gives c with no multiplication.
inline constexpr double sixty_fourths_shift = round_shift / 64;
inline constexpr std::uint64_t quotient_rounding_bound = 16;
inline constexpr std::uint64_t logarithm_rounding_bound = 32;

} // namespace atanhf_detail

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  M: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool atanhf(float xf, double& y)
{
    using namespace atanhf_detail;
    const double x = xf;
    const std::uint64_t abs_bits = std::bit_cast<std::uint64_t>(x) & ~sign_bit;
    // 2^-13 <= |x| < 0.5, one comparison.
    if (abs_bits - series_limit_bits < half_bits - series_limit_bits) [[likely]]
    {
        const double shifted = x + sixty_fourths_shift;
        const auto k = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(shifted));
        const double c = shifted - sixty_fourths_shift;
        const double d = (x - c) / M::minus_product(1, x, c);
        const double s = d * d;
        // (table + d) + (d s) ((A1 + A2 s) + s^2 A3)
        y = M::plus_product(atanh_table[k + 32] + d, d * s,
                            M::plus_product(M::plus_product(A1, A2, s), s * s, A3));
        return rounding_is_decided(y, quotient_rounding_bound);
    }
    if (abs_bits - half_bits < one_bits - half_bits)
    {
        y = 0.5 * (ln_short<M>(1 + x) - ln_short<M>(1 - x));
        return rounding_is_decided(y, logarithm_rounding_bound);
    }
    if (abs_bits < series_limit_bits)
    {
        y = std::bit_cast<double>(abs_bits) < identity_limit ? x : ((x * x) * x) / 3 + x;
        return true;
    }
    return false; // |x| >= 1, NaN
}

} // namespace vexal::math::detail::kernels

#endif
