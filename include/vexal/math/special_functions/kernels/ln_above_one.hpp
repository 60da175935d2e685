// The logarithms of the asinhf and acoshf kernels, in double, with short
// dependency chains: ln(x + s) from a float estimate of x + s whose bits
// give the table entry before s is known (ln_sum_nearest, ln_sum_centred),
// ln(2|x|) straight from a float's bits (ln_twice_centred), and ln(|x| +
// sqrt(x^2 +- 1)) far from 0 as ln(2|x|) plus a short rest in 1/x^2
// (ln_twice_plus_rest).  Each writes its argument as 2^e c (1 + r) and sums
// (e ln2 + ln(c)) + r + r^2 P(r), P of plus_ln1p_signed.  Measured against
// MPFR in tests/core/kernels.
// One of the float kernels' logarithms; ln_family.hpp lists them all.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_ABOVE_ONE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_ABOVE_ONE_HPP

#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/ln_above_one_tables.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>

namespace vexal::math::detail::kernels {

namespace ln_above_one_detail {

// A double's exponent bias.
inline constexpr int exponent_bias = 1023;
// A float's exponent bias.
inline constexpr int float_exponent_bias = exponent_of_one;

// A float's top 7 fraction bits index the centred table; the 16 below,
// less half their range, are the distance to the centre in float units.
inline constexpr int centre_shift = 16;
inline constexpr std::uint32_t centre_index_mask = 0x7fu;
inline constexpr std::uint32_t centre_low_mask = 0xffffu;
inline constexpr std::int32_t centre_offset = 0x8000;
// A float's exponent and top 7 fraction bits, with the half step below
// them: the centre of its interval.
inline constexpr std::uint32_t centre_high_mask = 0xffff0000u;
inline constexpr std::uint32_t centre_half_step = 0x8000u;

} // namespace ln_above_one_detail

// sign (hi + ln(1 + r)) for |r| <= 2^-7.8, sign = +1 or -1 given by its
// entry of signed_term, from sign hi and sign r: ln(1 + r) - r = r^2 (-1/2
// + D3 r) + r^4 ((D4 + D5 r) + D6 r^2), by powers of r, the r^4 term added
// last, so that the rest does not wait for it.  Each term of the sum is
// that of the unsigned one times sign, exactly (rounding to nearest is
// symmetric), so the result is too, with no operation after the sum: the
// sign costs the chain nothing (and so it does fused: fma rounds
// symmetrically too).  Every reduction of this header ends here.  M, here
// and below: the multiply-add (multiply_add.hpp).
template <class M = separate>
[[gnu::always_inline]] inline double plus_ln1p_signed(
    double signed_hi, double signed_r,
    const ln_above_one_detail::signed_terms& sign = ln_above_one_detail::signed_term[0])
{
    using namespace ln_above_one_detail;
    const double r = signed_r;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double a = M::plus_product(sign.minus_half, D3, r);
    const double b = M::plus_product(M::plus_product(sign.d4, D5, r), sign.d6, r2);
    // ((signed_hi + r) + r2 a) + r4 b
    return M::plus_product(M::plus_product(signed_hi + r, r2, a), r4, b);
}

#ifdef __SSE2__
// The estimate below stays in lane 0 of the register it is made in, so that
// its bits and its centre come off it there, with no moves between.
using sum_estimate = __m128;
#else
using sum_estimate = float;
#endif

// A float estimate of x + sqrt(x^2 + one), one = +1 or -1, within 2^-11.4
// of it for x^2 + one >= 1.25, for ln_sum_centred: x^2 + one rounds
// by 2.8 2^-24 of it, the approximate reciprocal root by 1.5 2^-12 (the
// processor's documented bound), the product and the sum by 2^-24 each.
// Below, for one = -1 and x in (1, 1.5), within 2^-10.7 for ln_sum_nearest:
// x^2 rounds by at most 2^-24 there, which moves the root of x^2 - 1 >=
// 2^-22 by 2^-14 at most, beside 1.5 2^-12 of s <= 0.43 (x + s).
// It runs beside the double root instead of after it.  rsqrtss's bits
// differ between processor makers: scripts/rsqrt-bound-proof.sh proves
// acoshf and asinhf on every input with its result replaced by the exact
// root moved to either end of that bound (VEXAL_PROOF_RSQRT_AT_BOUND = -1
// or +1, a proof build only).
[[gnu::always_inline]] inline sum_estimate estimate_of_sum(float x, float one)
{
#ifdef __SSE2__
    const __m128 xv = _mm_set1_ps(x);
    const __m128 v = _mm_add_ss(_mm_mul_ss(xv, xv), _mm_set_ss(one));
#ifdef VEXAL_PROOF_RSQRT_AT_BOUND
    const double root = 1.0 / __builtin_sqrt(static_cast<double>(_mm_cvtss_f32(v)));
    const __m128 r =
        _mm_set_ss(static_cast<float>(root * (1 + VEXAL_PROOF_RSQRT_AT_BOUND * 1.5 * 0x1p-12)));
#else
    const __m128 r = _mm_rsqrt_ss(v);
#endif
    return _mm_add_ss(xv, _mm_mul_ss(v, r));
#else
    const double xd = x;
    return static_cast<float>(xd + sqrt_rounded(xd * xd + one));
#endif
}

// The same estimate as a float.
[[gnu::always_inline]] inline float estimate_sum(float x, float one)
{
#ifdef __SSE2__
    return _mm_cvtss_f32(estimate_of_sum(x, one));
#else
    return estimate_of_sum(x, one);
#endif
}

// ln(2|x|) with x's sign, for a float |x| >= 1 given by its bits, straight
// from them: |x| = 2^e c (1 + r) with c the centre of x's table interval,
// r = k 2^-23 / c for the exact integer k = low bits - 2^15 (|r| <= 2^-8),
// k's sign flipped with x's.  Absolute error: e ln2 + ln(c) and the three
// last sums round by 2^-53 of about the result each, r by 2^-53 of 2^-8;
// with the polynomial's 2^-62.6, below 5 2^-53 of the result, which is at
// least ln(2).
template <class M = separate>
[[gnu::always_inline]] inline double ln_twice_centred(std::uint32_t x_bits)
{
    using namespace ln_above_one_detail;
    const std::uint32_t i = (x_bits >> centre_shift) & centre_index_mask;
    // 0 or -1 with x's sign: k = low - 2^15, or 2^15 - low = ~low + 2^15 + 1.
    const std::int32_t m = static_cast<std::int32_t>(x_bits) >> 31;
    const auto low = static_cast<std::int32_t>(x_bits & centre_low_mask);
    const std::int32_t k = (low ^ m) + ((m & (2 * centre_offset + 1)) - centre_offset);
    const double r = static_cast<double>(k) * centre.scaled_inv_c[i];
    const int e = static_cast<int>(biased_exponent(x_bits)) - float_exponent_bias + 1;
    const signed_terms& sign = signed_term[x_bits >> 31];
    return plus_ln1p_signed<M>(
        M::product_plus(static_cast<double>(e), ln2, centre.log_c[i]) * sign.one, r, sign);
}

// ln(|x| + sqrt(x^2 + one)) with x's sign, one = +1 or -1, for a float x
// with |x| >= 16 given by its bits and as a double: ln_twice_centred(x) +
// g(t), t = one/x^2 (R1 .. R5: x^2 is exact, t rounds once), x's sign put
// on g by the signed terms' one.  No root: the division runs beside the
// logarithm of the bits, and the divider takes it faster.  Error:
// ln_twice_centred's 5 2^-53 of the result, g's fit 2^-58.4 absolute, the
// roundings of t and of g's terms 2^-51 of |g| <= 2^-9.9, the last
// addition: below 6 2^-53 of the result, which is at least ln(32).
template <class M = separate>
[[gnu::always_inline]] inline double ln_twice_plus_rest(std::uint32_t x_bits, double x, double one)
{
    using namespace ln_above_one_detail;
    const double t = one / (x * x);
    const double t2 = t * t;
    const double p = M::plus_product(M::plus_product(R1, R2, t), t2,
                                     M::plus_product(M::plus_product(R3, R4, t), R5, t2));
    return M::plus_product(ln_twice_centred<M>(x_bits), t * signed_term[x_bits >> 31].one, p);
}

// ln(x + s) for 1.6 <= x + s < 2^27 with s >= 0, given a float estimate of
// x + s within 2^-11.2 of it: the estimate's centre c (to within 2^-8 of
// it, so within 2^-7.8 of x + s) and table entry come off its bits, ahead
// of s, and then r = ((x - c) + s) / c: x - c is exact (x and c < 2^28 are
// multiples of x's float unit, their difference below 2^28 of it), the sum
// rounds by 2^-53 of |r| c, and the entry's 2^-23/c times the power of two
// 2^(23 - e) gives 1/c within 2^-53.  The logarithm's error is
// ln_twice_centred's, the rounding of r adding 2^-60.
template <class M = separate>
[[gnu::always_inline]] inline double ln_sum_centred(double x, double s, sum_estimate estimate)
{
    using namespace ln_above_one_detail;
#ifdef __SSE2__
    const auto bits = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_castps_si128(estimate)));
    const __m128 high = _mm_and_ps(estimate, _mm_set_ss(std::bit_cast<float>(centre_high_mask)));
    const double c =
        _mm_cvtss_f32(_mm_or_ps(high, _mm_set_ss(std::bit_cast<float>(centre_half_step))));
