// fmaxf on lanes: the scalar form's choice, y > x ? y : x through the
// instruction set's own maximum (maxps returns its second operand on a tie,
// and a subnormal operand as zero under denormals-are-zero, as the scalar
// form's maxss does), then y where x is a NaN.  The result is always an
// argument (or its flushed zero), nothing reports.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMAXF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMAXF_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats fmaxf(typename L::floats x, typename L::floats y)
{
    return select<L>(mask<L>(x != x), y, L::max_or_second(y, x));
}

} // namespace vexal::math::vector

#endif
