// acoshf on lanes: every lane in (1, +infinity) takes the logarithm of
// x + sqrt(x^2 - 1) of vector/ln_above_one.hpp, one path for all of them,
// and that header's rounding test decides the lane.  1, the arguments
// below it, infinity and NaN, and the lanes the rounding test leaves in
// doubt go to the scalar export; the others report nothing.  Before any
// float operation the lanes the kernel does not take hold 2: no flag comes
// from a lane whose value is thrown away.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ACOSHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ACOSHF_HPP

#include <vexal/math/special_functions/kernels/acoshf.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/ln_above_one.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats acoshf(typename L::floats x, unary_scalar scalar)
{
    namespace c = vexal::math::detail::kernels::acoshf_detail;
    using words = typename L::words;
    const words bits = as_words<L>(x);
    const words taken = mask<L>(bits - (c::one_bits + 1) < c::finite_span);
    const halves<L> xd =
        widen<L>(as_floats<L>(select<L>(taken, bits, words{} + ln_above_one_lanes::benign_bits)));
    const halves<L> y = {ln_plus_root<L>(xd.low, -1), ln_plus_root<L>(xd.high, -1)};
    const words rare = ~(taken & rounding_is_decided<L>(y, ln_above_one_lanes::rounding_bound));
    return rare_lanes<L>(narrow<L>(y), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
