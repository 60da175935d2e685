// The rounding test of the float kernels.  A kernel evaluates its function
// in double, without the platform's mathematical library, to within a proven
// bound of the exact value.  Rounded to nearest, that double gives the
// correctly rounded float unless a halfway point between two floats lies
// within the bound; the reference evaluation gives the correctly rounded
// float too, except on a few inputs whose exact values lie that close to a
// halfway point by their nature.  So where the test passes, the kernel's
// float is the reference's; where it fails, the kernel hands the input to the
// reference evaluation.  The exhaustive proof (tools/kernel-proof) checks
// that argument on every float input.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ROUNDING_TEST_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ROUNDING_TEST_HPP

#include <bit>
#include <cmath>
#include <cstdint>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>

namespace vexal::math::detail::kernels {

// A double carries 29 significand bits below a float's; the halfway points
// between two floats of its binade are the doubles whose 29 low bits are
// 1 followed by zeros.
inline constexpr int float_tail_bits = 52 - 23;
inline constexpr std::uint64_t float_tail_mask = (std::uint64_t(1) << float_tail_bits) - 1;
inline constexpr std::uint64_t float_halfway_tail = std::uint64_t(1) << (float_tail_bits - 1);

// True when no halfway point between two floats lies within `bound` units in
// the last place of y, so that every double within the bound rounds to the
// float nearest to y.  For y whose float is normal and finite, and bounds
// below 2^27: just above a power of two the halfway point below is about
// 2^27 units away, not the 2^28 the test assumes, still beyond the bound.
constexpr bool rounding_is_decided(double y, std::uint64_t bound)
{
    const std::uint64_t tail = std::bit_cast<std::uint64_t>(y) & float_tail_mask;
    return ((tail - float_halfway_tail + bound) & float_tail_mask) > 2 * bound;
}

// A double whose narrowing to float reports an underflow and returns +0, as
// the narrowing of the reference's own result does where that is too small
// for a float: what a kernel returns there.
inline constexpr double underflowing = 0x1p-200;

// For |y| below the smallest normal float: how far |y|, in units of the
// least subnormal (2^-149), lies from the nearest halfway point between two
// subnormal floats, in those units.  Exact when it is small, where a
// kernel's bound is compared with it: the subtraction from 0.5 is then of a
// value in [0.25, 0.5].
inline double subnormal_halfway_distance(double y)
{
    const double units = std::fabs(y) * 0x1p149;
    return 0.5 - std::fabs(units - nearest_integer(units));
}

} // namespace vexal::math::detail::kernels

#endif
