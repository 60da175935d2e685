// atanh(x) for a float x, for the atanhf export, whose reference is
// atanh_imp in double.  For 2^-13 <= |x| < 1, 1 + x and 1 - x are exact
// and atanh(x) = (ln(1 + x) - ln(1 - x)) / 2: the two logarithms have
// opposite signs, so the difference keeps log_short's 2^-47.5 and adds one
// rounding, 47 units of the result; the rounding test's bound adds 4 for
// the reference's own (two logarithms, a quotient or a difference) and room
// to spare.  Below 2^-13 the kernel does the reference's own arithmetic: x,
// or its two-term series.  Elsewhere (|x| >= 1, NaN) and where the rounding
// is in doubt, the caller evaluates the reference.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ATANHF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ATANHF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/log_short.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace atanhf_detail {

// The reference's thresholds: 2^-13, the fourth root of the double epsilon,
// where its series ends, and 2^-26, its square root, below which it returns x.
inline constexpr std::uint64_t series_limit_bits = 0x3f20000000000000u;
inline constexpr double identity_limit = 0x1p-26;
inline constexpr std::uint64_t one_bits = 0x3ff0000000000000u;
inline constexpr std::uint64_t sign_bit = 0x8000000000000000u;
inline constexpr std::uint64_t rounding_bound = 64;

} // namespace atanhf_detail

// For x a float widened to double: true with y, whose narrowing is the
// reference's, or false when the caller is to evaluate the reference.
inline bool atanhf(double x, double& y)
{
    using namespace atanhf_detail;
    const std::uint64_t abs_bits = std::bit_cast<std::uint64_t>(x) & ~sign_bit;
    // 2^-13 <= |x| < 1, one comparison.
    if (abs_bits - series_limit_bits < one_bits - series_limit_bits) [[likely]]
    {
        y = 0.5 * (log_short(1 + x) - log_short(1 - x));
        return rounding_is_decided(y, rounding_bound);
    }
    if (abs_bits < series_limit_bits)
    {
        y = std::bit_cast<double>(abs_bits) < identity_limit ? x : ((x * x) * x) / 3 + x;
        return true;
    }
    return false; // |x| >= 1, NaN
}

} // namespace vexal::math::detail::kernels

#endif
