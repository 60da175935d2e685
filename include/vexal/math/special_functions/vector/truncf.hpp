// truncf on lanes: the scalar bit-level form's three cases at once, by
// masks instead of branches.  With k = e - 127, a lane of 1 <= |x| < 2^23
// keeps all but its low 23 - k bits; |x| < 1 keeps its sign only (the zero
// of its sign); from 2^23 on every float is an integer and keeps all its
// bits.  No float operation, so neither the rounding mode nor the flush
// modes play a part, as in the scalar form.  Infinities and NaNs, which
// report, go to the scalar function.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TRUNCF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TRUNCF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats truncf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    using words = typename L::words;
    const words bits = as_words<L>(x);
    const words e = (bits >> 23) & 0xffu;
    // For e outside [127, 150) the shift count is arbitrary; the selects
    // below replace its result.
    const words fraction = d::float_layout::significand >> ((e - d::exponent_of_one) & 31u);
    words kept = select<L>(mask<L>(e < d::exponent_of_two_to_23), ~fraction, ~words{});
    kept = select<L>(mask<L>(e < d::exponent_of_one), words{} + d::float_layout::sign, kept);
    const words rare = mask<L>(e == d::exponent_of_nonfinite);
    return rare_lanes<L>(as_floats<L>(bits & kept), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
