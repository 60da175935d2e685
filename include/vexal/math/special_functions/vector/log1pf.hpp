// log1pf on lanes: the scalar kernel (kernels/log1pf.hpp) on every lane, in
// double, its operations in its order on the same values, so each lane's
// double is the scalar kernel's; its rounding test decides the lane as
// there, and the double's rounding to float is the export's result.  Its
// two reductions: 2^-29 <= |x| < 0.5 takes c = k/128 and
// d = (x - c) / (1 + c), 0.5 <= |x| (x > -1, finite) ln_short's
// reduction of u = 1 + x (vector/ln_short.hpp).  A vector whose lanes all
// take one runs that one alone (the second from u's float estimate, see
// away); otherwise each lane puts its own argument, c, entry and
// exponent (0 for the first) into the one r and high = e ln(2) + ln(c)
// that follow, sharing the gather and the polynomial.  The choice changes
// no lane's operations, so no lane's result depends on the others.  The two
// rounding bounds are one.  The rest go to the scalar export: |x| < 2^-29
// (zeros and subnormals, whose results report an underflow, among them),
// x <= -1, +infinity, NaNs, and roundings in doubt; a decided lane reports
// nothing, as in the scalar export.  In the mixed pass the float reduction
// runs on 0 and the double one on 1 in the lanes that do not take them, so
// no lane raises a flag its scalar call would not.
// Where the lane type has vpermt2pd and fused multiply-adds (AVX-512), one
// path instead, with no gather: ln(u), u = 1 + x, by vector/ln_sixteen.hpp
// on every lane of 2^-29 <= |x|, x in (-1, +infinity).  u is exact in
// double there (x has no bits below 2^-52; up to 2^53, and beyond its
// rounding moves ln(u) by under 2^-53 of it), and the entry of c = 1 keeps
// u next to 1 to r = x itself, so the error stays that logarithm's, with
// its bound.  The other lanes take 0.5 before any floating-point operation
// and go to the scalar export.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LOG1PF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LOG1PF_HPP

#include <bit>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/log1pf.hpp>
#include <vexal/math/special_functions/vector/ln_short.hpp>
#include <vexal/math/special_functions/vector/ln_sixteen.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace log1pf_lanes {

namespace p = vexal::math::detail::kernels::log1pf_detail;

// (-1, -0.5] by the bits: from those of -0.5 up to those of -1.
inline constexpr std::uint32_t minus_half_bits = 0xbf000000u;
inline constexpr std::uint32_t minus_one_bits = 0xbf800000u;
// The bits of 2^25, from which on 1 + x rounds to x in float.
inline constexpr std::uint32_t sum_is_x_bits = 0x4c000000u;
static_assert(std::bit_cast<float>(sum_is_x_bits) == 0x1p25f);
// The index sits in the low byte of the shifted float.
inline constexpr std::uint32_t index_byte = 0xffu;

static_assert(p::table_rounding_bound == p::logarithm_rounding_bound,
              "one rounding test serves both reductions");

// [2^-29, +infinity) and (-1, -2^-29] by the bits, for the AVX-512 path.
inline constexpr std::uint32_t minus_series_limit_bits =
    p::series_limit_bits | vexal::math::detail::float_layout::sign;
inline constexpr float benign = 0.5f;

template <class L>
[[gnu::always_inline]] inline typename L::floats by_sixteenths(typename L::floats x,
                                                               unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace s = ln_sixteen_lanes;
    using words = typename L::words;
    using floats = typename L::floats;
    const words bits = as_words<L>(x);
    const words taken =
        mask<L>(bits - p::series_limit_bits < d::infinity_bits - p::series_limit_bits) |
        mask<L>(bits - minus_series_limit_bits < minus_one_bits - minus_series_limit_bits);
    const halves<L> xd = widen<L>(select<L>(taken, x, floats{} + benign));
    const halves<L> y = {s::ln<L>(1 + xd.low), s::ln<L>(1 + xd.high)};
    return rare_lanes<L>(narrow<L>(y), ~(taken & s::decided<L>(y)), x, scalar);
}

// Every lane in 2^-29 <= |x| < 0.5: the first reduction alone, with the
// entry's ln(1 + c) for the high part as in the scalar kernel.
template <class L>
[[gnu::always_inline]] inline void centred(typename L::floats x, typename L::doubles& y)
{
    namespace s = ln_short_lanes;
    using doubles = typename L::doubles;
    const typename L::floats shifted = x + p::index_shift;
    const doubles c = __builtin_convertvector(shifted - p::index_shift, doubles);
    doubles log_c;
    gather<L>(s::table.log_c,
              reinterpret_cast<typename L::signed_words>(as_words<L>(shifted) & index_byte), log_c);
    s::plus_ln1p<L>(log_c, (__builtin_convertvector(x, doubles) - c) * (1 / (1 + c)), y);
}

