// lgammaf on lanes: the scalar kernel (kernels/lgammaf.hpp) on every
// lane, in double, the same operations in the same order on the same table
// entries, so each lane's double is the scalar kernel's; its rounding test
// decides the lane as there, and the double's rounding to float is the
// export's result.  Positive z from 2^-4 on: the table's polynomial below
// 128 (the entry from the float's exponent and four leading significand
// bits, as the kernel takes it from the double's), and Stirling's series
// from 128 on, with ln_accurate's reduction (its table entry's four doubles
// in one row block).  Out of line, the vectors with other lanes: normal z
// of either sign below 2^-4 in magnitude by near_zero, negative z from
// -2^-26 by the reflection, ln|Gamma(z)| = ln(pi) - ln Gamma(-z) - ln(-z
// |sin(pi z)|), -z's value by the positive paths above (near_zero's too),
// the sine by sin_pi's lanes, the logarithm by ln_accurate's, the rounding
// test with the kernel's bound of each lane.  Each path only where some
// lane takes it.  The export keeps no sign of Gamma (the library keeps no
// state), so neither do these lanes.
// Lanes left to the scalar export: zeros and subnormals (their widening is
// 0 under denormals-are-zero), the poles (negative integers, every float
// from 2^23 down), NaN, the infinities, results from the kernel's overflow
// threshold up (its overflow report and rounding), the reflection's results
// near the subnormals or with bounds too wide, and those the rounding test
// leaves in doubt.  Those lanes are classified on the bits and given a
// benign argument first, each path's lanes that take another give it a
// benign argument where theirs could overflow there, and the rare lanes'
// doubles are not narrowed, so no flag comes from them; every decided lane
// reports nothing.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LGAMMAF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LGAMMAF_HPP

#include <bit>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/lgammaf.hpp>
#include <vexal/math/special_functions/kernels/lgammaf_table.hpp>
#include <vexal/math/special_functions/kernels/ln_accurate.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/double_lanes.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>
#include <vexal/math/special_functions/vector/sin_pi.hpp>
#include <vexal/math/special_functions/vector/table_rows.hpp>

namespace vexal::math::vector {

namespace lgammaf_lanes {

namespace k = vexal::math::detail::kernels;
namespace g = vexal::math::detail::kernels::lgammaf_detail;
namespace la = vexal::math::detail::kernels::ln_accurate_detail;

constexpr std::int32_t bits_of(float v) { return std::bit_cast<std::int32_t>(v); }

// The vector path: positive floats from 2^-4 (the table's start) up to
// the largest finite; Stirling's series from 128 on.
inline constexpr std::int32_t table_from = bits_of(0x1p-4f);
inline constexpr std::int32_t stirling_from = bits_of(static_cast<float>(g::stirling_limit));
inline constexpr std::int32_t finite_to = vexal::math::detail::infinity_bits;
// A float's top 13 bits (sign, exponent, four significand bits) less
// those of 2^-4: the double's table index, whose 16 top bits hold the same
// fields with the exponent rebased.
inline constexpr int index_shift = 19;
static_assert((std::bit_cast<std::uint64_t>(0x1p-4) >> 48) == g::table_first);
static_assert(((stirling_from >> index_shift) - (table_from >> index_shift)) == g::table_size);
// The argument the other lanes compute on: in the table, index 0 up.
inline constexpr std::int32_t benign = bits_of(2.5f);

inline constexpr int entry_length = sizeof(g::interval) / sizeof(double);
static_assert(entry_length == 10);
inline constexpr int log_entry_length = sizeof(la::log_entry) / sizeof(double);
static_assert(log_entry_length == 4);

// The double's sign bit and exponent field; 2046 in the exponent field,
// less a double's exponent field, makes 2^-e for a double in [2^e, 2^(e+1)).
inline constexpr std::uint64_t sign_bit = 0x8000000000000000u;
inline constexpr std::uint64_t exponent_field = 0x7ff0000000000000u;
inline constexpr std::uint64_t inverse_base = std::uint64_t(2046) << 52;

constexpr std::int32_t high_word(double v)
{
    return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(v) >> 32);
}

// normal_limit's and negative_bound_limit's high words, their low words 0:
// a positive double lies below them where its high word does.
inline constexpr std::int32_t normal_high_word = high_word(g::normal_limit);
static_assert((std::bit_cast<std::uint64_t>(g::normal_limit) & 0xffffffffu) == 0);
inline constexpr std::int32_t bound_limit_high_word = high_word(g::negative_bound_limit);
static_assert((std::bit_cast<std::uint64_t>(g::negative_bound_limit) & 0xffffffffu) == 0);

// The reflection's lanes: negative z from -2^-26 down to above -2^23
// (the poles from there on), the integers among them poles too; above
// -2^-26, near_zero's.  No subnormal lanes: their widening is 0 under
// denormals-are-zero, where the scalar export's is too (a pole).
inline constexpr std::int32_t reflect_from = bits_of(static_cast<float>(g::tiny_limit));
inline constexpr std::int32_t pole_from = bits_of(static_cast<float>(-g::pole_limit));
inline constexpr std::int32_t normal_from = bits_of(0x1p-126f);
// The argument of the paths' lanes that take another path: in the table's
// entry 0, and in near_zero's range.
inline constexpr double table_benign = 2.5;
inline constexpr double near_benign = 0x1p-5;

// overflow_low's high word; its low word is 0, so that y >= overflow_low
// where y's high word is at least this (y's sign bit makes a negative y's
// high word negative).
inline constexpr std::int32_t overflow_high_word =
    static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(g::overflow_low) >> 32);
