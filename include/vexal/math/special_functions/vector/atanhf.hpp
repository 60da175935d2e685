// atanhf on lanes: on 2^-13 <= |x| < 0.5 the scalar kernel
// (kernels/atanhf.hpp) on every lane, in double, its operations in its
// order on the same table entries, so each lane's double is the scalar
// kernel's; its rounding tests decide the lanes as there, and the double's
// rounding to float is the export's result.  c = k/64 nearest to x comes
// from x rounded in float to a multiple of 2^-6 (ties to even, as the
// scalar kernel's double rounds), so it is the scalar kernel's.
// On 0.5 <= |x| < 1 one logarithm where the scalar kernel takes two:
// atanh|x| = ln(q)/2, q = (1 + |x|)/(1 - |x|) in [3, 2^25), with n = 1 + |x|
// and d = 1 - |x| exact in double.  q's float estimate (two roundings,
// within 2^-23) gives e, the entry j and c as ln_short's split takes them
// from the significand; c 2^e d is exact (9 bits times 24) and so is
// n - c 2^e d (within a factor 2 of each other), so r = (q - c 2^e)/(c 2^e)
// carries one rounding and |r| <= 2^-7 + 2^-22.4, inside the polynomial's
// interval.  ln q >= ln 3 lies away from 0, where ln_short's analysis
// bounds the error by 2^-48.9, 18 units: the scalar kernel's bound, 32,
// holds (the proof on all inputs shows every form equal to the export).
// Where the lane type has vpermt2pd and fused multiply-adds (AVX-512), q
// itself instead: 1 + |x| over 1 - |x| rounded once, which moves ln(q) by
// at most 2^-53, under 2^-53 of ln(q) >= ln(3), then ln(q) by
// vector/ln_sixteen.hpp with its bound.
// A vector whose lanes all take one path runs that one alone; the lanes it
// leaves go out of line together: 2^-126 <= |x| < 2^-13 takes the
// reference's own series, and the logarithm runs on 0.75 where a lane takes
// another; zeros, subnormals (whose results report), |x| >= 1, NaNs and
// roundings in doubt go to the scalar export.  A decided lane reports
// nothing, as in the scalar export, and no lane raises a flag its scalar
// call would not.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ATANHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ATANHF_HPP

#include <bit>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/atanhf.hpp>
#include <vexal/math/special_functions/vector/ln_short.hpp>
#include <vexal/math/special_functions/vector/ln_sixteen.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace atanhf_lanes {

namespace a = vexal::math::detail::kernels::atanhf_detail;

// The scalar kernel's thresholds on the float's magnitude bits.
constexpr std::uint32_t float_bits_of(std::uint64_t double_bits)
{
    return std::bit_cast<std::uint32_t>(static_cast<float>(std::bit_cast<double>(double_bits)));
}
inline constexpr std::uint32_t series_limit_bits = float_bits_of(a::series_limit_bits);
inline constexpr std::uint32_t half_bits = float_bits_of(a::half_bits);
inline constexpr std::uint32_t one_bits = float_bits_of(a::one_bits);
inline constexpr std::uint32_t identity_limit_bits =
    std::bit_cast<std::uint32_t>(static_cast<float>(a::identity_limit));
// 1.5 2^17, whose unit in the last place is 2^-6: added to |x| < 0.5 in
// float, it leaves the nearest k = 64 c in the sum's low bits, ties to even
// as the scalar kernel's sixty_fourths_shift in double.
inline constexpr float float_round_shift = 0x1.8p17f;
inline constexpr int table_middle = 32;
// The logarithms' operand in the lanes that do not take them.
inline constexpr float benign_away = 0.75f;

// The scalar table is odd, as an odd function rounded to nearest is: its
// entries for k >= 0 and their signs give all 65.
constexpr bool table_is_odd()
{
    for (int k = 1; k <= table_middle; ++k)
        if (a::atanh_table[table_middle - k] != -a::atanh_table[table_middle + k]) return false;
    return true;
}
static_assert(table_is_odd(), "atanh(-k/64) is -atanh(k/64) in the table");

template <class L>
concept looks_up_thirty_two = requires(const double* table, const typename L::signed_words& index,
                                       typename L::doubles& out)
{
    L::permute_doubles_32(table, index, out);
};

// The scalar table's entry atanh(k/64), k = index - 32: where the lane type
// looks thirty-two doubles up by permutes (AVX-512: gathers cost several
// times as much on AMD), the entry of |k| < 32 from the table's upper half
// or atanh(1/2), and k's sign; else the gather.
template <class L>
[[gnu::always_inline]] inline void entry(typename L::signed_words index, typename L::doubles& t)
{
    if constexpr (looks_up_thirty_two<L>)
    {
        using signed_words = typename L::signed_words;
        using wide_words = typename L::wide_words;
        constexpr int sign_shift = 63;
        const signed_words k = index - table_middle;
        const signed_words negative = k >> 31;
        const signed_words magnitude = (k ^ negative) - negative;
        typename L::doubles upper;
        L::permute_doubles_32(a::atanh_table + table_middle, magnitude, upper);
        ln_short_lanes::select_wide<L>(mask<L>(magnitude == table_middle),
                                       typename L::doubles{} + a::atanh_table[2 * table_middle],
                                       upper, upper);
        const wide_words sign =
            __builtin_convertvector(reinterpret_cast<typename L::words>(negative), wide_words)
            << sign_shift;
        t = reinterpret_cast<typename L::doubles>(reinterpret_cast<wide_words>(upper) | sign);
    }
    else
        gather<L>(a::atanh_table, index, t);
}

