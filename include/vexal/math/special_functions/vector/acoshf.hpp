// acoshf on lanes: the scalar kernel (kernels/acoshf.hpp) on every lane in
// double, its rounding test deciding the lane as there: the logarithm of
// x + sqrt(x^2 - 1) as the scalar kernel takes it (vector/ln_above_one.hpp's
// ln_plus_root, with ln_sum_nearest's table below 16).  1, the arguments
// below it, infinity and NaN, and the lanes the rounding test leaves in
// doubt go to the scalar export; the others report nothing.  Before any
// float operation the lanes the kernel does not take hold 32: no flag comes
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
    const words b = select<L>(taken, bits, words{} + benign_bits);
    const halves<L> y =
        ln_plus_root<L, true>(b, mask<L>(b >= c::far_bits), mask<L>(b >= c::large_bits), -1.0f);
    const words rare = ~(taken & rounding_is_decided<L>(y, c::rounding_bound));
    return rare_lanes<L>(narrow<L>(y), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
