// The Lanczos sums with the numerator and the denominator side by side in one
// two-lane vector: numerator in the low lane, denominator in the high lane
// (GCC and Clang vector extensions: SSE2 on x86-64, NEON on AArch64).  Two
// interleaved Horner chains in z^2 take the even and the odd powers; the
// lanes never interact before the final division, and each lane is the same
// sequence of correctly rounded multiplications and additions (never fused:
// -ffp-contract=off keeps the vector arithmetic as separate mulpd/addpd or
// fmul/fadd), so the scalar form below gives the same bits on every
// processor, and is the one used where neither instruction set is present.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LANCZOS_TWO_LANE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LANCZOS_TWO_LANE_HPP

#if defined(__SSE2__) || (defined(__aarch64__) && defined(__ARM_NEON))
#define VEXAL_MATH_LANCZOS_TWO_LANE 1
#endif

namespace vexal::math::lanczos::detail {

// Pairs of (numerator, denominator) coefficients: pair k holds the
// coefficients of z^(12 - k).
constexpr int lanczos13_pairs = 13;

#ifdef VEXAL_MATH_LANCZOS_TWO_LANE
// Two doubles in one register; may_alias so that it can be loaded straight
// from the (16-byte aligned) coefficient array.
typedef double lanczos_lanes __attribute__((vector_size(16), __may_alias__));

// Pair k of the aligned coefficient array.
inline lanczos_lanes lanczos_pair(const double* coeff, int k)
{
    return *reinterpret_cast<const lanczos_lanes*>(coeff + 2 * k);
}

inline double lanczos13_sum_packed(const double* coeff, double z)
{
    const lanczos_lanes vz = {z, z};
    const lanczos_lanes vz2 = vz * vz;
    lanczos_lanes even = lanczos_pair(coeff, 0);
    lanczos_lanes odd = lanczos_pair(coeff, 1);
    for (int k = 2; k < 12; k += 2)
    {
        even = even * vz2;
        odd = odd * vz2;
        even = even + lanczos_pair(coeff, k);
        odd = odd + lanczos_pair(coeff, k + 1);
    }
    even = even * vz2;
    odd = odd * vz;
    even = even + lanczos_pair(coeff, 12);
    even = even + odd;
    return even[0] / even[1];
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
