// nextafterf on lanes: the scalar form's inner road on every lane.  Where x
// is normal with both neighbours normal (next.hpp's inner magnitudes) and
// the direction compares below or above it, the pattern moves one unit:
// the comparison masks (the same comparisons as the scalar form's, so the
// flush modes decide alike) xor the sign mask give all ones for a step
// toward zero, and or-ing 1 makes that -1 and zero +1.  The other lanes
// (zeros, subnormals, the range ends, infinities, NaNs, equal arguments)
// go to the scalar function.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_NEXTAFTERF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_NEXTAFTERF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/next.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

template <class L>
inline typename L::floats nextafterf(typename L::floats x, typename L::floats direction,
                                     binary_scalar scalar)
{
    namespace d = vexal::math::detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    const words bits = as_words<L>(x);
    const words inner = mask<L>((bits & ~d::float_layout::sign) - d::first_inner_magnitude <=
                                d::last_inner_magnitude - d::first_inner_magnitude);
    // Quiet comparisons: a quiet NaN raises nothing (the flag rule).
    const words down = quiet_less<L>(direction, x);
    const words up = quiet_less<L>(x, direction);
    const words negative = reinterpret_cast<words>(reinterpret_cast<signed_words>(bits) >> 31);
    const words stepped = bits + ((down ^ negative) | 1u);
    const words rare = ~(inner & (down | up));
    return rare_lanes<L>(as_floats<L>(stepped), rare, x, direction, scalar);
}

} // namespace vexal::math::vector

#endif
