// acosh(x) in double for a float x, for the acoshf export: ln(u) with
// u = x + sqrt(x^2 - 1) for x in (1, 2^26).  x^2 - 1 is exact below 2^24
// (x^2 holds 48 bits, the lowest at or above 2^-46, the sum below 2^50 of
// it), above it rounds by 2^-53; the root rounds by 2^-53, which moves the
// logarithm by at most 2^-53 of acosh(x) (s / ((x + s) acosh(x)) <= 1).
// The sum x + s rounds too, and near 1 that error would be large beside
// acosh(x) ~ sqrt(2(x - 1)): its exact rest c (x >= s, so the two-sum of
// the larger first is exact) comes back as ln(u + c) = ln(u) + c/u, the
// next term c^2/(2u^2) ~ 2^-106.  With hyperbolic_log's 2^-50 and the
// last addition, 10 2^-53 relative.  From 2^26 on the root is x within 2^-53 and
// the logarithm is that of 2x.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ACOSHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ACOSHF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/hyperbolic_log.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace acoshf_detail {

inline constexpr std::uint32_t one_bits = 0x3f800000u;
// x in (1, +infinity): bits from one_bits + 1 on, fewer than finite_span
// past it; below 1 (negative floats included) the difference wraps.
inline constexpr std::uint32_t finite_span = 0x7f800000u - (one_bits + 1);
// 2^26: from there on sqrt(x^2 - 1) rounds to x.
inline constexpr std::uint32_t large_bits = 0x4c800000u;

// Double ulps of y: the kernel's 10, the reference's about 4 (its log1p and
// logarithm forms round the argument without a correction); a margin above.
inline constexpr std::uint64_t rounding_bound = 16;

} // namespace acoshf_detail

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.
inline bool acoshf(float x, double& y)
{
    using namespace acoshf_detail;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    if (bits - (one_bits + 1) >= finite_span) [[unlikely]]
    {
        if (bits != one_bits) return false; // x < 1, infinity, NaN
        y = 0;
        return true;
    }
    const double xd = x;
    if (bits >= large_bits)
        y = hyperbolic_log_of_twice(bits);
    else
    {
        const double s = sqrt_rounded(xd * xd - 1);
        const double u = xd + s;
        const double c = s - (u - xd);
        y = hyperbolic_log(u) + c / u;
    }
    return rounding_is_decided(y, rounding_bound);
}

} // namespace vexal::math::detail::kernels

#endif
