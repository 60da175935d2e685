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

// pick(y, x) where neither lane is a NaN, else the other argument (fmaxf's
// and fminf's frame).  A NaN lane returns an argument untouched, as the
// scalar form's unordered branch does: the instruction would flush a
// subnormal x.  The instruction raises FE_INVALID on a quiet NaN, where the
// flag rule asks for none, so with a NaN in some lane its NaN operands are
// made +0; the NaN tests are quiet comparisons, which raise it on a
// signaling NaN only, as the rule asks.
template <class L, class Pick>
inline typename L::floats unless_nan(typename L::floats x, typename L::floats y, Pick pick)
{
    if (!any_unordered<L>(x, y)) [[likely]]
        return pick(y, x);
    const typename L::words x_nan = mask<L>(x != x), y_nan = mask<L>(y != y);
    const typename L::words nan = x_nan | y_nan;
    const typename L::floats picked =
        pick(as_floats<L>(as_words<L>(y) & ~nan), as_floats<L>(as_words<L>(x) & ~nan));
    return select<L>(x_nan, y, select<L>(y_nan, x, picked));
}

template <class L> inline typename L::floats fmaxf(typename L::floats x, typename L::floats y)
{
    return unless_nan<L>(x, y, L::max_or_second);
}

} // namespace vexal::math::vector

#endif
