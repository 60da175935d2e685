// sin(pi d) on double lanes, |d| <= 1/2: the scalar kernel's polynomial
// (kernels/sin_pi.hpp), its operations in its order, so each lane is the
// scalar sin_pi's double, for the reflections of the gamma lane bodies.
// Through references, as lanes.hpp's gather: double lanes by value would
// change the calling convention between sets.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_SIN_PI_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_SIN_PI_HPP

#include <vexal/math/special_functions/kernels/sin_pi.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L>
[[gnu::always_inline]] inline void sin_pi(const typename L::doubles& d, typename L::doubles& r)
{
    using namespace vexal::math::detail::kernels::sin_pi_detail;
    const typename L::doubles d2 = d * d;
    const typename L::doubles d4 = d2 * d2;
    const typename L::doubles d8 = d4 * d4;
    const typename L::doubles b0 = (s0 + s1 * d2) + (s2 + s3 * d2) * d4;
    const typename L::doubles b1 = (s4 + s5 * d2) + (s6 + s7 * d2) * d4;
    r = d * (b0 + b1 * d8);
}

} // namespace vexal::math::vector

#endif
