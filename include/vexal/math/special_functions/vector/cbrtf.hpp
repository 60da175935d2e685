// cbrtf on lanes, in double, normal arguments only; zeros, subnormals,
// infinities, NaNs and the lanes whose rounding test fails go to the
// scalar export, which takes its second try or its reference.  A normal
// float's cube root reports nothing, so the vector lanes leave errno alone.
// The lanes take their fields by shifts, which need no mask constants
// (each integer constant costs a move and a broadcast per call).  The
// biased exponent's quotient by 3 is (n * 21846) >> 16, exact for
// n < 2^14 (n is at most 257 here), since 21846 = (2^16 + 2) / 3: a
// product of 16-bit numbers, one pmaddwd where the lane type has it (SSE2,
// which lacks pmulld; AVX2 measured faster with vpmulld).
//
// The double lanes evaluate the root of x's magnitude with 2^-43 for its
// power of two, y = T 2^-43 (1 + u P(u)) with T = c^(1/3) 2^(j/3) in
// [1, 2): x's sign and 2^q go into the float result's bits after the
// narrowing.  That is the scalar kernel's result: its operations on
// T 2^(q - 43) round as they do on T 2^-43 (every value lies far inside
// the normal doubles), the rounding test reads only the significand, and
// the narrowed float (in [2^-43, 2^-42]) times 2^q, between 2^-43 and
// 2^44, is exact.
//
// Where the lane type looks sixteen doubles up in registers and has a
// fused multiply-add (AVX-512's vpermt2pd and vfmadd), the first try is
// on 16 intervals (vector/cbrtf_table.hpp), |u| <= 1/33, with C1 .. C5 for
// P, evaluated by Estrin's scheme with fused steps, and T the product of
// c^(1/3) and 2^(j/3), one row of sixteen each: no gather.  Its error:
// the polynomial's 2^-40.4; T's three roundings and the last step's, 2^-53
// each; u's two roundings and those inside P, which reach the result
// scaled by |u|/3 < 2^-6.6: below 2^-40.37, 2^12.7 units of the result;
// with the reference's 8, doubled, within the bound of 2^14.  So it
// leaves one lane in 2^14 to the scalar export.  Elsewhere the lanes run
// the scalar kernel's first try (kernels/cbrtf.hpp), the same operations in
// the same order on the same table entries, through the lane type's
// gather, with its bound.  The exhaustive proof (tools/vector-proof)
// confirms every lane equal to the export.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_CBRTF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_CBRTF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/cbrtf.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/cbrtf_table.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace cbrtf_detail {

inline constexpr std::uint32_t third_multiplier = 21846;
inline constexpr int third_shift = 16;

// The sixteen intervals: the four leading fraction bits pick one, the 19
// below, less half their range, are m - c in units of 2^-23.  As in the
// first try below, m - c comes times 2^13 from the 19 bits shifted to the
// top, their top bit flipped, and 2^-23 / c times 2^-13 from the table
// (exact, so u is the same double).
inline constexpr int sixteenth_shift = 19;
inline constexpr int sixteenth_scale_shift = 32 - sixteenth_shift;
inline constexpr std::uint64_t sixteenth_bound = std::uint64_t(1) << 14;
// Above the bits of bits >> sixteenth_shift: j for the power's row.
inline constexpr int sixteenth_power_shift = 32 - sixteenth_shift;
struct sixteen_inverses
{
    double entry[16];
};
alignas(64) inline constexpr sixteen_inverses scaled_inverse_sixteenth = [] {
    sixteen_inverses t{};
    for (int i = 0; i < 16; ++i) t.entry[i] = inverse_sixteenth[i] * 0x1p-13;
    return t;
}();
static_assert(0x1p-13 * (1 << sixteenth_scale_shift) == 1);

template <class L>
concept looks_up_sixteen = requires(const double* table, const typename L::wide_words& index,
                                    typename L::half_doubles a, typename L::doubles& out)
{
    L::permute_doubles_16(table, index, out);
    L::multiply_add(a, a, a);
};

// t + (t u) ((C1 + u C2) + u^2 ((C3 + u C4) + u^2 C5)) on half the lanes.
template <class L>
[[gnu::always_inline]] inline typename L::half_doubles sixteenths_step(typename L::half_doubles u,
                                                                       typename L::half_doubles t)
{
    using half_doubles = typename L::half_doubles;
    const half_doubles u2 = u * u;
    const half_doubles low = L::multiply_add(u, half_doubles{} + C2, half_doubles{} + C1);
    const half_doubles high = L::multiply_add(
        u2, half_doubles{} + C5, L::multiply_add(u, half_doubles{} + C4, half_doubles{} + C3));
    return L::multiply_add(t * u, L::multiply_add(u2, high, low), t);
}

