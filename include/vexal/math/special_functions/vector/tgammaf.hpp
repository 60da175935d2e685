// tgammaf on lanes: the scalar kernel (kernels/tgammaf.hpp) on every lane,
// in double, the same operations in the same order on the same table rows,
// so each lane's double is the scalar kernel's baseline variant's; its
// rounding test decides the lane as there, and the double's rounding to
// float is the export's result (the fused variant's too, which the export
// runs where the processor has it: both are the reference's floats).
// Every branch of the kernel's table path at once, lane by lane: with
// a = |z|, the row and its argument from a (a >= 2) or from a, a - 1
// (below 2), then one division y = N / D, which is the kernel's own:
//   z >= 2: p / 1;  z in [1, 2): p / z;  z in (0, 1): p / (z (z + 1));
//   z <= -2: -pi / ((w s) p);  [-2, -1): -pi / (s p);
//   (-1, 0): (-pi (w + 1)) / (s p),  w = -z, s = +-sin(pi d).
// p / 1 is p, so the lanes from 2 up lose nothing to the shared division,
// and a vector whose lanes all lie from 2 up skips it.
// The integers from 2 to 35 take the reference's factorial there, without
// the test; the row's constant term, which the row gives at x = 0, is that
// factorial or within three units of it, and rounds to the same float
// (the proof checks it), so those lanes take it whatever the test says.
// At x = 0 every term but that constant is a zero in the row's sums, and
// 1's row (0) is divided by 1: so a vector of positive integers only reads
// the constant of each lane's row, one column, instead of its fourteen.
// Lanes left to the scalar export: z below 2^-26 (its 1/z - euler, zeros
// and subnormals), from the overflow threshold up, NaN and the infinities;
// z from -2^-54 up to 0 (its 1/z), at or below -42 (underflow or poles),
// the poles, results below the subnormal test's threshold, and those the
// rounding test leaves in doubt.  Those lanes are classified on the bits
// and given a benign argument first, and their doubles are not narrowed,
// so no flag comes from them; every decided lane reports nothing.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TGAMMAF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TGAMMAF_HPP

#include <bit>

#include <vexal/math/constants/constants.hpp>
#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/kernels/tgamma_table.hpp>
#include <vexal/math/special_functions/kernels/tgammaf.hpp>
#include <vexal/math/special_functions/vector/double_lanes.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>
#include <vexal/math/special_functions/vector/sin_pi.hpp>
#include <vexal/math/special_functions/vector/table_rows.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math::vector {

namespace tgammaf_lanes {

namespace k = vexal::math::detail::kernels;

constexpr std::int32_t magnitude_bits_of(double v)
{
    return std::bit_cast<std::int32_t>(static_cast<float>(v));
}

// The magnitudes of the vector path, as bit patterns (signed: below 2^31).
// Positive: [2^-26, overflow_from); negative: (2^-54, 42).
inline constexpr std::int32_t positive_from =
    magnitude_bits_of(vexal::math::tools::root_epsilon<double>());
inline constexpr std::int32_t positive_to = magnitude_bits_of(k::tgammaf_detail::overflow_from);
inline constexpr std::int32_t negative_above =
    magnitude_bits_of(-k::tgammaf_detail::reciprocal_from);
inline constexpr std::int32_t negative_below =
    magnitude_bits_of(-k::tgammaf_detail::all_underflow_below);
inline constexpr std::int32_t one = magnitude_bits_of(1.0);
inline constexpr std::int32_t two = magnitude_bits_of(2.0);
// The argument the other lanes compute on: positive, its rows in range.
inline constexpr std::int32_t benign = magnitude_bits_of(2.5);

// The high word of subnormal_test_below, whose low word is 0: |y| lies
// below it where |y|'s high word does.
inline constexpr std::int32_t subnormal_test_high =
    static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(k::subnormal_test_below) >> 32);
static_assert((std::bit_cast<std::uint64_t>(k::subnormal_test_below) & 0xffffffffu) == 0);

inline constexpr int row_length = 14;
static_assert(sizeof k::tgamma_table_detail::gamma_rows[0] == row_length * sizeof(double));

