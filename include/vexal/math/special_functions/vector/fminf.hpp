// fminf on lanes: y < x ? y : x through the instruction set's own minimum
// (minps, as the scalar form's minss) where neither is a NaN; where one
// is, the other argument as it is; see fmaxf.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_FMINF_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats fminf(typename L::floats x, typename L::floats y)
{
    // A NaN lane returns an argument untouched, as the scalar form's
    // unordered branch does: the instruction would flush a subnormal x.
    const typename L::floats ordered = select<L>(mask<L>(y != y), x, L::min_or_second(y, x));
    return select<L>(mask<L>(x != x), y, ordered);
}

} // namespace vexal::math::vector

#endif
