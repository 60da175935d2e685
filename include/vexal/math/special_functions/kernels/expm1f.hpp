// e^x - 1 for a float x, in double, for the expm1f export.
//
// Below |x| = 1/2 a polynomial of degree 9 first, relative error below
// 2^-38.6, with a rounding test of its own: it decides all floats but one
// in 2^12.  For the rest, one of degree 12, x + x^2 d(x): relative error
// below 2^-51.5, its own 2^-55.2, the last addition and the roundings of
// x^2 d(x), which is at most 0.27 of the result.
//
// Above, x = k ln(2)/128 + r; 2^(k/128) = 2^(k >> 7) high e^tail, high
// from exp_core's table and tail = ln(2^(j/128) / high), |tail| < 2^-53,
// from this one, so that
//   e^x - 1 = (2^(k >> 7) high - 1) + 2^(k >> 7) high (e^r - 1)
// with r = x - k ln(2)/128 + tail, |r| <= ln(2)/256: the tail rides along
// in the reduction for free.  The first term is at least 0.39 in
// magnitude, the second at most 0.01 of the result: relative error below
// 2^-51.3, the first difference (exact but for k < -128) and the two last
// additions, 2^-53 of the result each, and the rest shrunk by 0.01.
// Measured against MPFR on every float x: 2^-52.1 and 2^-51.4.
//
// The rest is by the reference's own rules: below 2^-25, e^x - 1 rounds to
// x (the narrowing makes a subnormal x an ERANGE); from 88.72283935546875
// on (ln(2^128) = 88.722839058) it is an overflow, by the narrowing of
// +infinity here; at or below -17.5 (e^x < 2^-25) it rounds to -1 without
// errno, the platform's exp not reporting its subnormal results.  NaN stays
// NaN.  When the rounding test leaves the float in doubt, the caller
// evaluates the reference.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_EXPM1F_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_EXPM1F_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vexal/math/special_functions/kernels/exp_core.hpp>
#include <vexal/math/special_functions/kernels/expm1f_tables.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace expm1f_detail {

// 2^-25: below, x^2/2 is under half of x's distance to a halfway point.
inline constexpr double tiny_limit = 0x1p-25;
// 0x42b17218, the least float whose e^x - 1 exceeds 2^128.
inline constexpr double overflow_limit = 0x1.62e43p6;
// 0xc18c0000: e^-17.5 < 2^-25, half a unit of the floats below 1.
inline constexpr double minus_one_limit = -17.5;
// |x| below 1/2: the polynomial of small arguments.
inline constexpr double small_limit = 0.5;
// Units of the result: 2^-51.3 relative for the kernel and 2^-51 for the
// reference (measured 2^-51.4 and 2^-51.9) are below 8, doubled.
inline constexpr std::uint64_t rounding_bound = 16;
// The first try's 2^-38.6 are 2^14.4 units; doubled, and rounded up to a
// power of two.
inline constexpr std::uint64_t first_try_bound = std::uint64_t(1) << 16;

// For |x| < 1/2, within 2^-38.6:
// ((E2 + x E3) + x^2 (E4 + x E5)) + x^4 ((E6 + x E7) + x^2 (E8 + x E9)).
template <class M = separate> [[gnu::always_inline]] inline double small_first_try(double x)
{
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double e = M::plus_product(
        M::plus_product(M::plus_product(E2, x, E3), x2, M::plus_product(E4, x, E5)), x4,
        M::plus_product(M::plus_product(E6, x, E7), x2, M::plus_product(E8, x, E9)));
    return M::plus_product(x, x2, e);
}

// For |x| < 1/2, within 2^-51.5: x + x^2 d, d by the same scheme, with
// x^8 ((D10 + x D11) + x^2 D12) added last.
template <class M = separate> [[gnu::always_inline]] inline double small(double x)
{
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double x8 = x4 * x4;
    const double low = M::plus_product(M::plus_product(D2, x, D3), x2, M::plus_product(D4, x, D5));
    const double middle =
        M::plus_product(M::plus_product(D6, x, D7), x2, M::plus_product(D8, x, D9));
    const double high = M::plus_product(M::plus_product(D10, x, D11), x2, D12);
    const double d = M::plus_product(M::plus_product(low, x4, middle), x8, high);
    return M::plus_product(x, x2, d);
}

// For 1/2 <= |x| and -17.5 < x < 88.72283935546875, within 2^-51.3.
template <class M = separate> [[gnu::always_inline]] inline double reduced(double x)
{
    namespace core = exp_core_detail;
    const auto [k, kd] = core::reduce(x);
    // x - k high is exact; the low part of ln(2)/128 and the tail are below
    // 2^-29 together.
    const double r = M::minus_product(x, kd, core::ln2_128_high) +
                     M::minus_product(exp2_tail[k & 127], kd, core::ln2_128_low);
    const double high = core::scaled_entry(k); // 2^(k >> 7) high
    const double r2 = r * r;
    const double q = M::plus_product(M::plus_product(C2, r, C3), r2, M::plus_product(C4, r, C5));
    // ((high - 1) + high r) + (high r^2) q
    return M::plus_product(M::plus_product(high - 1, high, r), high * r2, q);
}

} // namespace expm1f_detail

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  Always
// inline: a call would cost a quarter of the evaluation.  M: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool expm1f(float xf, double& y)
{
    using namespace expm1f_detail;
    const double x = xf;
    const double a = std::fabs(x);
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isless(a, small_limit)) [[likely]]
    {
        if (a < tiny_limit) [[unlikely]]
        {
            y = x;
            return true;
        }
        y = small_first_try<M>(x);
        if (rounding_is_decided(y, first_try_bound)) [[likely]]
            return true;
        y = small<M>(x);
        return rounding_is_decided(y, rounding_bound);
    }
    if (__builtin_islessequal(x, minus_one_limit))
    {
        y = -1;
        return true;
    }
    if (__builtin_isless(x, overflow_limit)) [[likely]]
    {
        y = reduced<M>(x);
        return rounding_is_decided(y, rounding_bound);
    }
    if (__builtin_isgreaterequal(x, overflow_limit))
        y = std::numeric_limits<double>::infinity();
    else
        y = x + x; // NaN, quieted as by the reference's arithmetic
    return true;
}

} // namespace vexal::math::detail::kernels

#endif
