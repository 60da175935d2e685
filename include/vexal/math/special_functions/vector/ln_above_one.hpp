// The logarithms of kernels/ln_above_one.hpp on double lanes taken half by
// half (lanes.hpp's halves), for the acoshf and asinhf lane bodies: the
// same operations in the same order on the same table entries, so that each
// lane's double is the scalar function's for the same operands.  Two
// steps differ in how, not in what:
// - ln_sum_centred (and ln_sum_nearest) takes its estimate as float bits
//   and makes c from them in integer lanes, as a double; so an estimate 2x
//   of a float x >= 2^127 serves too, and with s = x the result is
//   ln_twice_centred's of x, operation for operation: 2x - c = (x - c) + x
//   is exact, k 2^-23 times a power of two, which cancels exactly in the
//   product with 1/c.
// - There 2^-23/c (the nearest table's 2^-52/c) rounded times 2^(23 - e)
//   (2^(52 - e)) is 1/c rounded (c's significand times 2^e; a power of two
//   commutes with the rounding): one division instead of a table entry and
//   a product (checked below for every entry).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_ABOVE_ONE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_ABOVE_ONE_HPP

#include <bit>
#include <cstdint>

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

// And so is the table of c = 1 + i/128's 2^-52/c.
constexpr bool nearest_inverses_are_rounded()
{
    for (int i = 0; i < 128; ++i)
        if (k::log_table[i].scaled_inv_c * 0x1p52 != 1 / (1 + i / 128.0)) return false;
    return true;
}
static_assert(nearest_inverses_are_rounded());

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

// ln_sum_centred(x, s, estimate), or where Nearest ln_sum_nearest, for
// positive finite estimates given by their bits.
template <class L, bool Nearest = false>
[[gnu::always_inline]] inline halves<L> ln_sum_centred(const halves<L>& x, const halves<L>& s,
                                                       typename L::words estimate)
{
    using namespace vexal::math::detail::kernels::ln_above_one_detail;
    using namespace ln_above_one_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    // The nearest c: the estimate plus half a step, cut to its top bits; the
    // centre: the estimate cut, plus half a step.
    const words rounded = Nearest ? estimate + centre_half_step : estimate;
    const signed_words i = signed_words((rounded >> centre_shift) & centre_index_mask);
    const words e = rounded >> 23; // biased
    const words c_bits =
        Nearest ? rounded & centre_high_mask : (estimate & centre_high_mask) | centre_half_step;
    const halves<L> c = split<L>(typename L::doubles(
        (__builtin_convertvector(c_bits, typename L::wide_words) << float_to_double_shift) +
        rebias));
    const halves<L> power = split<L>(__builtin_convertvector(
        signed_words(e) - static_cast<std::int32_t>(float_exponent_bias), typename L::doubles));
    // The entries' ln(c): the centred table's, or the second double of the
    // nearest table's entries.
    const double* log_c = Nearest ? &log_table[0].log_c : centre.log_c;
    const signed_words index = Nearest ? i * 2 : i;
    constexpr std::size_t half = L::width / 2;
    return {ln_sum_centred_half<L>(x.low, s.low, c.low, power.low,
                                   gather_half<L>(log_c, part<L, half>(index))),
            ln_sum_centred_half<L>(x.high, s.high, c.high, power.high,
                                   gather_half<L>(log_c, part<L, half, half>(index)))};
}

// The lanes' stand-in where their own value would raise a flag: 32.0f,
// far, so that it takes no root.
inline constexpr std::uint32_t benign_bits = 0x42000000u;

// ln(x + sqrt(x^2 + one)), one = +1 or -1, for the floats x >= 1 given by
// their bits, far where x >= 16, large where x >= 2^26, as the scalar
// kernels take it: where not far, ln_sum_centred (or, Nearest,
// ln_sum_nearest) of x, sqrt(x^2 + one) rounded and a float estimate of
// x + s; where far, ln_twice_centred(x), that is s = x and the estimate 2x
// (bits + 2^23), plus, below 2^26, ln_twice_plus_rest's rest in t =
// one/x^2.  The estimate, which only picks the table entry (within 2^-10.7
// of x + s, the logarithms' need), is x + sqrt(x^2 + one) in float lanes,
// correctly rounded operations, where the scalar kernels take an
// approximate reciprocal root: so the lanes do not depend on the
// processor's maker, and the exhaustive proof shows them equal to the
// exports.  Only a vector with a lane below 16 takes the roots.
template <class L, bool Nearest = false>
[[gnu::always_inline]] inline halves<L>
ln_plus_root(typename L::words x_bits, typename L::words far, typename L::words large, float one)
{
    using namespace vexal::math::detail::kernels::ln_above_one_detail;
    using words = typename L::words;
    using doubles = typename L::half_doubles;
    constexpr std::uint32_t exponent_unit = 0x00800000u;
    const double wide_one = one;
    const halves<L> x = widen<L>(as_floats<L>(x_bits));
    const mask_halves<L> wide_far = widen_mask<L>(far);
    halves<L> s = x;
    words estimate = x_bits + exponent_unit;
    if (any<L>(~far)) [[unlikely]]
    {
        // The far lanes' float estimate starts from 32, since their square
        // may overflow.
        const typename L::floats xe = as_floats<L>(select<L>(far, words{} + benign_bits, x_bits));
        estimate = select<L>(far, estimate, as_words<L>(xe + L::sqrt(xe * xe + one)));
        s = {select<L>(wide_far.low, x.low, L::sqrt_half(x.low * x.low + wide_one)),
             select<L>(wide_far.high, x.high, L::sqrt_half(x.high * x.high + wide_one))};
    }
    const halves<L> y = ln_sum_centred<L, Nearest>(x, s, estimate);
    // The rest where far and below 2^26: zero elsewhere, added exactly.
    const mask_halves<L> rest = widen_mask<L>(far & ~large);
    auto plus_rest = [wide_one](doubles l, doubles xd, typename L::half_wide_words m) {
        const doubles t = wide_one / (xd * xd);
        const doubles t2 = t * t;
        const doubles p = (R1 + R2 * t) + t2 * ((R3 + R4 * t) + R5 * t2);
        return l + select<L>(m, t, doubles{}) * p;
    };
    return {plus_rest(y.low, x.low, rest.low), plus_rest(y.high, x.high, rest.high)};
}

} // namespace vexal::math::vector

#endif
