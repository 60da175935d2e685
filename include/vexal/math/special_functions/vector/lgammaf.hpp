// lgammaf on lanes: the scalar kernel's inline paths (kernels/lgammaf.hpp)
// on every lane, in double, the same operations in the same order on the
// same table entries, so each lane's double is the scalar kernel's; its
// rounding test decides the lane as there, and the double's rounding to
// float is the export's result.  Positive z from 2^-4 on: the table's
// polynomial below 128 (the entry from the float's exponent and four
// leading significand bits, as the kernel takes it from the double's), and
// Stirling's series from 128 on, with ln_accurate's reduction (its table
// entry's four doubles in one row block).  Each path only where some lane
// takes it.  The export keeps no sign of Gamma (the library keeps no
// state), so neither do these lanes; positive z has Gamma > 0 anyway.
// Lanes left to the scalar export: z below 2^-4 (the kernel's out-of-line
// paths: near zero, the reflection of every negative z, the poles), NaN,
// the infinities, results from the kernel's overflow threshold up (its
// overflow report and rounding), and those the rounding test leaves in
// doubt.  Those lanes are classified on the bits and given a benign
// argument first, and their doubles are not narrowed, so no flag comes from
// them; every decided lane reports nothing.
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

// stirling (kernels/lgammaf.hpp) on lanes, with ln_accurate_reduce's
// reduction: z >= 0.75 here, so the exponent's shift needs no sign.
template <class L>
[[gnu::always_inline]] inline void stirling(const typename L::doubles& z, typename L::doubles& r)
{
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    using signed_words = typename L::signed_words;
    const doubles corr = (g::S1 * z) / (z * z + g::K);
    const wide_words bits = reinterpret_cast<wide_words>(z);
    const wide_words shifted = bits - la::three_quarters_bits;
    const signed_words index =
        __builtin_convertvector((bits >> la::index_shift) & la::index_mask, signed_words);
    doubles t[4]; // inv_c, c, log_c_high, log_c_low
    row_block<L>(&la::log_table[0].inv_c, index * log_entry_length, 0, t);
    const doubles m = reinterpret_cast<doubles>(bits - (shifted & la::exponent_field));
    const doubles ed =
        __builtin_convertvector(__builtin_convertvector(shifted >> 52, signed_words), doubles);
    const doubles rr = (m - t[1]) * t[0];
    const doubles high = ed * la::ln2_high + t[2];
    const doubles low = ed * la::ln2_low + t[3];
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

// The double evaluation of the lanes by the paths some lane takes, and the
// rounding test; r the narrowed results, the lanes in `rare` (the
// undecided and overflowing ones added to it) given 1 instead.  Each
// branch of the caller has its own, so that no double lanes, wider than a
// register, live across the branch (GCC would keep them in memory).
template <class L, bool table, bool series>
[[gnu::always_inline]] inline void
evaluate(const typename L::floats& safe_value, const typename L::words& safe,
         const typename L::words& series_lane, typename L::words& rare, typename L::floats& r)
{
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    const doubles z = __builtin_convertvector(safe_value, doubles);
    doubles y;
    if constexpr (table)
    {
        // The series' lanes take entry 0, their result thrown away.
        const signed_words index = reinterpret_cast<signed_words>(
            ((safe >> index_shift) - (table_from >> index_shift)) & ~series_lane);
        from_table<L>(z, index, y);
    }
    if constexpr (series)
    {
        doubles s;
        stirling<L>(z, s);
        if constexpr (table)
        {
            wide_words wide_series;
            widen<L>(series_lane, wide_series);
            choose<L>(wide_series, s, y, y);
        }
        else
            y = s;
        const signed_words high =
            __builtin_convertvector(reinterpret_cast<wide_words>(y) >> 32, signed_words);
        rare |= mask<L>(high >= overflow_high_word);
    }
    typename L::words decided;
    decided = rounding_is_decided<L>(y, g::positive_bound);
    rare |= ~decided;
    narrowed_or_one<L>(y, rare, r);
}

} // namespace lgammaf_lanes

template <class L> inline typename L::floats lgammaf(typename L::floats x, unary_scalar scalar)
{
    namespace t = lgammaf_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    // Classified on the bits, signed: a negative float's are negative.
    const signed_words bits = reinterpret_cast<signed_words>(as_words<L>(x));
    const words common = mask<L>(bits >= t::table_from) & mask<L>(bits < t::finite_to);
    const words safe = select<L>(common, as_words<L>(x), words{} + t::benign);
    const words series_lane = mask<L>(reinterpret_cast<signed_words>(safe) >= t::stirling_from);
    const typename L::floats safe_value = as_floats<L>(safe);
    words rare = ~common;
    typename L::floats r;
    if (!any<L>(series_lane))
        t::evaluate<L, true, false>(safe_value, safe, series_lane, rare, r);
    else if (!any<L>(~series_lane))
        t::evaluate<L, false, true>(safe_value, safe, series_lane, rare, r);
    else
        t::evaluate<L, true, true>(safe_value, safe, series_lane, rare, r);
    return rare_lanes<L>(r, rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
