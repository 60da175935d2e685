// ln(1 + x) for a float x, for the log1pf export, whose reference is the
// platform's double log1p of x rounded once to float.
// - 2^-29 <= |x| < 0.5, the common path: ln(1 + x) = ln(1 + c) + ln(1 + d),
//   c = k/128 nearest to x, d = (x - c) / (1 + c) with 1/(1 + c) from a
//   table.  x - c is exact (x has 24 bits, none below 2^-52; c has 7), so
//   d carries two roundings, |d| <= 2^-7 and ln(1 + d) is ln_short's
//   polynomial, within 2^-47.8 (|d|/2^-7)^2 of it.  For k = 0, d = x and the
//   error is the polynomial's, under 2^-49.8 since |x| <= 2^-8, and two sums;
//   otherwise ln(1 + c) rounded and the sums, where d has the other sign, at
//   most about 3 times the result (k = +-1), and the polynomial's part below
//   2^-49.7 of the result.  Below 2^-48.9 (2^-50.0 measured), 18 units of
//   the result; the bound, 32, adds 1 for the platform's log1p and room to
//   spare.
// - 0.5 <= |x|, in (-1, +infinity): 1 + x is exact (up to 2^53; beyond, its
//   rounding moves the logarithm by less than 2^-53 of it), at most 0.5 or
//   at least 1.5, away from 1, where ln_short is within 2^-48.9, 18 units;
//   the bound is 32 as well.
// - |x| < 2^-29: x - x^2/2 within 2^-52, the same bound: x^2 is exact, the
//   next term is under 2^-58 of x, and for zero or subnormal x the double
//   is x itself (the table's sum would turn -0 into +0).
// - NaN and +infinity: the result is x, with no error, as from log1p.
// - x <= -1, and roundings in doubt: the caller evaluates the reference.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LOG1PF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LOG1PF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/kernels/log1pf_tables.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace log1pf_detail {

// The bits of 2^-29, where 1 + x starts being exact, and of 0.5, where the
// table ends.
inline constexpr std::uint32_t series_limit_bits = 0x31000000u;
inline constexpr std::uint32_t half_bits = 0x3f000000u;
// The bits of a positive, finite double, less one: +0 and the negative
// values wrap to the top.  1 + x is such a double, at least 2^-24 and below
// 2^128, exactly for x in (-1, +infinity).
inline constexpr std::uint64_t positive_finite_span = 0x7fefffffffffffffu;
inline constexpr std::uint64_t table_rounding_bound = 32;
inline constexpr std::uint64_t logarithm_rounding_bound = 32;

// Added to x in float, it rounds x to the nearest c = k/128 (its unit in
// the last place is 2^-7) and leaves k + 64 in the low bits, 0 to 128: the
// index straight from the argument, with no widening on its way, and c by
// one subtraction, exact, with no scaling.
inline constexpr float index_shift = 0x1.8p16f + 0.5f;

} // namespace log1pf_detail

// True with y, whose float is the reference's, or false when the caller is
// to evaluate the reference.  M: the multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool log1pf(float x, double& y)
{
    using namespace log1pf_detail;
    const double xd = x;
    // 2^-29 <= |x| < 0.5, one comparison.
    if (magnitude_bits(std::bit_cast<std::uint32_t>(x)) - series_limit_bits <
        half_bits - series_limit_bits) [[likely]]
    {
        const float shifted = x + index_shift;
        const auto i = static_cast<std::uint8_t>(std::bit_cast<std::uint32_t>(shifted));
        const double c = static_cast<double>(shifted - index_shift);
        const double d = (xd - c) * inv_one_plus_c[i];
        y = ln_short_detail::plus_ln1p<M>(log_one_plus_c[i], d);
        return rounding_is_decided(y, table_rounding_bound);
    }
    const double u = 1 + xd;
    if (std::bit_cast<std::uint64_t>(u) - 1 >= positive_finite_span) [[unlikely]]
    {
        // NaN and +infinity come back as from the platform's log1p, with
        // no error: 1 + x is x, a NaN quietened (y = xd would let the
        // compiler return a signalling NaN unchanged).  x <= -1 is the
        // caller's domain error or pole.
        y = u;
        return !__builtin_islessequal(x, -1);
    }
    if (magnitude_bits(std::bit_cast<std::uint32_t>(x)) < series_limit_bits)
        y = xd - xd * xd * 0.5;
    else
        y = ln_short<M>(u);
    return rounding_is_decided(y, logarithm_rounding_bound);
}

} // namespace vexal::math::detail::kernels

#endif
