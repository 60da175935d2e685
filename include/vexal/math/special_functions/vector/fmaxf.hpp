// fmaxf on lanes: the scalar form's choice, y > x ? y : x through the
// instruction set's own maximum (maxps returns its second operand on a tie,
// and a subnormal operand as zero under denormals-are-zero, as the scalar
// form's maxss does) where neither is a NaN; where one is, the other
// argument as it is.  The result is always an argument (or its flushed
// zero), nothing reports.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMAXF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMAXF_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats fmaxf(typename L::floats x, typename L::floats y)
{
    // A NaN lane returns an argument untouched, as the scalar form's
    // unordered branch does: the instruction would flush a subnormal x.
    const typename L::floats ordered = select<L>(mask<L>(y != y), x, L::max_or_second(y, x));
    return select<L>(mask<L>(x != x), y, ordered);
}

} // namespace vexal::math::vector

#endif