#else
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(estimate);
    const double c = std::bit_cast<float>((bits & centre_high_mask) | centre_half_step);
#endif
    const std::uint32_t i = (bits >> centre_shift) & centre_index_mask;
    const std::uint32_t e = bits >> 23; // biased
    // 2^(23 - e + 127) as a double's bits.
    const double scale = std::bit_cast<double>(
        static_cast<std::uint64_t>(exponent_bias + 23 + float_exponent_bias - e) << 52);
    const double r = ((x - c) + s) * (centre.scaled_inv_c[i] * scale);
    const double hi = M::product_plus(
        static_cast<double>(static_cast<int>(e) - float_exponent_bias), ln2, centre.log_c[i]);
    return plus_ln1p_signed<M>(hi, r);
}

// ln(x + s) for 1 <= x + s < 2^27 with s >= 0 and x < 2^26 a float, given
// a float estimate of x + s within 2^-10.7 of it: c = 2^e (1 + i/128)
// nearest to the estimate (its bits plus half a step, the carry making
// 1 + 128/128 the next power's 1), so within 2^-8 + 2^-10.7 < 2^-7.8 of
// x + s, and c = 1 next to 1, where ln(x + s) is r's own series with its
// relative accuracy.  The entry comes off the estimate, ahead of s; then
// r = ((x - c) + s) / c as in ln_sum_centred (x - c exact, one rounding
// in the sum, 1/c the entry's 2^-52/c times 2^(52 - e)), rounded by
// 2^-52 of |r|, exactly once where c = 1.  Relative error below 2^-50:
// ln(2) and ln(c) rounded, e ln(2) + ln(c) and the last three sums (2^-53
// each of about the result, ln(c) of up to twice it for c = 1 + 1/128 and
// e = 0), r (2^-52 of |r| <= 2^-7.8, at most the result where c > 1), the
// polynomial's 2^-53.9 relative on |r| <= 2^-7.8 (2^-62.6 absolute).
template <class M = separate>
[[gnu::always_inline]] inline double ln_sum_nearest(double x, double s, sum_estimate estimate)
{
    using namespace ln_above_one_detail;
#ifdef __SSE2__
    const __m128 rounded = _mm_castsi128_ps(
        _mm_add_epi32(_mm_castps_si128(estimate), _mm_cvtsi32_si128(centre_half_step)));
    const auto bits = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_castps_si128(rounded)));
    const double c =
        _mm_cvtss_f32(_mm_and_ps(rounded, _mm_set_ss(std::bit_cast<float>(centre_high_mask))));
#else
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(estimate) + centre_half_step;
    const double c = std::bit_cast<float>(bits & centre_high_mask);
#endif
    const log_entry& t = log_table[(bits >> centre_shift) & centre_index_mask];
    const std::uint32_t e = bits >> 23; // biased
    // 2^(52 - e + 127) as a double's bits.
    const double scale = std::bit_cast<double>(
        static_cast<std::uint64_t>(exponent_bias + 52 + float_exponent_bias - e) << 52);
    const double r = ((x - c) + s) * (t.scaled_inv_c * scale);
    const double hi = M::product_plus(
        static_cast<double>(static_cast<int>(e) - float_exponent_bias), ln2, t.log_c);
    return plus_ln1p_signed<M>(hi, r);
}

} // namespace vexal::math::detail::kernels

#endif
