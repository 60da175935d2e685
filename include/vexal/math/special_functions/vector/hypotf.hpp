// hypotf on lanes: the scalar form's float operations (hypot.hpp's
// hypot_imp) in its order, on the same operands, on every lane.  The
// magnitudes are ordered by the instruction set's maximum and minimum with
// the scalar form's operand order (so ties and denormals-are-zero come out
// as there); a larger magnitude that is not normal and finite (a NaN
// argument among them), and a result that overflows, go to the scalar
// function, which reports them; lanes whose smaller term lies below the
// last bit return the larger.
//
// The flag rule: the float operations raise nothing a lane's scalar call
// would not.  The lanes the scalar function takes are found on the integer
// bits first, where a NaN's magnitude lies above infinity's; where there
// are any, the float operations see 1 in both terms of theirs (no
// FE_INVALID from a quiet NaN in the maximum or the comparison, from 0/0 or
// infinity/infinity).  A negligible lane divides zero by the larger term,
// so that its formula gives the larger exactly (the formula on its own
// terms can overflow in the upward mode, which a lane returning the larger
// may not raise).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_HYPOTF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_HYPOTF_HPP

#include <limits>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

template <class L>
inline typename L::floats hypotf(typename L::floats x, typename L::floats y, binary_scalar scalar)
{
    namespace d = vexal::math::detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using floats = typename L::floats;
    const words mx = as_words<L>(x) & ~d::float_layout::sign;
    const words my = as_words<L>(y) & ~d::float_layout::sign;
    // The larger magnitude's bits; below 2^31, so signed order is theirs.
    const signed_words sx = reinterpret_cast<signed_words>(mx);
    const signed_words sy = reinterpret_cast<signed_words>(my);
    const words top = reinterpret_cast<words>(sx > sy ? sx : sy);
    const words not_normal =
        mask<L>(top - d::smallest_normal_bits > d::largest_finite_bits - d::smallest_normal_bits);
    floats ax = as_floats<L>(mx), ay = as_floats<L>(my);
    if (any<L>(not_normal)) [[unlikely]]
    {
        const floats one = floats{} + 1.0f;
        ax = select<L>(not_normal, one, ax);
        ay = select<L>(not_normal, one, ay);
    }
    const floats hi = L::max_or_second(ay, ax);
    const floats lo = L::min_or_second(ax, ay);
    const words negligible = mask<L>(lo <= hi * std::numeric_limits<float>::epsilon());
    const floats q = as_floats<L>(as_words<L>(lo) & ~negligible) / hi;
    const floats result = hi * L::sqrt(1 + q * q);
    const words overflow = mask<L>(result == std::numeric_limits<float>::infinity());
    return rare_lanes<L>(result, not_normal | overflow, x, y, scalar);
}

} // namespace vexal::math::vector

#endif