// gamma_row (kernels/tgamma_table.hpp) on lanes: Estrin's scheme as there,
// the coefficients four at a time by row_block (the last four from the
// tenth, overlapping, so as not to read past the table's end), each group
// summed as soon as it is loaded.  Through references, as gather: double
// lanes by value would change the calling convention between sets.
template <class L>
inline void gamma_row(typename L::signed_words row, const typename L::doubles& x,
                      typename L::doubles& r)
{
    using doubles = typename L::doubles;
    const double* rows = &k::tgamma_table_detail::gamma_rows[0][0];
    const typename L::signed_words start = row * row_length;
    const doubles x2 = x * x;
    const doubles x4 = x2 * x2;
    const doubles x8 = x4 * x4;
    doubles c[4];
    row_block<L>(rows, start, 0, c);
    const doubles q0 = (c[0] + c[1] * x) + (c[2] + c[3] * x) * x2;
    row_block<L>(rows, start, 4, c);
    const doubles q1 = (c[0] + c[1] * x) + (c[2] + c[3] * x) * x2;
    row_block<L>(rows, start, 8, c);
    const doubles q2 = (c[0] + c[1] * x) + (c[2] + c[3] * x) * x2;
    row_block<L>(rows, start, 10, c);
    const doubles q3 = c[2] + c[3] * x;
    r = (q0 + q1 * x4) + (q2 + q3 * x4) * x8;
}

// The rounding test of y, which the factorials skip, and the subnormal
// test where `reflect`; r the narrowed results, the lanes in `rare` (the
// undecided ones added to it) given 1 instead.
template <class L, bool reflect>
[[gnu::always_inline]] inline void decide(const typename L::doubles& y,
                                          const typename L::words& factorial,
                                          typename L::words& rare, typename L::floats& r)
{
    using signed_words = typename L::signed_words;
    using wide_words = typename L::wide_words;
    rare |= ~(rounding_is_decided<L>(y, k::tgammaf_detail::bound_ulps) | factorial);
    if constexpr (reflect)
    {
        // |y| below the subnormal test's threshold, on the high words.
        const signed_words high = __builtin_convertvector(
            (reinterpret_cast<wide_words>(y) >> 32) & 0x7fffffffu, signed_words);
        rare |= mask<L>(high < subnormal_test_high);
    }
    narrowed_or_one<L>(y, rare, r);
}

// A vector of positive integers below the overflow threshold (see above):
// each lane's double the constant of row 2n - 4 for n >= 2, of row 0 for 1,
// then decide.
template <class L>
[[gnu::always_inline]] inline void integers(const typename L::floats& safe_value,
                                            const typename L::words& ge2,
                                            const typename L::words& factorial,
                                            typename L::words& rare, typename L::floats& r)
{
    using signed_words = typename L::signed_words;
    const signed_words n = __builtin_convertvector(safe_value, signed_words);
    const signed_words row = (n + n - 4) & reinterpret_cast<signed_words>(ge2);
    typename L::doubles y;
    gather<L>(&k::tgamma_table_detail::gamma_rows[0][0], row * row_length, y);
    decide<L, false>(y, factorial, rare, r);
}

