// ln|Gamma(z)| for a float z, in double, for the lgammaf export.
//
// Positive z from 2^-4 to 128, the common case: eleven binades cut in 16
// intervals each, a degree-8 polynomial per interval in t = z - c, c its
// centre (exact, so is t); on the four intervals next to the zeros z = 1 and
// z = 2, c is the zero itself and the constant term 0, which keeps the
// relative accuracy however near z is to the zero (z = 1 and z = 2 give 0
// exactly, as in the reference).  From 128 on, Stirling's series:
//   (z - 1/2) ln z - z + ln(2 pi)/2 + 1/(12 z) - 1/(360 z^3) + ... ,
// the correction's two terms as 1/(12 z (1 + 1/(30 z^2))), the difference
// below 2^-54 of the result.  Below 2^-4, -ln z + z q(z) with z q(z) =
// ln Gamma(1 + z); for |z| < 2^-26 the reference takes ln|1/z - euler|,
// which differs from it by less than z^2, a thirtieth of a unit of the
// result there.
// Relative error below 2^-49 for all of these (2^-49.4 measured against
// MPFR, next to z = 1): the table's polynomials (2^-52.6, but 2^-49.6 and
// 2^-50.2 on the intervals starting at the zeros 1 and 2, where the
// constant term 0 costs a degree of freedom), z q(z)'s 2^-49.6 against a
// result at least 40 times larger, the logarithm's 2^-51, a few roundings,
// and a cancellation by 1.3 at most in Stirling's (z - 1/2) ln z - z.  With
// as much again for the reference, the rounding test's bound is 64 units
// of the result, twice the sum.
//
// Negative z: |Gamma(z)| = pi / (|Gamma(-z)| |z sin(pi z)|), as in the
// reference, with -z's value from the positive evaluation above, sin(pi z)
// from sin_pi (relative error 2^-50) after an exact reduction to |r| <= 1/2,
// and the logarithm.
// Next to the negative zeros of ln|Gamma| the result is a small difference
// of larger terms in both evaluations, so the bound there is absolute: the
// kernel's error is below 2^-49 S, S = |ln Gamma(-z)| + |ln|z sin(pi z)|| +
// 2 (2^-49 of the first term, the logarithm's 2^-51 of the second, the
// sine's 2^-50 absolute, at most 2^-51 S, and a few roundings), and the
// rounding test takes 2^-47 S, four times it, which covers the reference's
// error too.  Where that reaches 2^26 units of the result, or the result is
// near the float subnormal range, the input goes to the reference (a few
// inputs around each zero down to z = -10).
//
// By the reference's own rules: 0 and the negative integers are poles,
// so is every float at or below -2^23 and -infinity, and the reference
// reports them; NaN stays NaN; +infinity, and results from 2^128 (1 -
// 2^-21) to 2^128 (1 + 2^-20), where the narrowing's overflow report and
// rounding meet, go to the reference; results beyond overflow in the
// narrowing.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LGAMMAF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LGAMMAF_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/lgammaf_table.hpp>
#include <vexal/math/special_functions/kernels/ln_accurate.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/kernels/sin_pi.hpp>