static_assert((std::bit_cast<std::uint64_t>(g::overflow_low) & 0xffffffffu) == 0);

// from_table (kernels/lgammaf_table.hpp) on lanes, the entry by index;
// its ten doubles in three row blocks (the last from the seventh,
// overlapping, so as not to read past the table's end).
template <class L>
[[gnu::always_inline]] inline void from_table(const typename L::doubles& z,
                                              const typename L::signed_words& index,
                                              typename L::doubles& r)
{
    using doubles = typename L::doubles;
    const double* entries = &g::table[0].c;
    const typename L::signed_words start = index * entry_length;
    doubles e0[4], e1[4], e2[4];
    row_block<L>(entries, start, 0, e0); // c, p0, p1, p2
    row_block<L>(entries, start, 4, e1); // p3 .. p6
    row_block<L>(entries, start, 6, e2); // p5 .. p8
    const doubles t = z - e0[0];
    const doubles t2 = t * t;
    const doubles t4 = t2 * t2;
    const doubles a0 = e0[1] + e0[2] * t;
    const doubles a1 = e0[3] + e1[0] * t;
    const doubles a2 = e1[1] + e1[2] * t;
    const doubles a3 = e1[3] + e2[2] * t;
    const doubles b1 = (a2 + a3 * t2) + e2[3] * t4;
    r = (a0 + a1 * t2) + b1 * t4;
}

// ln_accurate_reduce (kernels/ln_accurate.hpp) on lanes, for positive,
// normal, finite x: the exponent from the shifted bits' high word shifted
// with its sign (x below 0.75 has a negative one), the entry's four doubles
// in one row block.
template <class L>
[[gnu::always_inline]] inline void ln_reduce(const typename L::doubles& x,
                                             typename L::doubles& high, typename L::doubles& low,
                                             typename L::doubles& r)
{
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    using signed_words = typename L::signed_words;
    const wide_words bits = reinterpret_cast<wide_words>(x);
    const wide_words shifted = bits - la::three_quarters_bits;
    const signed_words index =
        __builtin_convertvector((bits >> la::index_shift) & la::index_mask, signed_words);
    doubles t[4]; // inv_c, c, log_c_high, log_c_low
    row_block<L>(&la::log_table[0].inv_c, index * log_entry_length, 0, t);
    const doubles m = reinterpret_cast<doubles>(bits - (shifted & la::exponent_field));
    const signed_words e = __builtin_convertvector(shifted >> 32, signed_words) >> 20;
    const doubles ed = __builtin_convertvector(e, doubles);
    r = (m - t[1]) * t[0];
    high = ed * la::ln2_high + t[2];
    low = ed * la::ln2_low + t[3];
}

// ln_accurate (kernels/ln_accurate.hpp) on lanes.
template <class L>
[[gnu::always_inline]] inline void ln_accurate(const typename L::doubles& x, typename L::doubles& y)
{
    using doubles = typename L::doubles;
    doubles high, low, r;
    ln_reduce<L>(x, high, low, r);
    const doubles r2 = r * r;
    const doubles r4 = r2 * r2;
    const doubles p =
        ((-0.5 + r * la::C3) + r2 * (la::C4 + r * la::C5)) + r4 * (la::C6 + r * la::C7);
    y = high + (r + (r2 * p + low));
}

