// ln_short on lanes (kernels/ln_short.hpp), in double, for the log1pf and
// atanhf vector forms: the scalar function's operations in its order on the
// same values, so each lane's double is the scalar one.  Of an entry only
// ln(c) is gathered; c comes from the significand's bits and 1/c from a
// division, correctly rounded as the table's entry is (ln_short_table.hpp
// checks both while compiling): one gather instead of three, the dearest
// operations here.  e ln(2) is the product the scalar table holds, made
// here (the integer's conversion is exact and the product rounds once, as
// there).  The pieces are apart, so that log1pf can put its own reduction
// (c = k/128) into the lanes that take it and share the gather and the
// polynomial with the others.  Where every lane takes a logarithm away from
// 1, estimate_entry reads the entry off a float estimate of the argument
// instead: fewer operations than the split of 64-bit lanes, and r with one
// rounding.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SHORT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SHORT_HPP

#include <cstdint>

#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/ln_short_table.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>

namespace vexal::math::vector {

namespace ln_short_lanes {

// Lane by lane m ? a : b on double lanes, by a 32-bit lane mask widened.
// Double lanes go by reference here: see lanes.hpp's gather.
template <class L>
[[gnu::always_inline]] inline void select_wide(typename L::words m, const typename L::doubles& a,
                                               const typename L::doubles& b,
                                               typename L::doubles& out)
{
    using wide_words = typename L::wide_words;
    const wide_words wide =
        __builtin_convertvector(reinterpret_cast<typename L::signed_words>(m), wide_words);
    out = reinterpret_cast<typename L::doubles>((reinterpret_cast<wide_words>(a) & wide) |
                                                (reinterpret_cast<wide_words>(b) & ~wide));
}

// The high words of double lanes, where the exponent and the top of the
// fraction lie.
inline constexpr int high_word_shift = 32;

// u = 2^e m with m in [0.75, 1.5), and m's entry j, as
// ln_accurate_detail::split takes them, for 2^-24 <= u < 2^128.  The
// subtraction of the bits of 0.75 borrows nothing from the high word, whose
// top 12 bits are then e.
template <class L>
[[gnu::always_inline]] inline void split(const typename L::doubles& u, typename L::words& j,
                                         typename L::signed_words& e, typename L::doubles& m)
{
    namespace a = vexal::math::detail::kernels::ln_accurate_detail;
    using words = typename L::words;
    using wide_words = typename L::wide_words;
    const wide_words bits = reinterpret_cast<wide_words>(u);
    const words high = __builtin_convertvector(bits >> high_word_shift, words);
    j = (high >> (a::index_shift - high_word_shift)) & static_cast<std::uint32_t>(a::index_mask);
    e = reinterpret_cast<typename L::signed_words>(
            high - static_cast<std::uint32_t>(a::three_quarters_bits >> high_word_shift)) >>
        (52 - high_word_shift);
    m = reinterpret_cast<typename L::doubles>(
        bits - ((bits - a::three_quarters_bits) & a::exponent_field));
}

// The c of m's entry j (ln_short_table.hpp).
template <class L>
[[gnu::always_inline]] inline void centre(typename L::words j, const typename L::doubles& m,
                                          typename L::doubles& c)
{
    using wide_words = typename L::wide_words;
    const typename L::doubles cut = reinterpret_cast<typename L::doubles>(
        (reinterpret_cast<wide_words>(m) & ~below_index) | half_below_index);
    const typename L::doubles one = typename L::doubles{} + 1;
    // j + 1 is 1 or 128 for the entries 0 and 127, both below 2 in 7 bits.
    select_wide<L>(mask<L>(((j + 1u) & last_entry) < 2u), one, cut, c);
}

// ln_short_detail::plus_ln1p on lanes: high + ln(1 + r).
template <class L>
[[gnu::always_inline]] inline void plus_ln1p(const typename L::doubles& high,
                                             const typename L::doubles& r, typename L::doubles& y)
{
    namespace s = vexal::math::detail::kernels::ln_short_detail;
    using doubles = typename L::doubles;
    const doubles r2 = r * r;
    const doubles r4 = r2 * r2;
    const doubles a = -0.5 + s::C3 * r;
    const doubles b = s::C4 + s::C5 * r;
    y = ((high + r) + r2 * a) + r4 * (b + r2 * s::C6);
}

// The logarithm of x = 2^e c (1 + r) from its pieces: r = (x - c) times
// the inverse of its entry's denominator (c, or 1 + c for log1pf's), whose
// correctly rounded quotient is the table's inverse, e ln(2) + ln(c) from
// ln_short_table.hpp's entry `index`, then plus_ln1p.
template <class L>
[[gnu::always_inline]] inline void
from_pieces(typename L::signed_words index, typename L::signed_words e,
            const typename L::doubles& x, const typename L::doubles& c,
            const typename L::doubles& denominator, typename L::doubles& y)
{
    namespace s = vexal::math::detail::kernels::ln_short_detail;
    using doubles = typename L::doubles;
    doubles log_c;
    gather<L>(table.log_c, index, log_c);
    const doubles r = (x - c) * (1 / denominator);
    const doubles high = __builtin_convertvector(e, doubles) * s::ln2_rounded + log_c;
    plus_ln1p<L>(high, r, y);
}

// ln_short's split on the bits of a float estimate w of its argument u,
// 2^-24 <= w < 2^128 (the split of u itself takes 64-bit lanes): the bits
// of 0.75, the entry in the top seven fraction bits, the centre's half step
// below them.
inline constexpr std::uint32_t three_quarters_float_bits = 0x3f400000u;
inline constexpr int float_fraction_bits = 23;
inline constexpr std::uint32_t float_exponent_of_half = 126;
inline constexpr int float_index_shift = 16;
inline constexpr std::uint32_t float_below_index = (1u << float_index_shift) - 1;
inline constexpr std::uint32_t float_half_below_index = 1u << (float_index_shift - 1);

// w = 2^e m with m in [0.75, 1.5) as split takes u, m's entry j and c, so
// that u = c 2^e (1 + r) with r = (u - c 2^e) / (c 2^e): high = e ln(2) +
// ln(c) as from_pieces sums it, and centre = c 2^e, exact (made as its half
// in float, for c 2^e reaches 2^128, and doubled in double).  Where w is
// within 2^-23 of u, |r| <= 2^-7 + 2^-22.4, inside plus_ln1p's interval.
template <class L>
[[gnu::always_inline]] inline void estimate_entry(typename L::floats w, typename L::doubles& high,
                                                  typename L::doubles& centre)
{
    namespace k = vexal::math::detail::kernels;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    const words q = as_words<L>(w);
    const words j = (q >> float_index_shift) & last_entry;
    const signed_words e =
        reinterpret_cast<signed_words>(q - three_quarters_float_bits) >> float_fraction_bits;
    const words half_power = (reinterpret_cast<words>(e) + float_exponent_of_half)
                             << float_fraction_bits;
    const words half_cut =
        ((q & ~float_below_index) | float_half_below_index) - (1u << float_fraction_bits);
    // The entries 0 and 127, next to 1, have c = 1 (ln_short_table.hpp).
    const words half_centre =
        select<L>(mask<L>(((j + 1u) & last_entry) < 2u), half_power, half_cut);
    centre = __builtin_convertvector(as_floats<L>(half_centre), doubles) * 2;
    doubles log_c;
    gather<L>(table.log_c, reinterpret_cast<signed_words>(j) + ln_short_first, log_c);
    high = __builtin_convertvector(e, doubles) * k::ln_short_detail::ln2_rounded + log_c;
}

} // namespace ln_short_lanes

} // namespace vexal::math::vector

#endif
