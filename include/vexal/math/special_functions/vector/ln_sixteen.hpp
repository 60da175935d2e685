// The AVX-512 forms' logarithm for log1pf and atanhf, in double: ln(u) for
// 2^-24 <= u < 2^128 on half the lanes (one register), where the lane type
// looks sixteen doubles up by a two-register permute (vpermt2pd) and fuses
// multiply-adds: no gather, no division, fewer operations than the lanes'
// form of the scalar kernels' ln_short (vector/ln_short.hpp).  A different
// evaluation from the scalar kernels', with its own bound: the proof on all
// inputs (tools/vector-proof) shows every form equal to the export.
// u = 2^e m, m in [m0, 2 m0), m0 = 0.703125, from u's bits less m0's (with
// 1024 added to e, so that a logical shift gives it, and the or of the bits
// of 2^52 its double); the top four fraction bits pick the entry
// (ln_sixteen_table.hpp), r = m invc - 1 fused, and
//     ln(u) = (e ln(2) + minus_log) + ln(1 + r),
// ln(1 + r) = r + r^2 P(r), P by powers of r two at a time.  Error,
// relative to ln(u):
// - the polynomial's 2^-43.27 of ln(1 + r), where |ln(1 + r)| is at most
//   about |ln u| (entry 9 has c = 1 and the result is the polynomial;
//   elsewhere |ln u| >= 2^-6 for e = 0, above 0.35 for e != 0, |r| <= 2^-5);
// - r rounded once, 2^-53 of r;
// - e ln(2) + minus_log, the sums and the products: under ten roundings of
//   values at most 3 |ln u| (e = -1 beside m0), below 2^-48.
// Below 2^-43.2 in all, 2^9.8 units of the result; the bodies' bound, 2048,
// adds the reference's unit and twice the room.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SIXTEEN_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SIXTEEN_HPP

#include <cstdint>

#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/ln_sixteen_table.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>

namespace vexal::math::vector {

namespace ln_sixteen_lanes {

// The bound of the bodies' rounding test (see above).
inline constexpr std::uint64_t rounding_bound = 2048;

// The bits of m0; the same less 1024 in the exponent field; of 2^52; the
// entry's and the exponent's place.
inline constexpr std::uint64_t m0_bits = 0x3fe6800000000000u;
inline constexpr std::uint64_t biased_m0_bits = m0_bits - (std::uint64_t(1024) << 52);
inline constexpr double exponent_bias = 0x1p52 + 1024;
inline constexpr std::uint64_t two_to_52_bits = 0x4330000000000000u;
inline constexpr std::uint64_t fraction_mask = (std::uint64_t(1) << 52) - 1;
inline constexpr int entry_shift = 48;
inline constexpr int exponent_shift = 52;

template <class L>
concept applies = requires(const double* row, typename L::half_wide_words i,
                           typename L::half_doubles a)
{
    L::permute_half_16(row, i);
    L::multiply_add(a, a, a);
};

template <class L>
[[gnu::always_inline]] inline typename L::half_doubles ln(typename L::half_doubles u)
{
    namespace s = vexal::math::detail::kernels::ln_short_detail;
    using half_doubles = typename L::half_doubles;
    using wide = typename L::half_wide_words;
    using c = half_doubles;
    const wide t = wide(u) - biased_m0_bits;
    const half_doubles m = half_doubles((t & fraction_mask) + m0_bits);
    const wide i = t >> entry_shift;
    const half_doubles e = half_doubles((t >> exponent_shift) | two_to_52_bits) - exponent_bias;
    const half_doubles r = L::multiply_add(m, L::permute_half_16(invc, i), c{} - 1);
    const half_doubles high =
        L::multiply_add(e, c{} + s::ln2_rounded, L::permute_half_16(minus_log, i));
    const half_doubles r2 = r * r;
    const half_doubles p = L::multiply_add(
        r2,
        L::multiply_add(r2, L::multiply_add(r, c{} + P5, c{} + P4),
                        L::multiply_add(r, c{} + P3, c{} + P2)),
        L::multiply_add(r, c{} + P1, c{} + P0));
    return L::multiply_add(r2, p, high + r);
}

// The rounding test on both halves, as double lanes.
template <class L>
[[gnu::always_inline]] inline typename L::words decided(const halves<L>& y)
{
    return rounding_is_decided<L>(join_floats<L, typename L::doubles>(y.low, y.high),
                                  rounding_bound);
}

} // namespace ln_sixteen_lanes

} // namespace vexal::math::vector

#endif
