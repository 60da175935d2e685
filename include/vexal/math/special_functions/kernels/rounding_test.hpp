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

// Below it a kernel's result takes the subnormal test rather than
// rounding_is_decided: FLT_MIN (1 + 2^-20), so that the results near
// FLT_MIN, whose report depends on their side of it, are tested for the
// side too.  Up to 2^-125 the floats are 2^-149 apart, as the subnormals.
inline constexpr double subnormal_test_below = 0x1.00001p-126;

// For |y| below subnormal_test_below: true when every double within
// relative_bound of y rounds to the float nearest to y and lies on y's side
// of FLT_MIN, so that the narrowing reports alike for them all.  In units of
// the least subnormal (2^-149), halfway_distance is how far |y| lies from
// the nearest halfway point between two floats; it is exact where it is
// small, where the bound is compared with it, the subtraction from 0.5 then
// being of a value in [0.25, 0.5].
inline bool subnormal_rounding_is_decided(double y, double relative_bound)
{
    constexpr double units_per_one = 0x1p149;
    constexpr double float_min_units = 0x1p23;
    const double units = std::fabs(y) * units_per_one;
    const double bound = units * relative_bound;
    const double halfway_distance = 0.5 - std::fabs(units - nearest_integer(units));
    return halfway_distance > bound && std::fabs(units - float_min_units) > bound;
}

} // namespace vexal::math::detail::kernels

#endif