// The double evaluation of the lanes, the reflection only where `reflect`
// (some lane negative), the division only where `divide` (some lane below
// 2), then decide.  Each branch of the caller has its own, so that no
// double lanes, wider than a register, live across the branch (GCC would
// keep them in memory).
template <class L, bool reflect, bool divide>
[[gnu::always_inline]] inline void
evaluate(const typename L::floats& safe_value, const typename L::words& ge2,
         const typename L::words& lt1, const typename L::words& negative_lane,
         const typename L::words& pole, const typename L::words& factorial, typename L::words& rare,
         typename L::floats& r)
{
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    static_assert(divide || !reflect);
    wide_words wide_ge2, wide_lt1, wide_mask;
    widen<L>(ge2, wide_ge2);
    widen<L>(lt1, wide_lt1);
    const doubles one = doubles{} + 1.0;

    // The row and its argument, exact, as the kernel's branches take them.
    const doubles a = __builtin_convertvector(safe_value, doubles);
    doubles base;
    choose<L>(wide_lt1 | wide_ge2, a, a - 1.0, base);
    const signed_words twice = __builtin_convertvector(2.0 * base, signed_words);
    const doubles at = base - 0.5 * __builtin_convertvector(twice, doubles);
    doubles p;
    gamma_row<L>(twice - (reinterpret_cast<signed_words>(ge2) & 4), at, p);
    if constexpr (!divide)
    {
        decide<L, false>(p, factorial, rare, r);
        return;
    }
    const doubles a1 = a + 1.0;
    doubles numerator = p, denominator;
    choose<L>(wide_lt1, a * a1, a, denominator);
    choose<L>(wide_ge2, one, denominator, denominator);
    if constexpr (reflect)
    {
        const doubles shifted = a + k::round_shift;
        const doubles nearest = shifted - k::round_shift;
        const doubles d = a - nearest;
        // sin(pi w) = (-1)^round(w) sin(pi d): the parity into the sign bit.
        doubles sine;
        sin_pi<L>(d, sine);
        const doubles s = reinterpret_cast<doubles>(reinterpret_cast<wide_words>(sine) ^
                                                    (reinterpret_cast<wide_words>(shifted) << 63));
        const doubles minus_pi = doubles{} - vexal::math::constants::pi<double>();
        doubles reflected_numerator, reflected_denominator;
        choose<L>(wide_lt1, minus_pi * a1, minus_pi, reflected_numerator);
        choose<L>(wide_ge2, (a * s) * p, s * p, reflected_denominator);
        // A pole's denominator is 0: 1 instead, so that it raises nothing.
        widen<L>(pole, wide_mask);
        choose<L>(wide_mask, one, reflected_denominator, reflected_denominator);
        widen<L>(negative_lane, wide_mask);
        choose<L>(wide_mask, reflected_numerator, numerator, numerator);
        choose<L>(wide_mask, reflected_denominator, denominator, denominator);
    }
    decide<L, reflect>(numerator / denominator, factorial, rare, r);
}

} // namespace tgammaf_lanes

template <class L> inline typename L::floats tgammaf(typename L::floats x, unary_scalar scalar)
{
    namespace t = tgammaf_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    // The lanes are classified on their 32 bits, where every set compares
    // in one instruction (GCC compares doubles wider than a register lane
    // by lane).
    const words bits = as_words<L>(x);
    const signed_words magnitude =
        reinterpret_cast<signed_words>(bits & ~vexal::math::detail::float_layout::sign);
    const words negative = mask<L>(reinterpret_cast<signed_words>(bits) < 0);
    const words positive_lane =
        ~negative & mask<L>(magnitude >= t::positive_from) & mask<L>(magnitude < t::positive_to);
    const words negative_lane =
        negative & mask<L>(magnitude > t::negative_above) & mask<L>(magnitude < t::negative_below);
    const words common = positive_lane | negative_lane;
    const words safe = select<L>(common, reinterpret_cast<words>(magnitude), words{} + t::benign);
    const words ge2 = mask<L>(reinterpret_cast<signed_words>(safe) >= t::two);
    const words lt1 = mask<L>(reinterpret_cast<signed_words>(safe) < t::one);
    // The integers: poles where negative, the factorials from 2 up, which
    // the rounding test does not decide (see above).
    const floats safe_value = as_floats<L>(safe);
    const words integer =
        mask<L>(__builtin_convertvector(__builtin_convertvector(safe_value, signed_words),
                                        floats) == safe_value);
    const words pole = negative_lane & integer;
    const words factorial = positive_lane & ge2 & integer;
    words rare = ~common | pole;
    floats r;
    if (any<L>(negative_lane))
        t::evaluate<L, true, true>(safe_value, ge2, lt1, negative_lane, pole, factorial, rare, r);
    else if (!any<L>(~(positive_lane & integer)))
        t::integers<L>(safe_value, ge2, factorial, rare, r);
    else if (any<L>(~ge2))
        t::evaluate<L, false, true>(safe_value, ge2, lt1, negative_lane, pole, factorial, rare, r);
    else
        t::evaluate<L, false, false>(safe_value, ge2, lt1, negative_lane, pole, factorial, rare, r);
    return rare_lanes<L>(r, rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
