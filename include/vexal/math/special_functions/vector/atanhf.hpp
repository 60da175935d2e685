// atanhf on lanes: the scalar kernel (kernels/atanhf.hpp) on every lane, in
// double, its operations in its order on the same table entries, so each
// lane's double is the scalar kernel's; its rounding tests decide the lanes
// as there, and the double's rounding to float is the export's result.
// The common path, 2^-13 <= |x| < 0.5, runs on every lane (on 0 where a
// lane takes another); k, the nearest integer to 64 x, comes from the float
// 64 x, exact, rounded to an integer as the double would be, so c = k/64 is
// the scalar kernel's.  The lanes it leaves go out of line together:
// 2^-126 <= |x| < 2^-13 takes the reference's own series, 0.5 <= |x| < 1
// ln_short's difference (on 0.75 where a lane takes another); zeros,
// subnormals (whose results report), |x| >= 1, NaNs and roundings in doubt
// go to the scalar export.  A decided lane reports nothing, as in the
// scalar export, and no lane raises a flag its scalar call would not.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ATANHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ATANHF_HPP

#include <bit>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/atanhf.hpp>
#include <vexal/math/special_functions/vector/ln_short.hpp>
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
// 1.5 2^23: added to |t| < 2^22 in float, it leaves the nearest integer to
// t in the sum's low bits, ties to even as round_shift in double.
inline constexpr float float_round_shift = 0x1.8p23f;
inline constexpr int table_middle = 32;
// The logarithms' operand in the lanes that do not take them.
inline constexpr float benign_away = 0.75f;

// The lanes the common path leaves: common holds its doubles, decided the
// lanes it decided, xd its argument (x in the tiny lanes too).
template <class L>
[[gnu::noinline]] typename L::floats rest(typename L::floats x, typename L::words decided,
                                          const typename L::doubles& common,
                                          const typename L::doubles& xd, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace s = ln_short_lanes;
    using words = typename L::words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const words magnitude = as_words<L>(x) & ~d::float_layout::sign;
    const words tiny =
        mask<L>(magnitude - d::smallest_normal_bits < series_limit_bits - d::smallest_normal_bits);
    const words away = mask<L>(magnitude - half_bits < one_bits - half_bits);
    doubles series, y;
    s::select_wide<L>(mask<L>(magnitude < identity_limit_bits), xd, ((xd * xd) * xd) / 3 + xd,
                      series);
    s::select_wide<L>(tiny, series, common, y);
    words taken = decided | tiny;
    if (any<L>(away))
    {
        const doubles v =
            __builtin_convertvector(select<L>(away, x, floats{} + benign_away), doubles);
        doubles up, down;
        ln_short<L>(1 + v, up);
        ln_short<L>(1 - v, down);
        const doubles difference = 0.5 * (up - down);
        s::select_wide<L>(away, difference, y, y);
        taken |= away & rounding_is_decided<L>(difference, a::logarithm_rounding_bound);
    }
    return rare_lanes<L>(__builtin_convertvector(y, floats), ~taken, x, scalar);
}

} // namespace atanhf_lanes

template <class L> inline typename L::floats atanhf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace al = atanhf_lanes;
    namespace a = al::a;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    using doubles = typename L::doubles;
    const words magnitude = as_words<L>(x) & ~d::float_layout::sign;
    // 2^-13 <= |x| < 0.5, the scalar kernel's first test; below it down to
    // FLT_MIN the out-of-line series reads xd.
    const words common =
        mask<L>(magnitude - al::series_limit_bits < al::half_bits - al::series_limit_bits);
    const floats xf = select<L>(common | mask<L>(magnitude - d::smallest_normal_bits <
                                                 al::series_limit_bits - d::smallest_normal_bits),
                                x, floats{});
    const floats shifted = xf * 64.0f + al::float_round_shift;
    const floats k = shifted - al::float_round_shift;
    const signed_words index =
        reinterpret_cast<signed_words>(as_words<L>(shifted) -
                                       as_words<L>(floats{} + al::float_round_shift)) +
        al::table_middle;
    const doubles xd = __builtin_convertvector(xf, doubles);
    const doubles c = __builtin_convertvector(k, doubles) * 0x1p-6;
    const doubles dq = (xd - c) / (1 - xd * c);
    const doubles s = dq * dq;
    doubles t;
    gather<L>(a::atanh_table, index, t);
    const doubles y = (t + dq) + (dq * s) * ((a::A1 + a::A2 * s) + (s * s) * a::A3);
    const words decided = common & rounding_is_decided<L>(y, a::quotient_rounding_bound);
    if (any<L>(~decided)) [[unlikely]]
        return al::rest<L>(x, decided, y, xd, scalar);
    return __builtin_convertvector(y, floats);
}

} // namespace vexal::math::vector

#endif
