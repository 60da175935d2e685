// The logarithms of kernels/ln_above_one.hpp on double lanes taken half by
// half (lanes.hpp's halves), for the acoshf and asinhf lane bodies: the
// same operations in the same order on the same table entries, so that each
// lane's double is the scalar function's for the same operands.  Three
// steps differ in how, not in what:
// - ln_sum_centred takes its estimate as float bits and makes the centre c
//   from them in integer lanes, as a double; so an estimate 2x of a float
//   x >= 2^127 serves too, and with s = x the result is ln_twice_centred's
//   of x, operation for operation: 2x - c = (x - c) + x is exact, k 2^-23
//   times a power of two, which cancels exactly in the product with 1/c.
// - There 2^-23/c rounded times 2^(23 - e) is 1/c rounded (c's significand
//   times 2^e; a power of two commutes with the rounding): one division
//   instead of a table entry and a product (checked below for every entry).
// - ln_above_one's k, below 2^44 in magnitude, becomes a double through the
//   bits of round_shift + k, exactly as the conversion would (the sets
//   before AVX-512DQ have no conversion of 64-bit integers).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_ABOVE_ONE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_ABOVE_ONE_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/ln_above_one.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

namespace ln_above_one_lanes {

namespace k = vexal::math::detail::kernels::ln_above_one_detail;

// A float's exponent field moved into a double's: the biases' difference.
inline constexpr std::uint64_t rebias = std::uint64_t(k::exponent_bias - k::float_exponent_bias)
                                        << 52;
inline constexpr int float_to_double_shift = 52 - 23;

// The centred table's 2^-23/c is 1/c rounded, scaled.
constexpr bool inverses_are_rounded()
{
    for (int i = 0; i < 128; ++i)
        if (k::centre.scaled_inv_c[i] * 0x1p23 != 1 / (1 + (i + 0.5) / 128)) return false;
    return true;
}
static_assert(inverses_are_rounded());

} // namespace ln_above_one_lanes

// plus_ln1p_signed(hi, r) with the sign +1.
template <class L, class D> inline D plus_ln1p(D hi, D r)
{
    using namespace vexal::math::detail::kernels::ln_above_one_detail;
    const signed_terms& sign = signed_term[0];
    const D r2 = r * r;
    const D r4 = r2 * r2;
    const D a = sign.minus_half + D3 * r;
    const D b = (sign.d4 + D5 * r) + sign.d6 * r2;
    return ((hi + r) + r2 * a) + r4 * b;
}

// ln_sum_centred's logarithm once c, the power of two e and ln(c) are
// known.
template <class L, class D> inline D ln_sum_centred_half(D x, D s, D c, D power, D log_c)
{
    using vexal::math::detail::kernels::ln_above_one_detail::ln2;
    return plus_ln1p<L>(power * ln2 + log_c, ((x - c) + s) * (1 / c));
}

// ln_sum_centred(x, s, estimate) for positive finite estimates given by
// their bits.
template <class L>
[[gnu::always_inline]] inline halves<L> ln_sum_centred(const halves<L>& x, const halves<L>& s,
                                                       typename L::words estimate)
{
    using namespace vexal::math::detail::kernels::ln_above_one_detail;
    using namespace ln_above_one_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    const signed_words i = signed_words((estimate >> centre_shift) & centre_index_mask);
    const words e = estimate >> 23; // biased
    const halves<L> c = split<L>(typename L::doubles(
        (__builtin_convertvector((estimate & centre_high_mask) | centre_half_step,
                                 typename L::wide_words)
         << float_to_double_shift) +
        rebias));
    const halves<L> power = split<L>(__builtin_convertvector(
        signed_words(e) - static_cast<std::int32_t>(float_exponent_bias), typename L::doubles));
    constexpr std::size_t half = L::width / 2;
    return {ln_sum_centred_half<L>(x.low, s.low, c.low, power.low,
                                   gather_half<L>(centre.log_c, part<L, half>(i))),
            ln_sum_centred_half<L>(x.high, s.high, c.high, power.high,
                                   gather_half<L>(centre.log_c, part<L, half, half>(i)))};
}

// The lanes' stand-in where their own value would raise a flag: 2.0f.
inline constexpr std::uint32_t benign_bits = 0x40000000u;

// ln(x + sqrt(x^2 + one)), one = +1 or -1, for the floats x >= 1.5 given
// by their bits, large where x >= 2^26, as the scalar kernels take it:
// ln_sum_centred(x, sqrt(x^2 + one) rounded, float estimate of x + s) below
// 2^26, ln_twice_centred(x) from there on, that is s = x and the estimate
// 2x (bits + 2^23).  The estimate, which only picks the table entry (within
// 2^-11.2 of x + s, the logarithm's need), is x + sqrt(x^2 + one) in float
// lanes, correctly rounded operations, where the scalar kernels take an
// approximate reciprocal root: so the lanes do not depend on the
// processor's maker, and the exhaustive proof shows them equal to the
// exports.  The large lanes' float estimate starts from 2, since their
// square may overflow.
template <class L>
[[gnu::always_inline]] inline halves<L> ln_plus_root(typename L::words x_bits,
                                                     typename L::words large, float one)
{
    using words = typename L::words;
    constexpr std::uint32_t exponent_unit = 0x00800000u;
    const typename L::floats xe = as_floats<L>(select<L>(large, words{} + benign_bits, x_bits));
    const words estimate =
        select<L>(large, x_bits + exponent_unit, as_words<L>(xe + L::sqrt(xe * xe + one)));
    const halves<L> x = widen<L>(as_floats<L>(x_bits));
    const mask_halves<L> wide_large = widen_mask<L>(large);
    const double wide_one = one;
    const halves<L> s = {
        select<L>(wide_large.low, x.low, L::sqrt_half(x.low * x.low + wide_one)),
        select<L>(wide_large.high, x.high, L::sqrt_half(x.high * x.high + wide_one))};
    return ln_sum_centred<L>(x, s, estimate);
}

// ln_above_one(u) for finite u >= 1.
template <class L> inline typename L::half_doubles ln_above_one(typename L::half_doubles u)
{
    using namespace vexal::math::detail::kernels::ln_above_one_detail;
    namespace kernels = vexal::math::detail::kernels;
    using signed_words = typename L::half_signed_words;
    using wide = typename L::half_wide_words;
    using doubles = typename L::half_doubles;
    static_assert(sizeof(log_entry) == 2 * sizeof(double));
    const wide bits = wide(u);
    const wide fraction = bits & fraction_mask;
    const signed_words e = __builtin_convertvector(bits >> 52, signed_words) -
                           static_cast<std::int32_t>(exponent_bias);
    const wide rounded = fraction + half_step;
    // The entries' two doubles, the inverse first.
    const signed_words index = __builtin_convertvector(rounded >> step_bits, signed_words) * 2;
    const double* table = &log_table[0].scaled_inv_c;
    const doubles inverse = gather_half<L>(table, index);
    const doubles log_c = gather_half<L>(table, index + 1);
    const wide k = fraction - (rounded & step_mask);
    const doubles kd =
        doubles(std::bit_cast<std::uint64_t>(kernels::round_shift) + k) - kernels::round_shift;
    return plus_ln1p<L>(__builtin_convertvector(e, doubles) * ln2 + log_c, kd * inverse);
}

} // namespace vexal::math::vector

#endif