// T (1 + u P(u)) on the sixteen intervals, narrowed, and the mask of the
// lanes the rounding test decides.  j, the exponent's remainder, in
// [0, 2].  The polynomial on halves, one register each, where the fused
// steps' results stay.
template <class L>
[[gnu::always_inline]] inline typename L::words
by_sixteenths(typename L::words bits, typename L::words j, typename L::floats& y)
{
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    const signed_words h = reinterpret_cast<signed_words>(
        (bits << sixteenth_scale_shift) ^ vexal::math::detail::float_layout::sign);
    // i in the low four bits, which vpermt2pd reads (it ignores the sign
    // and exponent above them), j above those.
    const wide_words k = __builtin_convertvector(
        (j << sixteenth_power_shift) | (bits >> sixteenth_shift), wide_words);
    doubles inverse, root, power;
    L::permute_doubles_16(scaled_inverse_sixteenth.entry, k, inverse);
    L::permute_doubles_16(root_sixteenth, k, root);
    L::permute_doubles_16(two_to_thirds_row.power, k >> sixteenth_power_shift, power);
    const halves<L> u = split<L>(__builtin_convertvector(h, doubles) * inverse);
    const halves<L> t = split<L>(root * power);
    const halves<L> r = {sixteenths_step<L>(u.low, t.low), sixteenths_step<L>(u.high, t.high)};
    y = narrow<L>(r);
    return rounding_is_decided<L>(join_floats<L, doubles>(r.low, r.high), sixteenth_bound);
}

// The scalar kernel's tables, each entry times a power of two, exact:
// 2^-23 / c times 2^-15, the lanes' factor for (m - c) in units of 2^-23
// times 2^15, whose product is the scalar kernel's u, the same real
// number; c^(1/3) 2^(j/3) times 2^-43, so that the narrowed root carries
// q_offset in its exponent (no constant for it).  The double operations
// round on them as on the scalar kernel's entries (all far inside the
// normal doubles), and the rounding test reads only the significand.
inline constexpr int inverse_scale_shift =
    32 - vexal::math::detail::kernels::cbrtf_detail::interval_shift;
inline constexpr double inverse_scale = 0x1p-15;
static_assert(inverse_scale * (1 << inverse_scale_shift) == 1);
inline constexpr double root_scale = 0x1p-43;
static_assert(vexal::math::detail::kernels::cbrtf_detail::q_offset == 43);
struct scaled_centres
{
    double inverse[64];
    double root[3 * 64];
};
alignas(64) inline constexpr scaled_centres scaled_centre = [] {
    namespace c = vexal::math::detail::kernels::cbrtf_detail;
    scaled_centres t{};
    for (int i = 0; i < 64; ++i)
    {
        t.inverse[i] = c::inverse_centre[i] * inverse_scale;
        for (int j = 0; j < 3; ++j) t.root[64 * j + i] = c::root_centre[j][i] * root_scale;
    }
    return t;
}();

// The same for the scalar kernel's first try.
template <class L>
[[gnu::always_inline]] inline typename L::words
by_sixty_fourths(typename L::words bits, typename L::words j, typename L::floats& y)
{
    namespace c = vexal::math::detail::kernels::cbrtf_detail;
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    // The six leading fraction bits (interval_mask's), the exponent shifted
    // out above them.
    constexpr int interval_bits = 6;
    static_assert(c::interval_mask == (1u << interval_bits) - 1);
    const signed_words i = reinterpret_cast<signed_words>(
        (bits << (inverse_scale_shift - interval_bits)) >> (32 - interval_bits));
    // The 17 low bits f at the top: with their top bit flipped (the sign
    // constant, needed anyway) the signed word is (f - 2^16) 2^15, m - c in
    // units of 2^-23 times 2^15, exact.
    const signed_words h = reinterpret_cast<signed_words>(
        (bits << inverse_scale_shift) ^ vexal::math::detail::float_layout::sign);
    doubles inverse, root;
    gather<L>(scaled_centre.inverse, i, inverse);
    gather<L>(scaled_centre.root, reinterpret_cast<signed_words>(j * 64u) + i, root);
    const doubles u = __builtin_convertvector(h, doubles) * inverse;
    const doubles r = root + (root * u) * ((c::B1 + u * c::B2) + (u * u) * c::B3);
    y = __builtin_convertvector(r, typename L::floats);
    return rounding_is_decided<L>(r, c::first_try_bound);
}

} // namespace cbrtf_detail

template <class L> inline typename L::floats cbrtf(typename L::floats x, unary_scalar scalar)
{
    namespace c = vexal::math::detail::kernels::cbrtf_detail;
    using words = typename L::words;
    const words bits = as_words<L>(x);
    // The biased exponent, as detail::biased_exponent takes it: the sign
    // shifted out above it, the fraction below.
    const words e = (bits << 1) >> 24;
    const words normal = mask<L>(e - 1u < c::normal_exponents);
    const words n = e + 2u;
    const words q =
        multiply_small<L>(n, words{} + cbrtf_detail::third_multiplier) >> cbrtf_detail::third_shift;
    // j is 0, 1 or 2 in every lane (2 where e is 0 or 255).
    const words j = n - 3u * q;
    typename L::floats y;
    words decided;
    if constexpr (cbrtf_detail::looks_up_sixteen<L>)
        decided = cbrtf_detail::by_sixteenths<L>(bits, j, y);
    else
        decided = cbrtf_detail::by_sixty_fourths<L>(bits, j, y);
    // 2^q in the exponent field and the sign on top, added to the bits of
    // the narrowed root, which carries 2^-43 (the sign bit's carry leaves
    // the word).
    const words scale = (q << 23) + (bits & vexal::math::detail::float_layout::sign);
    const words root = as_words<L>(y) + scale;
    return rare_lanes<L>(as_floats<L>(root), ~(normal & decided), x, scalar);
}

} // namespace vexal::math::vector

#endif
