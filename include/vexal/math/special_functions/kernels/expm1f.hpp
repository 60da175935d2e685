// e^x - 1 for a float x, in double, for the expm1f export.
//
// Below |x| = 1/2 a polynomial of degree 9 first, relative error below
// 2^-38.6, with a rounding test of its own: it decides all floats but one
// in 2^12.  For the rest, one of degree 12, x + x^2 d(x): relative error
// below 2^-51.5, its own 2^-55.2, the last addition and the roundings of
// x^2 d(x), which is at most 0.27 of the result.
//
// Above, x = k ln(2)/128 + r, k from the float x in float arithmetic,
// |r| <= ln(2)/256 (1 + 2^-8); 2^(k/128) = 2^(k >> 7) high, high from
// exp_core's table, and
//   e^x - 1 = (2^(k >> 7) high (1 + r) - 1) + 2^(k >> 7) high r^2 q(r).
// The second term is at most 0.0072 of the result (|r| e^x / |e^x - 1|
// from 1/2 on in magnitude), so that q needs three terms, its 2^-43.5
// shrinking to 5.1 units of the result.  Further errors, in units of the
// result, e^x / |e^x - 1| <= 2.54 for the first three: the table entry
// (2.54), the rounding of 1 + r (2.54), of the product with high (2.54,
// separate only), of the subtraction and the last addition (1 each).  The
// separate variant's r is x - k high - k low, exact but for 2^-53 of r;
// the fused variant's r is one multiply-add by ln(2)/128 rounded, k times
// 2^-62.2 off, up to 26.6 units at 88.7 and 8.1 at -17.5.  In all 14.8
// units (2^-49.1 relative) separate and 38.8 (2^-47.7) fused.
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

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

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
static_assert(float(tiny_limit) == tiny_limit && float(overflow_limit) == overflow_limit &&
              float(minus_one_limit) == minus_one_limit && float(small_limit) == small_limit);
// Units of the result: 2^-51.3 relative for the kernel and 2^-51 for the
// reference (measured 2^-51.4 and 2^-51.9) are below 8, doubled.
inline constexpr std::uint64_t rounding_bound = 16;
// The reduction: 38.8 units for the fused kernel and 4 for the reference
// (2^-51) are below 43, doubled and rounded up to a power of two.
inline constexpr std::uint64_t reduced_bound = 128;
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

// ln(2)/128 rounded to nearest, 2^-62.2 away: for the fused variant's
// reduction in one step, k ln(2)/128 then off by at most 2^-48.2.
inline constexpr double ln2_128 = exp_core_detail::ln2_128_high + exp_core_detail::ln2_128_low;
static_assert(ln2_128 == 0x1.62e42fefa39efp-8);

// k from the float x in float arithmetic, beside x's widening rather than
// after it: 128/ln(2) within 2^-24.5 and the product's rounding put
// 128 x / ln(2) off by at most 2^-9.8 for |x| < 88.8, so that the reduced
// argument stays within ln(2)/256 (1 + 2^-8), the polynomial's interval.
// 1.5 * 2^23 leaves the nearest integer to a float t, |t| < 2^22, in the
// sum's low bits.
inline constexpr float inv_ln2_128_float = float(exp_core_detail::inv_ln2_128);
inline constexpr float round_shift_float = 0x1.8p23f;

// exp_core's table entries less j << 45 in their bits.  The shifted float
// of the reduction holds k in its low bits, the constant having none below
// bit 22: moved up by 45, they are (k >> 7) << 52 plus j << 45, j = k & 127,
// so that an entry and that sum are 2^(k >> 7) 2^(j/128), with one shift
// and one addition.
inline constexpr auto scaled_table = [] {
    std::array<std::uint64_t, 128> t{};
    for (std::uint64_t j = 0; j < 128; ++j)
        t[j] = std::bit_cast<std::uint64_t>(exp_core_detail::exp2_table[j]) - (j << 45);
    return t;
}();

// For 1/2 <= |x| and -17.5 <= x < 88.72283935546875, within 2^-47.7 fused
// and 2^-49.1 separate (the comment at the top).
template <class M = separate> [[gnu::always_inline]] inline double reduced(float xf)
{
    namespace core = exp_core_detail;
    const float shifted = M::product_plus(xf, inv_ln2_128_float, round_shift_float);
    const std::uint64_t bits = std::bit_cast<std::uint32_t>(shifted);
    const double kd = double(shifted) - double(round_shift_float); // k, exactly
    const double x = xf;
    // Separate: x - k high is exact, the low part of ln(2)/128 below 2^-29.
    double r;
    if constexpr (std::is_same_v<M, fused>)
        r = M::minus_product(x, kd, ln2_128);
    else
        r = M::minus_product(M::minus_product(x, kd, core::ln2_128_high), kd, core::ln2_128_low);
    const double high = std::bit_cast<double>(scaled_table[bits & 127] + (bits << 45));
    const double r2 = r * r;
    const double q = M::plus_product(M::plus_product(C2, r, C3), r2, C4);
    // (high (1 + r) - 1) + (high r^2) q: 1 + r is ready before high.
    return M::plus_product(M::product_minus(high, 1 + r, 1.0), high * r2, q);
}

} // namespace expm1f_detail

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  Always
// inline: a call would cost a quarter of the evaluation.  M: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool expm1f(float xf, double& y)
{
    using namespace expm1f_detail;
    // The limits are floats: the tests on xf, so that the reduction widens
    // only its argument.  Quiet comparisons where a NaN passes: it raises
    // no flag.
    const float a = std::fabs(xf);
    if (__builtin_isless(a, float(small_limit))) [[likely]]
    {
        const double x = xf;
        if (a < float(tiny_limit)) [[unlikely]]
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
    if (__builtin_islessequal(xf, float(minus_one_limit)))
    {
        y = -1;
        return true;
    }
    if (__builtin_isless(xf, float(overflow_limit))) [[likely]]
    {
        y = reduced<M>(xf);
        return rounding_is_decided(y, reduced_bound);
    }
    if (__builtin_isgreaterequal(xf, float(overflow_limit)))
        y = std::numeric_limits<double>::infinity();
    else
        y = double(xf) + double(xf); // NaN, quieted as by the reference's arithmetic
    return true;
}

} // namespace vexal::math::detail::kernels

#endif
