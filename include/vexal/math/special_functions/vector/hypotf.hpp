// hypotf on lanes: the scalar form's float operations (hypot.hpp's
// hypot_imp) in its order, on the same operands, on every lane.  The
// magnitudes are ordered by the instruction set's maximum and minimum with
// the scalar form's operand order (so ties, NaNs and denormals-are-zero
// come out as there); a larger magnitude that is not normal and finite, and
// a result that overflows, go to the scalar function, which reports them;
// lanes whose smaller term lies below the last bit return the larger.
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
    using floats = typename L::floats;
    const floats ax = as_floats<L>(as_words<L>(x) & ~d::float_layout::sign);
    const floats ay = as_floats<L>(as_words<L>(y) & ~d::float_layout::sign);
    const floats hi = L::max_or_second(ay, ax);
    const floats lo = L::min_or_second(ax, ay);
    const words not_normal = mask<L>(as_words<L>(hi) - d::smallest_normal_bits >
                                     d::largest_finite_bits - d::smallest_normal_bits);
    const words negligible = mask<L>(lo <= hi * std::numeric_limits<float>::epsilon());
    const floats q = lo / hi;
    const floats result = hi * L::sqrt(1 + q * q);
    const words overflow = mask<L>(result == std::numeric_limits<float>::infinity()) & ~negligible;
    return rare_lanes<L>(select<L>(negligible, hi, result), not_normal | overflow, x, y, scalar);
}

} // namespace vexal::math::vector

#endif