// stirling (kernels/lgammaf.hpp) on lanes.
template <class L>
[[gnu::always_inline]] inline void stirling(const typename L::doubles& z, typename L::doubles& r)
{
    using doubles = typename L::doubles;
    const doubles corr = (g::S1 * z) / (z * z + g::K);
    doubles high, low, rr;
    ln_reduce<L>(z, high, low, rr);
    const doubles zh = z - 0.5;
    const doubles lead = zh * high - z;
    const doubles constant = zh * low + (g::half_ln_2pi + corr);
    const doubles zr = zh * rr;
    const doubles zr2 = zr * rr;
    const doubles r2 = rr * rr;
    const doubles zr4 = zr2 * r2;
    const doubles head = -0.5 + rr * g::L3;
    const doubles tail = (g::L4 + rr * g::L5) + r2 * g::L6;
    r = ((lead + zr) + (zr2 * head + constant)) + zr4 * tail;
}

// near_zero (kernels/lgammaf.hpp) on lanes: magnitude = |z|.
template <class L>
[[gnu::always_inline]] inline void near_zero(const typename L::doubles& z,
                                             const typename L::doubles& magnitude,
                                             typename L::doubles& r)
{
    using doubles = typename L::doubles;
    const double* q = g::table[g::unit_entry].p;
    const doubles z2 = z * z;
    const doubles z4 = z2 * z2;
    const doubles s = ((q[1] + q[2] * z) + z2 * (q[3] + q[4] * z)) +
                      z4 * ((q[5] + q[6] * z) + z2 * (q[7] + q[8] * z));
    doubles ln;
    ln_accurate<L>(magnitude, ln);
    r = z * s - ln;
}

// The rounding test with a bound per lane, each below 2^26, on the low
// words as vector/rounding_test.hpp's: the sum wraps, so it is unsigned.
template <class L>
[[gnu::always_inline]] inline typename L::words
rounding_is_decided_by(const typename L::doubles& y, const typename L::signed_words& bound)
{
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    const words distance =
        (low_words<L>(reinterpret_cast<typename L::wide_words>(y)) +
         (reinterpret_cast<words>(bound) - static_cast<std::uint32_t>(k::float_halfway_tail))) &
        static_cast<std::uint32_t>(k::float_tail_mask);
    return mask<L>(reinterpret_cast<signed_words>(distance) > bound + bound);
}

// |d| lane by lane, on the bits.
template <class L>
[[gnu::always_inline]] inline void magnitude(const typename L::doubles& d, typename L::doubles& r)
{
    using wide_words = typename L::wide_words;
    r = reinterpret_cast<typename L::doubles>(reinterpret_cast<wide_words>(d) & ~sign_bit);
}

// The lanes' paths (masks of the float lanes): near_zero's, the series',
// the reflection's; the table's are the others.
template <class L> struct paths
{
    typename L::words near, series, reflect;
};

