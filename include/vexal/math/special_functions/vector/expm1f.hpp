// expm1f on lanes: the scalar kernel's reduction (kernels/expm1f.hpp's
// reduced, on exp_core's table and its tails) on every lane, in double,
// the same operations in the same order on the same table entries, and its
// rounding test with the same bound; the double's rounding to float is the
// export's result.  Unlike the scalar kernel, the lanes below 1/2 in
// magnitude take that reduction too rather than the polynomials of small
// arguments: there |k| is at most 92, high - 1 is exact and of x's sign,
// and the roundings of r and of high r are 2^-53 of high r, at most 1.01
// |x|, which is at most 1.27 |e^x - 1| below 1/2: the relative error stays
// below 2^-50.6, 5.3 units of the result, which with the reference's 4
// lies within the bound of 16.  The exhaustive proof (tools/vector-proof) confirms every
// lane equal to the export.
//
// Lanes are sorted on their bits before any float operation: below 2^-25 in
// magnitude (zeros and subnormals among them), from the overflow limit on
// and NaNs, the scalar export takes the lane, as it does where the rounding
// test fails.  Those lanes and the ones at or below -17.5 (-infinity too)
// compute on -20 instead, whose e^x - 1 rounds to -1 as theirs does, so
// that the latter need no lane of their own and none of them raises a flag.
// The others raise only FE_INEXACT: their results lie between -1 and
// FLT_MAX, never below 2^-25 in magnitude.  Table entries come through the
// lane type's gather by the 64-bit index the reduction leaves.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_EXPM1F_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_EXPM1F_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/expm1f.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace expm1f_detail {

namespace e = vexal::math::detail::kernels::expm1f_detail;

// The scalar kernel's limits as float magnitudes; each is a float, so the
// comparisons on the patterns are the kernel's on the values.
inline constexpr std::int32_t tiny_bits = std::bit_cast<std::int32_t>(float(e::tiny_limit));
inline constexpr std::int32_t minus_one_bits =
    std::bit_cast<std::int32_t>(-float(e::minus_one_limit));
inline constexpr std::int32_t overflow_bits = std::bit_cast<std::int32_t>(float(e::overflow_limit));
inline constexpr std::int32_t infinity_bits =
    static_cast<std::int32_t>(vexal::math::detail::infinity_bits);

static_assert(double(std::bit_cast<float>(tiny_bits)) == e::tiny_limit &&
              -double(std::bit_cast<float>(minus_one_bits)) == e::minus_one_limit &&
              double(std::bit_cast<float>(overflow_bits)) == e::overflow_limit);

// Below minus_one_limit, so its result is -1 and decided.
inline constexpr float stand_in = -20.0f;
static_assert(stand_in < e::minus_one_limit);

} // namespace expm1f_detail

template <class L> inline typename L::floats expm1f(typename L::floats x, unary_scalar scalar)
{
    namespace k = vexal::math::detail::kernels;
    namespace e = k::expm1f_detail;
    namespace core = k::exp_core_detail;
    namespace v = expm1f_detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    const words bits = as_words<L>(x);
    const signed_words magnitude =
        reinterpret_cast<signed_words>(bits & ~vexal::math::detail::float_layout::sign);
    const words negative = mask<L>(reinterpret_cast<signed_words>(bits) < 0);
    const words rare = mask<L>(magnitude < v::tiny_bits) | mask<L>(magnitude > v::infinity_bits) |
                       (~negative & mask<L>(magnitude >= v::overflow_bits));
    const words minus_one = negative & mask<L>(magnitude >= v::minus_one_bits);
    const words stand_in = as_words<L>(typename L::floats{} + v::stand_in);
    const doubles xd =
        __builtin_convertvector(as_floats<L>(select<L>(rare | minus_one, stand_in, bits)), doubles);
    // exp_core's reduce.  k's low bits are the shifted value's, the constant
    // having none below bit 51: so the index and k >> 7 (below) come from
    // the shifted value's bits.
    const doubles shifted = xd * core::inv_ln2_128 + k::round_shift;
    const wide_words kw = reinterpret_cast<wide_words>(shifted);
    const doubles kd = shifted - k::round_shift;
    doubles entry, tail;
    gather_wide<L>(core::exp2_table, kw & 127u, entry);
    gather_wide<L>(e::exp2_tail, kw & 127u, tail);
    const doubles r = (xd - kd * core::ln2_128_high) + (tail - kd * core::ln2_128_low);
    // scaled_entry: k >> 7 into the exponent field.  The shift left keeps
    // only bits 7 to 18 of k, where a logical shift right agrees with the
    // arithmetic one.
    const doubles high =
        reinterpret_cast<doubles>(reinterpret_cast<wide_words>(entry) + ((kw >> 7) << 52));
    const doubles r2 = r * r;
    const doubles q = (e::C2 + r * e::C3) + r2 * (e::C4 + r * e::C5);
    const doubles y = ((high - 1) + high * r) + (high * r2) * q;
    // rounding_is_decided on 32-bit lanes: the tail lies in the low word,
    // and the subtraction and addition are one addition modulo 2^29.  Both
    // sides of the comparison lie in [0, 2^29).
    const signed_words distance = reinterpret_cast<signed_words>(
        (low_words<L>(reinterpret_cast<wide_words>(y)) +
         static_cast<std::uint32_t>(e::rounding_bound - k::float_halfway_tail)) &
        static_cast<std::uint32_t>(k::float_tail_mask));
    const words decided = mask<L>(distance > static_cast<std::int32_t>(2 * e::rounding_bound));
    return rare_lanes<L>(__builtin_convertvector(y, typename L::floats), rare | ~decided, x,
                         scalar);
}

} // namespace vexal::math::vector

#endif
