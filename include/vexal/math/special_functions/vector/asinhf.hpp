// asinhf on lanes: the scalar kernel (kernels/asinhf.hpp) on every lane in
// double, its rounding test deciding the lane as there.  From 0.5 on every
// lane takes the logarithm of |x| + sqrt(x^2 + 1) as the scalar kernel does
// (vector/ln_above_one.hpp's ln_plus_root), x's sign put on the result;
// where a lane lies in [2^-26, 0.5), the vector takes the scalar kernel's
// odd series too, for all lanes, and keeps it in those; below 2^-26 a
// normal x is its own result.  Zeros, subnormals, infinities and NaNs, and
// the lanes the rounding test leaves in doubt go to the scalar export; the
// others report nothing.  Before any float operation the lanes a branch
// does not take hold 32 (the logarithm) or 0.25 (the series): no flag comes
// from a lane whose value is thrown away.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ASINHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ASINHF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/asinhf.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/ln_above_one.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace asinhf_detail {

// 0.25f: the series' stand-in.
inline constexpr std::uint32_t quarter_bits = 0x3e800000u;

// The scalar kernel's x + x^3 Q(x^2), Q by powers of z = x^2 as there.
template <class L, class D> inline D odd_series(D x)
{
    using namespace vexal::math::detail::kernels::asinhf_detail;
    const D z = x * x;
    const D z2 = z * z;
    const D z4 = z2 * z2;
    const D z8 = z4 * z4;
    const D q01 = C0 + C1 * z;
    const D q23 = C2 + C3 * z;
    const D q45 = C4 + C5 * z;
    const D q67 = C6 + C7 * z;
    const D q89 = C8 + C9 * z;
    const D q03 = q01 + q23 * z2;
    const D q47 = q45 + q67 * z2;
    const D q = (q03 + q47 * z4) + q89 * z8;
    return x + (x * z) * q;
}

} // namespace asinhf_detail

template <class L> inline typename L::floats asinhf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    namespace c = d::kernels::asinhf_detail;
    using words = typename L::words;
    using wide = typename L::half_wide_words;
    const words bits = as_words<L>(x);
    const words magnitude = bits & ~d::float_layout::sign;
    const words normal =
        mask<L>(magnitude - d::smallest_normal_bits < d::infinity_bits - d::smallest_normal_bits);
    const words b =
        select<L>(normal & mask<L>(magnitude >= c::half_bits), magnitude, words{} + benign_bits);
    halves<L> y = ln_plus_root<L>(b, mask<L>(b >= c::far_bits), mask<L>(b >= c::large_bits), 1.0f);
    // x's sign on the logarithm, which is positive.
    const halves<L> sign = split<L>(typename L::doubles(
        __builtin_convertvector(bits & d::float_layout::sign, typename L::wide_words) << 32));
    y = {typename L::half_doubles(wide(y.low) | wide(sign.low)),
         typename L::half_doubles(wide(y.high) | wide(sign.high))};
    const words series = mask<L>(magnitude - c::tiny_bits < c::half_bits - c::tiny_bits);
    if (any<L>(series)) [[unlikely]]
    {
        const halves<L> xs =
            widen<L>(as_floats<L>(select<L>(series, bits, words{} + asinhf_detail::quarter_bits)));
        const mask_halves<L> wide_series = widen_mask<L>(series);
        y.low = select<L>(wide_series.low, asinhf_detail::odd_series<L>(xs.low), y.low);
        y.high = select<L>(wide_series.high, asinhf_detail::odd_series<L>(xs.high), y.high);
    }
    const words tiny = mask<L>(magnitude < c::tiny_bits);
    const words rare = ~(normal & (tiny | rounding_is_decided<L>(y, c::rounding_bound)));
    return rare_lanes<L>(select<L>(tiny, x, narrow<L>(y)), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