// atanh|x| = ln(q)/2 on the lanes of `away` (0.75 in the others), with
// x's sign; decided: the lanes of away the rounding test decides.
template <class L>
[[gnu::always_inline]] inline typename L::floats
logarithm(typename L::floats x, typename L::words away, typename L::words& decided)
{
    namespace d = vexal::math::detail;
    namespace s = ln_short_lanes;
    using words = typename L::words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const words sign = as_words<L>(x) & d::float_layout::sign;
    const floats v = select<L>(away, as_floats<L>(as_words<L>(x) ^ sign), floats{} + benign_away);
    if constexpr (ln_sixteen_lanes::applies<L>)
    {
        namespace t = ln_sixteen_lanes;
        const halves<L> w = widen<L>(v);
        const halves<L> y = {0.5 * t::ln<L>((1 + w.low) / (1 - w.low)),
                             0.5 * t::ln<L>((1 + w.high) / (1 - w.high))};
        decided = away & t::decided<L>(y);
        return as_floats<L>(as_words<L>(narrow<L>(y)) | sign);
    }
    doubles high, centre, y;
    s::estimate_entry<L>((1.0f + v) / (1.0f - v), high, centre);
    const doubles vd = __builtin_convertvector(v, doubles);
    const doubles scaled = centre * (1 - vd);
    s::plus_ln1p<L>(high, ((1 + vd) - scaled) / scaled, y);
    y = 0.5 * y;
    decided = away & rounding_is_decided<L>(y, a::logarithm_rounding_bound);
    return as_floats<L>(as_words<L>(__builtin_convertvector(y, floats)) | sign);
}

// The scalar kernel's common path on the lanes' xf (0 where a lane takes
// another): y its double, xd the argument widened.
template <class L>
[[gnu::always_inline]] inline void centred(typename L::floats xf, typename L::doubles& y,
                                           typename L::doubles& xd)
{
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const floats shifted = xf + float_round_shift;
    const floats cf = shifted - float_round_shift;
    const signed_words index =
        reinterpret_cast<signed_words>(as_words<L>(shifted) -
                                       as_words<L>(floats{} + float_round_shift)) +
        table_middle;
    xd = __builtin_convertvector(xf, doubles);
    const doubles c = __builtin_convertvector(cf, doubles);
    const doubles dq = (xd - c) / (1 - xd * c);
    const doubles s = dq * dq;
    doubles t;
    entry<L>(index, t);
    y = (t + dq) + (dq * s) * ((a::A1 + a::A2 * s) + (s * s) * a::A3);
}

// A vector with lanes outside 2^-13 <= |x| < 0.5, out of line, so that the
// common path keeps its registers: the logarithm alone where every lane
// takes it, else the common path on its lanes and the tiny ones' argument,
// the series and the logarithm on theirs.
template <class L>
[[gnu::noinline]] typename L::floats uncommon(typename L::floats x, typename L::words common,
                                              unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace s = ln_short_lanes;
    using words = typename L::words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const words magnitude = as_words<L>(x) & ~d::float_layout::sign;
    const words away = mask<L>(magnitude - half_bits < one_bits - half_bits);
    words away_decided;
    if (!any<L>(~away))
    {
        const floats r = logarithm<L>(x, away, away_decided);
        return rare_lanes<L>(r, ~away_decided, x, scalar);
    }
    const words tiny =
        mask<L>(magnitude - d::smallest_normal_bits < series_limit_bits - d::smallest_normal_bits);
    doubles xd, y, series;
    centred<L>(select<L>(common | tiny, x, floats{}), y, xd);
    words taken = (common & rounding_is_decided<L>(y, a::quotient_rounding_bound)) | tiny;
    s::select_wide<L>(mask<L>(magnitude < identity_limit_bits), xd, ((xd * xd) * xd) / 3 + xd,
                      series);
    s::select_wide<L>(tiny, series, y, y);
    floats r = __builtin_convertvector(y, floats);
    if (any<L>(away))
    {
        r = select<L>(away, logarithm<L>(x, away, away_decided), r);
        taken |= away_decided;
    }
    return rare_lanes<L>(r, ~taken, x, scalar);
}

} // namespace atanhf_lanes

template <class L> inline typename L::floats atanhf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace al = atanhf_lanes;
    using words = typename L::words;
    using doubles = typename L::doubles;
    const words magnitude = as_words<L>(x) & ~d::float_layout::sign;
    // 2^-13 <= |x| < 0.5, the scalar kernel's first test.
    const words common =
        mask<L>(magnitude - al::series_limit_bits < al::half_bits - al::series_limit_bits);
    if (any<L>(~common)) [[unlikely]]
        return al::uncommon<L>(x, common, scalar);
    doubles y, xd;
    al::centred<L>(x, y, xd);
    return rare_lanes<L>(__builtin_convertvector(y, typename L::floats),
                         ~rounding_is_decided<L>(y, al::a::quotient_rounding_bound), x, scalar);
}

} // namespace vexal::math::vector

#endif
