// fminf on lanes: y < x ? y : x through the instruction set's own minimum
// (minps, as the scalar form's minss), then y where x is a NaN; see fmaxf.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats fminf(typename L::floats x, typename L::floats y)
{
    return select<L>(mask<L>(x != x), y, L::min_or_second(y, x));
}

} // namespace vexal::math::vector

#endif