namespace vexal::math::detail::kernels {

namespace lgammaf_detail {

// Stirling's series from 128 on.
inline constexpr double stirling_limit = 128.0;
// 2^-26, the reference's root epsilon: below it in magnitude
// ln|1/z - euler|, and from -2^-26 down the reflection.
inline constexpr double tiny_limit = 0x1p-26;
// 2^-23: every float at or below -2^23 is an integer, a pole.
inline constexpr double pole_limit = -0x1p23;
// Results from 2^128 (1 - 2^-21) to 2^128 (1 + 2^-20) go to the reference;
// above, they overflow in the narrowing as the reference's do.
inline constexpr double overflow_low = 0x1.fffffp127;
inline constexpr double overflow_high = 0x1.00001p128;
// Below 2^-120 a result is too near the float subnormals for the test.
inline constexpr double normal_limit = 0x1p-120;
// Units of the result, positive z (see above).
inline constexpr std::uint64_t positive_bound = 64;
// 2^5: the negative side's absolute bound 2^-47 S in units of a result in
// [2^e, 2^(e+1)) is S 2^(5 - e); rounding_is_decided wants it below 2^27.
inline constexpr double negative_bound_scale = 0x1p5;
inline constexpr double negative_bound_limit = 0x1p26;
inline constexpr double half_ln_2pi = 0x1.d67f1c864beb5p-1;
inline constexpr double ln_pi = 0x1.250d048e7a1bdp0;

// ln Gamma(z) for z >= 128 (finite), the correction as S1 z / (z^2 + K),
// whose division starts at once and ends before the logarithm does.  ln z =
// high + low + ln(1 + r) from ln_accurate's reduction (ln_accurate_reduce), taken
// apart here so that (z - 1/2) multiplies each piece as soon as it is ready
// instead of waiting for the whole logarithm: ln(1 + r) = r + r^2 (-1/2 +
// L3 r) + r^4 ((L4 + L5 r) + L6 r^2), the pieces after the first below
// 2^-7 of the result.
inline double stirling(double z)
{
    const double corr = (S1 * z) / (z * z + K);
    const auto [high, low, r] = ln_accurate_reduce(z);
    const double zh = z - 0.5;
    const double lead = zh * high - z;
    const double constant = zh * low + (half_ln_2pi + corr);
    const double zr = zh * r;
    const double zr2 = zr * r;
    const double r2 = r * r;
    const double zr4 = zr2 * r2;
    const double head = -0.5 + r * L3;
    const double tail = (L4 + r * L5) + r2 * L6;
    return ((lead + zr) + (zr2 * head + constant)) + zr4 * tail;
}

// ln Gamma(z) for 0 < |z| < 2^-4, as -ln|z| + ln Gamma(1 + z) with the
// table's entry at c = 1 (relative error 2^-49.6 on (0, 1/16]).
inline double near_zero(double z, double magnitude)
{
    const double* q = table[unit_entry].p;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double s = ((q[1] + q[2] * z) + z2 * (q[3] + q[4] * z)) +
                     z4 * ((q[5] + q[6] * z) + z2 * (q[7] + q[8] * z));
    return z * s - ln_accurate(magnitude);
}

// ln Gamma(x) for 2^-26 <= x < 2^23.
inline double positive(double x)
{
    const std::uint64_t index = (std::bit_cast<std::uint64_t>(x) >> 48) - table_first;
    if (index < table_size) return from_table(x, index);
    if (x >= stirling_limit) return stirling(x);
    return near_zero(x, x);
}

// Sixteen bytes, returned in two registers.
struct result
{
    double y;
    bool decided; // y and sign are the reference's (after the narrowing)
    int sign;
};

// Positive z below 2^-4, every negative z, and NaN: out of line, so that
// the common path keeps no frame for this one's registers.  The poles are
// left to the reference, which reports them.
[[gnu::noinline]] inline result small_or_negative(double z)
{
    const double magnitude = std::fabs(z);
    if (__builtin_isgreater(z, -tiny_limit) && magnitude < 0x1p-4)
    {
        if (z == 0) [[unlikely]]
            return {z, false, 1};
        const double y = near_zero(z, magnitude);
        return {y, rounding_is_decided(y, positive_bound), z < 0 ? -1 : 1};
    }
    if (z != z) [[unlikely]]
        return {z, true, 1};
    // Here z <= -2^-26.
    if (z <= pole_limit) [[unlikely]]
        return {z, false, 1};
    const double x = -z;
    const double shifted = x + round_shift;
    const double n = shifted - round_shift;
    const double r = x - n; // exact, |r| <= 1/2
    if (r == 0) [[unlikely]]
        return {z, false, 1};
    // Gamma(z) < 0 where the integer part of x is even.
    const std::uint64_t n_bits = std::bit_cast<std::uint64_t>(shifted);
    const int sign = ((n_bits - (r < 0 ? 1 : 0)) & 1) == 0 ? -1 : 1;
    const double l1 = positive(x);
    const double l2 = ln_accurate(x * std::fabs(sin_pi(r)));
    const double y = (ln_pi - l1) - l2;
    const double size = std::fabs(y);
    if (size < normal_limit) [[unlikely]]
        return {y, false, sign};
    // 2^-e for y in [2^e, 2^(e+1)), from the exponent field.
    const std::uint64_t exponent = std::bit_cast<std::uint64_t>(size) >> 52;
    const double inverse_scale = std::bit_cast<double>((2046 - exponent) << 52);
    const double bound = (std::fabs(l1) + std::fabs(l2) + 2) * inverse_scale * negative_bound_scale;
    if (bound >= negative_bound_limit) [[unlikely]]
        return {y, false, sign};
    return {y, rounding_is_decided(y, static_cast<std::uint64_t>(bound) + 1), sign};
}

} // namespace lgammaf_detail

// True with y and the sign of Gamma, whose narrowing to float gives the
// reference's float and errno, or false when the caller is to evaluate the
// reference.  The table and Stirling's series inline, the rest out of line.
inline bool lgammaf(float x, double& y, int& sign)
{
    using namespace lgammaf_detail;
    const double z = x;
    const std::uint64_t index = (std::bit_cast<std::uint64_t>(z) >> 48) - table_first;
    if (index < table_size) [[likely]]
    {
        y = from_table(z, index);
        sign = 1;
        return rounding_is_decided(y, positive_bound);
    }
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isgreaterequal(z, stirling_limit))
    {
        if (z == std::numeric_limits<double>::infinity()) [[unlikely]]
            return false;
        y = stirling(z);
        sign = 1;
        if (y >= overflow_low) [[unlikely]]
            return y > overflow_high;
        return rounding_is_decided(y, positive_bound);
    }
    const result r = small_or_negative(z);
    y = r.y;
    sign = r.sign;
    return r.decided;
}

} // namespace vexal::math::detail::kernels

#endif
