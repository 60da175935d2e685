// acoshf on lanes: the scalar kernel (kernels/acoshf.hpp) on every lane in
// double, its rounding test deciding the lane as there.  From 1.5 on every
// lane takes the logarithm of x + sqrt(x^2 - 1) as the scalar kernel does
// (vector/ln_above_one.hpp's ln_plus_root).  Where a lane lies in (1, 1.5),
// the vector takes the scalar kernel's branch there too, ln_above_one(u) +
// c/u, for all lanes, and keeps it in those.  1, the arguments below it,
// infinity and NaN, and the lanes the rounding test leaves in doubt go to
// the scalar export; the others report nothing.  Before any float operation
// the lanes the kernel does not take hold 2: no flag comes from a lane
// whose value is thrown away.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ACOSHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ACOSHF_HPP

#include <vexal/math/special_functions/kernels/acoshf.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/ln_above_one.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace acoshf_detail {

// The scalar kernel's branch below 1.5 on half the lanes, x widened:
// ln(u) + c/u, u = x + s.
template <class L> inline typename L::half_doubles below_one_and_half(typename L::half_doubles x)
{
    const typename L::half_doubles s = L::sqrt_half(x * x - 1);
    const typename L::half_doubles u = x + s;
    return ln_above_one<L>(u) + (s - (u - x)) / u;
}

} // namespace acoshf_detail

template <class L> inline typename L::floats acoshf(typename L::floats x, unary_scalar scalar)
{
    namespace c = vexal::math::detail::kernels::acoshf_detail;
    using words = typename L::words;
    const words bits = as_words<L>(x);
    const words taken = mask<L>(bits - (c::one_bits + 1) < c::finite_span);
    const words b = select<L>(taken, bits, words{} + benign_bits);
    halves<L> y = ln_plus_root<L>(b, mask<L>(b >= c::large_bits), -1.0f);
    const words near = mask<L>(b < c::sum_bits);
    if (any<L>(near)) [[unlikely]]
    {
        const halves<L> xd = widen<L>(as_floats<L>(b));
        const mask_halves<L> wide_near = widen_mask<L>(near);
        y.low = select<L>(wide_near.low, acoshf_detail::below_one_and_half<L>(xd.low), y.low);
        y.high = select<L>(wide_near.high, acoshf_detail::below_one_and_half<L>(xd.high), y.high);
    }
    const words rare = ~(taken & rounding_is_decided<L>(y, c::rounding_bound));
    return rare_lanes<L>(narrow<L>(y), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