// Every lane in 0.5 <= |x|, x in (-1, +infinity): ln(u), u = 1 + x,
// from the entry of u's float estimate (1 + x rounded in float, within
// 2^-24): r = (u - c 2^e) / (c 2^e) with u - c 2^e exact (c 2^e lies
// within a factor 2 of u), one rounding where ln_short has two, no 64-bit
// split.  u lies away from 1, where ln_short's analysis holds: its
// bound, 32, serves (the proof on all inputs shows every form equal to
// the export).
template <class L>
[[gnu::always_inline]] inline void away(typename L::floats x, typename L::doubles& y)
{
    namespace s = ln_short_lanes;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    // From 2^25 on 1 + x rounds to x (to nearest): x itself is the estimate
    // there, so that rounding upward, 1 + FLT_MAX raises no overflow.
    const typename L::words large =
        mask<L>(reinterpret_cast<typename L::signed_words>(as_words<L>(x)) >=
                static_cast<std::int32_t>(sum_is_x_bits));
    doubles high, centre;
    s::estimate_entry<L>(select<L>(large, x, 1.0f + select<L>(large, floats{}, x)), high, centre);
    s::plus_ln1p<L>(high, ((1 + __builtin_convertvector(x, doubles)) - centre) / centre, y);
}

// Lanes of both reductions (and the rest, on 0 or 1): each lane's own
// argument, c, denominator, entry and exponent into one r and one high.
template <class L>
[[gnu::always_inline]] inline void mixed(typename L::floats x, typename L::words centred,
                                         typename L::words taken, typename L::doubles& y)
{
    namespace s = ln_short_lanes;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const floats shifted = select<L>(centred, x, floats{}) + p::index_shift;
    const words k = as_words<L>(shifted) & index_byte;
    const doubles centred_c = __builtin_convertvector(shifted - p::index_shift, doubles);
    const doubles xd = __builtin_convertvector(select<L>(taken, x, floats{} + 1.0f), doubles);
    words j;
    signed_words e;
    doubles m, c, a, denominator;
    s::split<L>(1 + xd, j, e, m);
    s::centre<L>(j, m, c);
    const signed_words index =
        reinterpret_cast<signed_words>(select<L>(centred, k, j + s::ln_short_first));
    e = reinterpret_cast<signed_words>(reinterpret_cast<words>(e) & ~centred);
    s::select_wide<L>(centred, xd, m, a);
    s::select_wide<L>(centred, 1 + centred_c, c, denominator);
    s::select_wide<L>(centred, centred_c, c, c);
    s::from_pieces<L>(index, e, a, c, denominator, y);
}

// The rounding test on the lanes taken; the rest go to the scalar export.
// Each branch of the body ends here, so that y stays in registers.
template <class L>
[[gnu::always_inline]] inline typename L::floats decide(const typename L::doubles& y,
                                                        typename L::words taken,
                                                        typename L::floats x, unary_scalar scalar)
{
    const typename L::words rare = ~(taken & rounding_is_decided<L>(y, p::table_rounding_bound));
    return rare_lanes<L>(__builtin_convertvector(y, typename L::floats), rare, x, scalar);
}

} // namespace log1pf_lanes

template <class L> inline typename L::floats log1pf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace p = log1pf_lanes::p;
    using words = typename L::words;
    using doubles = typename L::doubles;
    if constexpr (ln_sixteen_lanes::applies<L>)
        return log1pf_lanes::by_sixteenths<L>(x, scalar);
    const words bits = as_words<L>(x);
    // 2^-29 <= |x| < 0.5, the scalar kernel's first test.
    const words centred = mask<L>((bits & ~d::float_layout::sign) - p::series_limit_bits <
                                  p::half_bits - p::series_limit_bits);
    // [0.5, +infinity) and (-1, -0.5].
    const words away = mask<L>(bits - p::half_bits < d::infinity_bits - p::half_bits) |
                       mask<L>(bits - log1pf_lanes::minus_half_bits <
                               log1pf_lanes::minus_one_bits - log1pf_lanes::minus_half_bits);
    const words taken = centred | away;
    doubles y;
    if (!any<L>(~away))
    {
        log1pf_lanes::away<L>(x, y);
        return log1pf_lanes::decide<L>(y, away, x, scalar);
    }
    if (!any<L>(~centred))
    {
        log1pf_lanes::centred<L>(x, y);
        return log1pf_lanes::decide<L>(y, centred, x, scalar);
    }
    log1pf_lanes::mixed<L>(x, centred, taken, y);
    return log1pf_lanes::decide<L>(y, taken, x, scalar);
}

} // namespace vexal::math::vector

#endif
