// copysignf on lanes: x's magnitude bits and y's sign bit, as the scalar
// form; nothing to report, no float operation.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_COPYSIGNF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_COPYSIGNF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats copysignf(typename L::floats x, typename L::floats y)
{
    constexpr std::uint32_t sign = vexal::math::detail::float_layout::sign;
    return as_floats<L>((as_words<L>(x) & ~sign) | (as_words<L>(y) & sign));
}

} // namespace vexal::math::vector

#endif