// The reflection's result of each lane, from l1 = ln Gamma(z) for z = -x
// > 0, and its rounding bound (kernels/lgammaf.hpp): the lanes whose
// result is too near the subnormals or whose bound reaches the limit added
// to `rare`.
template <class L>
[[gnu::always_inline]] inline void
reflection(const typename L::doubles& z, const typename L::doubles& l1,
           const typename L::words& lanes, typename L::doubles& y, typename L::signed_words& bound,
           typename L::words& rare)
{
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    // The other lanes' argument benign: a large one's reduction leaves a
    // large d outside rounding to nearest, whose polynomial overflows.
    wide_words wide_lanes;
    widen<L>(lanes, wide_lanes);
    doubles w, sine, l2;
    choose<L>(wide_lanes, z, doubles{} + table_benign, w);
    const doubles shifted = w + k::round_shift;
    const doubles n = shifted - k::round_shift;
    sin_pi<L>(w - n, sine);
    magnitude<L>(sine, sine);
    ln_accurate<L>(w * sine, l2);
    const doubles reflected = (g::ln_pi - l1) - l2;
    doubles size_value, l1_size, l2_size;
    magnitude<L>(reflected, size_value);
    magnitude<L>(l1, l1_size);
    magnitude<L>(l2, l2_size);
    const wide_words size = reinterpret_cast<wide_words>(size_value);
    const words tiny =
        mask<L>(__builtin_convertvector(size >> 32, signed_words) < normal_high_word);
    // 2^-e for the result in [2^e, 2^(e+1)), from its exponent field; 1
    // for the tiny ones, which go to the scalar export, so that their bound
    // cannot overflow.
    wide_words wide_tiny;
    widen<L>(tiny, wide_tiny);
    doubles scaled_size;
    choose<L>(wide_tiny, doubles{} + 1.0, reinterpret_cast<doubles>(size), scaled_size);
    const doubles inverse_scale = reinterpret_cast<doubles>(
        inverse_base - (reinterpret_cast<wide_words>(scaled_size) & exponent_field));
    const doubles wide_bound = (l1_size + l2_size + 2) * inverse_scale * g::negative_bound_scale;
    const words too_wide =
        mask<L>(__builtin_convertvector(reinterpret_cast<wide_words>(wide_bound) >> 32,
                                        signed_words) >= bound_limit_high_word);
    // The bound converted where it lies below the limit only: no FE_INVALID.
    wide_words wide_too_wide;
    widen<L>(too_wide, wide_too_wide);
    doubles kept;
    choose<L>(wide_too_wide, doubles{}, wide_bound, kept);
    const signed_words lane_bound = __builtin_convertvector(kept, signed_words) + 1;
    rare |= lanes & (tiny | too_wide);
    bound = reinterpret_cast<signed_words>(
        select<L>(lanes, reinterpret_cast<words>(lane_bound), reinterpret_cast<words>(bound)));
    choose<L>(wide_lanes, reflected, y, y);
}

// The double evaluation of the lanes by the paths some lane takes, and the
// rounding test; r the narrowed results, the lanes in `rare` (the
// undecided and overflowing ones added to it) given 1 instead.  Each
// branch of the caller has its own, so that no double lanes, wider than a
// register, live across the branch (GCC would keep them in memory).  z is
// the positive evaluation's argument (the input, -x on the reflection's
// lanes); each path's lanes that take another give that path a benign
// argument where a lane's own could overflow there.
template <class L, bool table, bool series, bool near, bool reflect>
[[gnu::always_inline]] inline void evaluate(const typename L::floats& z_value,
                                            const typename L::words& z_bits, const paths<L>& path,
                                            typename L::words& rare, typename L::floats& r)
{
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    const doubles z = __builtin_convertvector(z_value, doubles);
    wide_words wide_mask;
    doubles y;
    if constexpr (table)
    {
        // The other paths' lanes take entry 0, their result thrown away.
        const typename L::words other = path.series | path.near;
        const signed_words index = reinterpret_cast<signed_words>(
            ((z_bits >> index_shift) - (table_from >> index_shift)) & ~other);
        if constexpr (series || near)
        {
            doubles zt;
            widen<L>(other, wide_mask);
            choose<L>(wide_mask, doubles{} + table_benign, z, zt);
            from_table<L>(zt, index, y);
        }
        else
            from_table<L>(z, index, y);
    }
    if constexpr (series)
    {
        doubles s;
        stirling<L>(z, s);
        if constexpr (table)
        {
            widen<L>(path.series, wide_mask);
            choose<L>(wide_mask, s, y, y);
        }
        else
            y = s;
        const signed_words high =
            __builtin_convertvector(reinterpret_cast<wide_words>(y) >> 32, signed_words);
        rare |= mask<L>(high >= overflow_high_word);
    }
    if constexpr (near)
    {
        doubles zn, zn_size, n;
        widen<L>(path.near, wide_mask);
        choose<L>(wide_mask, z, doubles{} + near_benign, zn);
        magnitude<L>(zn, zn_size);
        near_zero<L>(zn, zn_size, n);
        choose<L>(wide_mask, n, y, y);
    }
    if constexpr (reflect)
    {
        signed_words bound = signed_words{} + static_cast<std::int32_t>(g::positive_bound);
        reflection<L>(z, y, path.reflect, y, bound, rare);
        rare |= ~rounding_is_decided_by<L>(y, bound);
    }
    else
        rare |= ~rounding_is_decided<L>(y, g::positive_bound);
    narrowed_or_one<L>(y, rare, r);
}

