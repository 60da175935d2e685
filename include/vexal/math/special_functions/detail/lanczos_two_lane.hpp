// The Lanczos sums with the numerator and the denominator side by side in one
// two-lane vector register: numerator in the low lane, denominator in the high
// lane (SSE2 on x86-64, NEON on AArch64).  Two interleaved Horner chains in
// z^2 take the even and the odd powers; the lanes never interact before the
// final division, and each lane is the same sequence of correctly rounded
// multiplications and additions (never fused), so the scalar form below gives
// the same bits on every processor, and is the one used where neither
// instruction set is present.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LANCZOS_TWO_LANE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LANCZOS_TWO_LANE_HPP

#if defined(__SSE2__)
#include <emmintrin.h>
#define VEXAL_MATH_LANCZOS_TWO_LANE 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define VEXAL_MATH_LANCZOS_TWO_LANE 1
#endif

namespace vexal::math::lanczos::detail {

// Pairs of (numerator, denominator) coefficients: pair k holds the
// coefficients of z^(12 - k).
constexpr int lanczos13_pairs = 13;

#if defined(__SSE2__)
inline double lanczos13_sum_packed(const double* coeff, double z)
{
    const __m128d vz = _mm_set1_pd(z);
    const __m128d vz2 = _mm_mul_pd(vz, vz);
    __m128d even = _mm_load_pd(coeff);
    __m128d odd = _mm_load_pd(coeff + 2);
    for (int k = 2; k < 12; k += 2)
    {
        even = _mm_mul_pd(even, vz2);
        odd = _mm_mul_pd(odd, vz2);
        even = _mm_add_pd(even, _mm_load_pd(coeff + 2 * k));
        odd = _mm_add_pd(odd, _mm_load_pd(coeff + 2 * k + 2));
    }
    even = _mm_mul_pd(even, vz2);
    odd = _mm_mul_pd(odd, vz);
    even = _mm_add_pd(even, _mm_load_pd(coeff + 24));
    even = _mm_add_pd(even, odd);
    alignas(16) double lanes[2];
    _mm_store_pd(lanes, even);
    return lanes[0] / lanes[1];
}
#elif defined(__aarch64__) && defined(__ARM_NEON)
// Separate fmul and fadd: the intrinsics are plain vector arithmetic to the
// compiler, which -ffp-contract=off keeps from fusing into fmla.
inline double lanczos13_sum_packed(const double* coeff, double z)
{
    const float64x2_t vz = vdupq_n_f64(z);
    const float64x2_t vz2 = vmulq_f64(vz, vz);
    float64x2_t even = vld1q_f64(coeff);
    float64x2_t odd = vld1q_f64(coeff + 2);
    for (int k = 2; k < 12; k += 2)
    {
        even = vmulq_f64(even, vz2);
        odd = vmulq_f64(odd, vz2);
        even = vaddq_f64(even, vld1q_f64(coeff + 2 * k));
        odd = vaddq_f64(odd, vld1q_f64(coeff + 2 * k + 2));
    }
    even = vmulq_f64(even, vz2);
    odd = vmulq_f64(odd, vz);
    even = vaddq_f64(even, vld1q_f64(coeff + 24));
    even = vaddq_f64(even, odd);
    return vgetq_lane_f64(even, 0) / vgetq_lane_f64(even, 1);
}
#endif

// The same operations lane by lane.
inline double lanczos13_sum_scalar(const double* coeff, double z)
{
    const double z2 = z * z;
    double even[2] = {coeff[0], coeff[1]};
    double odd[2] = {coeff[2], coeff[3]};
    for (int k = 2; k < 12; k += 2)
    {
        for (int lane = 0; lane < 2; ++lane)
        {
            even[lane] = even[lane] * z2;
            odd[lane] = odd[lane] * z2;
            even[lane] = even[lane] + coeff[2 * k + lane];
            odd[lane] = odd[lane] + coeff[2 * k + 2 + lane];
        }
    }
    for (int lane = 0; lane < 2; ++lane)
    {
        even[lane] = even[lane] * z2;
        odd[lane] = odd[lane] * z;
        even[lane] = even[lane] + coeff[24 + lane];
        even[lane] = even[lane] + odd[lane];
    }
    return even[0] / even[1];
}

// Beyond about 4.5e25 z^12 overflows a lane.  Divided through by z^12 the
// rational function is a polynomial pair in w = 1/z whose coefficient of
// w^k is pair k: both lanes stay finite, tend to the leading ratio, and are
// exactly that ratio at +infinity (w = 0).
inline double lanczos13_sum_reciprocal(const double* coeff, double z)
{
    const double w = 1 / z;
    double num = coeff[2 * 12], den = coeff[2 * 12 + 1];
    for (int k = 11; k >= 0; --k)
    {
        num = num * w + coeff[2 * k];
        den = den * w + coeff[2 * k + 1];
    }
    return num / den;
}

// Below this the packed evaluation keeps both lanes finite.
constexpr double lanczos13_direct_limit = 4.5e25;

inline double lanczos13_sum(const double* coeff, double z)
{
    // A NaN fails the test and comes out of the reciprocal form as NaN.
    if (z < lanczos13_direct_limit)
    {
#ifdef VEXAL_MATH_LANCZOS_TWO_LANE
        return lanczos13_sum_packed(coeff, z);
#else
        return lanczos13_sum_scalar(coeff, z);
#endif
    }
    return lanczos13_sum_reciprocal(coeff, z);
}

} // namespace vexal::math::lanczos::detail

#endif
