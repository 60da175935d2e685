// The cube root of a float x, in double, for the cbrtf export.  x = +-2^(3q
// + j) m with j in 0 .. 2 and m in [1, 2); m = c (1 + u) with c the centre
// of one of 64 intervals, chosen by m's six leading bits, so that |u| <=
// 2^-7.  Then
//   x^(1/3) = +-2^q (c^(1/3) 2^(j/3)) (1 + u)^(1/3),
// the middle factor T from a table, the last 1 + u P(u) from a polynomial,
// assembled as T + (T u) P(u), with the sign and the power of two in T.  u
// comes from the significand's 17 low bits as an integer times 2^-23/c,
// with no division.  First 1 + u P(u) of degree 3, relative error below
// 2^-35, with a rounding test of its own: it decides all floats but one in
// 2^9.  For the rest degree 6: relative error below 2^-51.5, the table
// entry and the last addition (2^-53 each), the polynomial's 2^-60.6, and
// the other roundings, which reach the result scaled by |u|/3 <= 2^-8.5;
// 2^-52.0 measured against MPFR on every float (x and 8x take the same
// steps).  Subnormal arguments are scaled by 2^24 first.  The cube root of
// a float is a normal float, never a halfway point; when the rounding test
// leaves it in doubt, and for NaN (a domain error), the caller evaluates
// the reference.  Zeros and infinities are their own cube roots.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_CBRTF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_CBRTF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/cbrtf_tables.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail::kernels {

namespace cbrtf_detail {

// Units of the result: 2^-51.5 relative for the kernel and 2^-51 for the
// reference (its Halley step's roundings; 2^-51.3 measured) are below 8,
// doubled.
inline constexpr std::uint64_t rounding_bound = 16;
// A subnormal times 2^24 is a normal float; its cube root is then 2^8 times
// too large.
inline constexpr float subnormal_scale = 0x1p24f;
inline constexpr double subnormal_unscale = 0x1p-8;

// The first try's 2^-35 are 2^18 units; doubled.
inline constexpr std::uint64_t first_try_bound = std::uint64_t(1) << 19;

// A float's fields: the six leading fraction bits pick the interval; the
// 17 below, less half their range, are m - c in units of 2^-23.
inline constexpr int interval_shift = 17;
inline constexpr std::uint32_t interval_mask = 63;
inline constexpr std::uint32_t low_mask = 0x1ffffu;
inline constexpr int half_interval = 0x10000;
// The normal floats' biased exponents, 1 .. 254, less one.
inline constexpr std::uint32_t normal_exponents = 254;
// q = (E + 2) / 3 - 43 for the biased exponent E, 43 being (127 + 2) / 3.
inline constexpr int q_offset = 43;

// For x normal: +-2^q T, the table entry with x's sign and power, and u.
[[gnu::always_inline]] inline double scaled_centre_root(std::uint32_t bits, double& u)
{
    const unsigned i = (bits >> interval_shift) & interval_mask;
    // m - c in units of 2^-23, exact.
    const int h = static_cast<int>(bits & low_mask) - half_interval;
    u = h * inverse_centre[i];
    // The biased exponent E in [1, 254]: E - 127 = 3 ((E + 2) / 3 - 43) + (E + 2) % 3.
    const unsigned n = biased_exponent(bits) + 2;
    const int q = static_cast<int>(n / 3) - q_offset;
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(q + 1023) << 52 |
                                               static_cast<std::uint64_t>(bits >> 31) << 63);
    return root_centre[n % 3][i] * scale;
}

// t + (t u) P(u): a single rounding at the result's own magnitude.  The
// first try within 2^-35 of t (1 + u)^(1/3), the second within 2^-51.5.
template <class M = separate> [[gnu::always_inline]] inline double first_try(double t, double u)
{
    // t + (t u) ((B1 + u B2) + u^2 B3)
    return M::plus_product(t, t * u, M::plus_product(M::plus_product(B1, u, B2), u * u, B3));
}

template <class M = separate> [[gnu::always_inline]] inline double second_try(double t, double u)
{
    const double u2 = u * u;
    const double u4 = u2 * u2;
    // t + (t u) (((A1 + u A2) + u^2 (A3 + u A4)) + u^4 (A5 + u A6))
    const double p =
        M::plus_product(M::plus_product(M::plus_product(A1, u, A2), u2, M::plus_product(A3, u, A4)),
                        u4, M::plus_product(A5, u, A6));
    return M::plus_product(t, t * u, p);
}

template <class M = separate>
[[gnu::always_inline]] inline bool root_from_centre(double t, double u, double& y)
{
    y = first_try<M>(t, u);
    if (rounding_is_decided(y, first_try_bound)) [[likely]]
        return true;
    y = second_try<M>(t, u);
    return rounding_is_decided(y, rounding_bound);
}

} // namespace cbrtf_detail

// True with y, whose rounding to float is the reference's float, or false
// when the caller is to evaluate the reference.  Always inline: a call
// would cost a quarter of the evaluation.  M, here and above: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool cbrtf(float x, double& y)
{
    using namespace cbrtf_detail;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    // The exponent field less one wraps 0 (zero, subnormal) to the top; 255
    // is infinity or NaN.
    if (biased_exponent(bits) - 1 < normal_exponents) [[likely]]
    {
        double u;
        const double t = scaled_centre_root(bits, u);
        return root_from_centre<M>(t, u, y);
    }
    const std::uint32_t magnitude = magnitude_bits(bits);
    if (magnitude > infinity_bits) return false; // NaN
    if (magnitude == 0 || magnitude == infinity_bits)
    {
        y = x;
        return true;
    }
    // Where subnormal inputs read as zero (x86-64's denormals-are-zero,
    // AArch64's FZ) the scaled argument is that zero, whose cube root it is;
    // otherwise it is normal.
    const float scaled = x * subnormal_scale;
    if (scaled == 0) [[unlikely]]
    {
        y = scaled;
        return true;
    }
    double u;
    const double t = scaled_centre_root(std::bit_cast<std::uint32_t>(scaled), u);
    return root_from_centre<M>(t * subnormal_unscale, u, y);
}

} // namespace vexal::math::detail::kernels

#endif