// evaluate with the table path and the paths chosen at run time (series,
// near, reflect: whether some lane takes each) as its template arguments:
// each combination a branch of its own, as evaluate asks.
template <class L, bool... chosen, class... Choices>
[[gnu::always_inline]] inline void
evaluate_chosen(const typename L::floats& z_value, const typename L::words& z_bits,
                const paths<L>& path, typename L::words& rare, typename L::floats& r, bool taken,
                Choices... later)
{
    if constexpr (sizeof...(Choices) == 0)
    {
        if (!taken)
            evaluate<L, true, chosen..., false>(z_value, z_bits, path, rare, r);
        else
            evaluate<L, true, chosen..., true>(z_value, z_bits, path, rare, r);
    }
    else if (!taken)
        evaluate_chosen<L, chosen..., false>(z_value, z_bits, path, rare, r, later...);
    else
        evaluate_chosen<L, chosen..., true>(z_value, z_bits, path, rare, r, later...);
}

// The vectors with a lane outside the positive table's and series' range,
// classified in full: out of line, so that the common path keeps its
// registers and frame.
template <class L>
[[gnu::noinline]] typename L::floats other_lanes(typename L::floats x, unary_scalar scalar)
{
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    // Classified on the bits, signed: a negative float's are negative.
    const words bits = as_words<L>(x);
    const signed_words size =
        reinterpret_cast<signed_words>(bits & ~vexal::math::detail::float_layout::sign);
    const words negative = mask<L>(reinterpret_cast<signed_words>(bits) < 0);
    const words normal = mask<L>(size >= normal_from);
    const words positive_lane = ~negative & normal & mask<L>(size < finite_to);
    const words negative_lane = negative & normal & mask<L>(size < pole_from);
    const words common = positive_lane | negative_lane;
    // The poles among the negative lanes: integers (below 2^23 here, so
    // their conversion is exact and raises nothing), tested on a benign
    // value in the other lanes.
    const floats safe_size =
        as_floats<L>(select<L>(negative_lane, reinterpret_cast<words>(size), words{} + benign));
    const words integer =
        mask<L>(__builtin_convertvector(__builtin_convertvector(safe_size, signed_words), floats) ==
                safe_size);
    words rare = ~common | (negative_lane & integer);
    paths<L> path;
    path.reflect = negative_lane & ~rare & mask<L>(size >= reflect_from);
    // The positive evaluation's argument: x, or -x on the reflection's lanes.
    const words z_bits = select<L>(rare, words{} + benign,
                                   select<L>(path.reflect, reinterpret_cast<words>(size), bits));
    const signed_words z_size =
        reinterpret_cast<signed_words>(z_bits & ~vexal::math::detail::float_layout::sign);
    path.near = mask<L>(z_size < table_from);
    path.series = mask<L>(z_size >= stirling_from);
    const floats z_value = as_floats<L>(z_bits);
    floats r;
    evaluate_chosen<L>(z_value, z_bits, path, rare, r, any<L>(path.series), any<L>(path.near),
                       any<L>(path.reflect));
    return rare_lanes<L>(r, rare, x, scalar);
}

} // namespace lgammaf_lanes

template <class L> inline typename L::floats lgammaf(typename L::floats x, unary_scalar scalar)
{
    namespace t = lgammaf_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    // The common path: every lane positive from 2^-4 on, finite.  Signed:
    // a negative float's bits are negative.
    const signed_words bits = reinterpret_cast<signed_words>(as_words<L>(x));
    const words common = mask<L>(bits >= t::table_from) & mask<L>(bits < t::finite_to);
    if (any<L>(~common)) return t::other_lanes<L>(x, scalar);
    t::paths<L> path;
    path.series = mask<L>(bits >= t::stirling_from);
    path.near = path.reflect = words{};
    const words z_bits = as_words<L>(x);
    words rare = words{};
    typename L::floats r;
    if (!any<L>(path.series))
        t::evaluate<L, true, false, false, false>(x, z_bits, path, rare, r);
    else if (!any<L>(~path.series))
        t::evaluate<L, false, true, false, false>(x, z_bits, path, rare, r);
    else
        t::evaluate<L, true, true, false, false>(x, z_bits, path, rare, r);
    return rare_lanes<L>(r, rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
