// acosh(x) in double for a float x, for the acoshf export: ln(u) with
// u = x + s, s = sqrt(x^2 - 1).  x^2 - 1 is exact below 2^26 (x^2 holds 48
// bits, the lowest at or above 2^-46, the sum below 2^53 of it); the root
// rounds by 2^-53, which moves the logarithm by at most 2^-53 of acosh(x)
// (s / ((x + s) acosh(x)) <= 1).
// ln_sum_nearest takes its table entry, c = 1 + i/128 nearest to a float
// estimate of u that runs beside the root, so that only a few operations
// follow the root, and c = 1 next to 1, where r = ((x - 1) + s) rounds once
// and the result keeps the series' relative accuracy (acosh(x) ~
// sqrt(2(x - 1)) is small there): 2^-53 from the root, the logarithm's
// 2^-50, the last addition, 10 2^-53 relative.  From 16 on no root:
// ln(2x) from x's bits plus its rest in -1/x^2 (ln_twice_plus_rest), 6
// 2^-53; from 2^26 on the rest is below 2^-54 of the result, which is the
// logarithm of 2x alone.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ACOSHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ACOSHF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/ln_above_one.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace acoshf_detail {

inline constexpr std::uint32_t one_bits = 0x3f800000u;
// x in (1, +infinity): bits from one_bits + 1 on, fewer than finite_span
// past it; below 1 (negative floats included) the difference wraps.
inline constexpr std::uint32_t finite_span = infinity_bits - (one_bits + 1);
// 16: from there on ln(2x) and its rest in 1/x^2.
inline constexpr std::uint32_t far_bits = 0x41800000u;
// 2^26: from there on sqrt(x^2 - 1) rounds to x.
inline constexpr std::uint32_t large_bits = 0x4c800000u;

// Double ulps of y: the kernel's 10 or 7, the reference's about 4 (its log1p and
// logarithm forms round the argument without a correction); a margin above.
inline constexpr std::uint64_t rounding_bound = 16;

} // namespace acoshf_detail

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  M: the
// multiply-add (multiply_add.hpp); x^2 - 1 is exact either way.
template <class M = separate> [[gnu::always_inline]] inline bool acoshf(float x, double& y)
{
    using namespace acoshf_detail;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    if (bits - (one_bits + 1) >= finite_span) [[unlikely]]
    {
        if (bits != one_bits) return false; // x < 1, infinity, NaN
        y = 0;
        return true;
    }
    if (bits >= large_bits)
        y = ln_twice_centred<M>(bits);
    else if (bits >= far_bits)
        y = ln_twice_plus_rest<M>(bits, x, -1);
    else
    {
        const double xd = x;
        y = ln_sum_nearest<M>(xd, sqrt_rounded(M::product_minus(xd, xd, 1)),
                              estimate_of_sum(x, -1.0f));
    }
    return rounding_is_decided(y, rounding_bound);
}

} // namespace vexal::math::detail::kernels

#endif
