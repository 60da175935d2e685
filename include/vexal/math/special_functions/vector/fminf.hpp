// fminf on lanes: y < x ? y : x through the instruction set's own minimum
// (minps, as the scalar form's minss) where neither is a NaN; where one
// is, the other argument as it is; see fmaxf.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP

#include <vexal/math/special_functions/vector/fmaxf.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats fminf(typename L::floats x, typename L::floats y)
{
    return unless_nan<L>(x, y, L::min_or_second);
}

} // namespace vexal::math::vector

#endif
