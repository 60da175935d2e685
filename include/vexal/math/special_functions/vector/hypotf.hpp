// hypotf on lanes: the scalar form's float operations (hypot.hpp's
// hypot_imp) in its order, on the same operands, on every lane.  The
// magnitudes are ordered by the instruction set's maximum and minimum with
// the scalar form's operand order (so ties and denormals-are-zero come out
// as there); lanes whose smaller term lies below the last bit return the
// larger.
//
// The scalar function takes the lanes whose larger magnitude is 2^127 or
// more (infinities and NaNs among them) or whose magnitudes both lie below
// 2^-125: a superset of those the scalar form hands to its general form
// (the larger not normal and finite, or an overflow), which leaves the
// formula only arguments it takes in every lane, and no overflow, even
// rounding upward: the larger below 2^127 times at most sqrt(2) rounded
// up.  The test, one comparison: each magnitude's bits plus 2^24 are
// negative (as signed words) from 2^127 on and below 2^25 only below
// 2^-125, so their bitwise or is below 2^25 exactly on those lanes.
//
// The flag rule: the float operations raise nothing a lane's scalar call
// would not.  The lanes the scalar function takes are found on the integer
// bits first; where there are any, the float operations see 1 in both
// terms of theirs (no FE_INVALID from a quiet NaN in the maximum or the
// comparison, from 0/0 or infinity/infinity).  A negligible lane divides
// zero by the larger term, so that its formula gives the larger exactly
// (the formula on its own terms can underflow, which a lane returning the
// larger may not raise).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_HYPOTF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_HYPOTF_HPP

#include <limits>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace hypotf_detail {

// The lanes' classes, above: 2^24 moves the words of magnitudes from 2^127
// on (0x7f000000) past 2^31, and those below 2^-125 (0x01000000) below
// 2^25.
inline constexpr std::uint32_t class_offset = std::uint32_t(1) << 24;
inline constexpr std::int32_t class_limit = std::int32_t(1) << 25;

} // namespace hypotf_detail

template <class L>
inline typename L::floats hypotf(typename L::floats x, typename L::floats y, binary_scalar scalar)
{
    namespace d = vexal::math::detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    const words mx = as_words<L>(x) & ~d::float_layout::sign;
    const words my = as_words<L>(y) & ~d::float_layout::sign;
    const signed_words tx = reinterpret_cast<signed_words>(mx + hypotf_detail::class_offset);
    const signed_words ty = reinterpret_cast<signed_words>(my + hypotf_detail::class_offset);
    const words scalar_lanes = mask<L>((tx | ty) < hypotf_detail::class_limit);
    floats ax = as_floats<L>(mx), ay = as_floats<L>(my);
    if (any<L>(scalar_lanes)) [[unlikely]]
    {
        const floats one = floats{} + 1.0f;
        ax = select<L>(scalar_lanes, one, ax);
        ay = select<L>(scalar_lanes, one, ay);
    }
    const floats hi = L::max_or_second(ay, ax);
    const floats lo = L::min_or_second(ax, ay);
    const words negligible = mask<L>(lo <= hi * std::numeric_limits<float>::epsilon());
    const floats q = as_floats<L>(as_words<L>(lo) & ~negligible) / hi;
    const floats result = hi * L::sqrt(1 + q * q);
    return rare_lanes<L>(result, scalar_lanes, x, y, scalar);
}

} // namespace vexal::math::vector

#endif
