// ln(1 + x) for a float x, for the log1pf export, whose reference is the
// platform's double log1p of x rounded once to float.  For |x| >= 2^-29 the
// double 1 + x is exact (up to 2^53; beyond, its rounding moves the
// logarithm by less than 2^-53 of it), and log_short gives ln(1 + x) within
// 2^-47.5.  Below, x - x^2/2 within 2^-52: x^2 is exact, the next term is
// under 2^-58 of x, and for subnormal x the double is x itself.  The
// rounding test's bound is 46 units for the kernel and 1 for the platform's
// log1p, with room to spare; where it leaves the float in doubt, or
// x <= -1, the caller evaluates the reference.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LOG1PF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LOG1PF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/log_short.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace log1pf_detail {

// 2^-29, where 1 + x starts being exact; shifted left by one, so that the
// comparison of the shifted bits ignores the sign.
inline constexpr std::uint32_t series_limit_bits = 0x31000000u << 1;
// The bits of a positive, finite double, less one: +0 and the negative
// values wrap to the top.  1 + x is such a double, at least 2^-24 and below
// 2^128, exactly for x in (-1, +infinity).
inline constexpr std::uint64_t positive_finite_span = 0x7fefffffffffffffu;
inline constexpr std::uint64_t rounding_bound = 64;

} // namespace log1pf_detail

// True with y, whose float is the reference's, or false when the caller is
// to evaluate the reference.
inline bool log1pf(float x, double& y)
{
    using namespace log1pf_detail;
    const double xd = x;
    const double u = 1 + xd;
    if (std::bit_cast<std::uint64_t>(u) - 1 >= positive_finite_span) [[unlikely]]
    {
        // NaN and +infinity come back as from the platform's log1p, with
        // no error: 1 + x is x, a NaN quietened (y = xd would let the
        // compiler return a signalling NaN unchanged).  x <= -1 is the
        // caller's domain error or pole.
        y = u;
        return !(x <= -1);
    }
    if ((std::bit_cast<std::uint32_t>(x) << 1) < series_limit_bits) [[unlikely]]
        y = xd - xd * xd * 0.5;
    else
        y = log_short(u);
    return rounding_is_decided(y, rounding_bound);
}

} // namespace vexal::math::detail::kernels

#endif
