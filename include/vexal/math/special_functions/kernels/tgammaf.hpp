// Gamma(z) in double for a float result, identical after the narrowing to
// the reference evaluation (gamma_imp) on every float z.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_TGAMMAF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_TGAMMAF_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vexal/math/constants/constants.hpp>
#include <vexal/math/special_functions/detail/unchecked_factorial.hpp>
#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/kernels/tgamma_table.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math::detail::kernels {

namespace tgammaf_detail {

// 2^-45 of y: the kernel's error (below 2^-48.5: the rows, the sine and five
// roundings) and the reference's own (pow at exponents up to 41.5, or twenty
// divisions of the recurrence, up to about 2^-46.5).
inline constexpr std::uint64_t bound_ulps = 256;
inline constexpr double bound_relative = 0x1p-45;

// 0x420c2910, 35.0401: the first float whose Gamma exceeds FLT_MAX (there
// 2^128 (1 + 2^-17.4)); from it on the result rounds to +infinity with an
// overflow report.  The float before stays below FLT_MAX (1 - 2^-17), so a
// decided result below it is never an overflow.
inline constexpr double overflow_from = 0x1.18522p5;
// From -2^-54 up, 1 + z rounds to 1 in the reference, which returns 1/z.
inline constexpr double reciprocal_from = -0x1p-54;
// From -2^23 down every float is an integer: a pole.
inline constexpr double all_poles_from = -0x1p23;
// Below -42 |Gamma| of every float is under 2^-151 (1.9e-46 at -42 - 2^-18,
// next to the pole), so the float is 0 with an underflow report.
inline constexpr double all_underflow_below = -42.0;

} // namespace tgammaf_detail

// Positive z in [2, 35.04) is the common case: row floor(2z) - 4 of the
// table at x = z - floor(2z)/2, exact; the integers take the reference's
// factorial table.  Below 2, Gamma(z) = Gamma(z + 1) / z or
// Gamma(z + 2) / (z (z + 1)) with the row taken at the fractional part,
// exact, so z near 0 keeps full accuracy; below the reference's threshold
// root_epsilon its own 1/z - euler.  Negative z uses the reflection
// Gamma(z) = -pi / (w sin(pi w) Gamma(w)), w = -z, with sin(pi w) from
// w - round(w), exact, so the poles keep full accuracy too.  True with y,
// whose narrowing to float gives the reference's float and errno (the
// overflows, underflows and denormals reported by it), or false where the
// bound does not decide the float and at the poles, which the reference
// reports.  M: the multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool tgammaf(float zf, double& y)
{
    using namespace tgammaf_detail;
    const double z = zf;
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isgreaterequal(z, 2) && z < overflow_from) [[likely]]
    {
        // The integers from the float itself, so that their factorial's
        // load waits for one conversion only.
        const int n = static_cast<int>(zf);
        if (static_cast<float>(n) == zf) [[unlikely]]
        {
            y = unchecked_factorial<double>(static_cast<unsigned>(n - 1));
            return true;
        }
        const int k = static_cast<int>(2 * z);
        const double x = z - 0.5 * k;
        y = gamma_row<M>(k - 4, x);
        return rounding_is_decided(y, bound_ulps);
    }
    if (__builtin_isgreater(z, 0))
    {
        // +infinity included; the narrowing reports the overflow.
        if (z >= overflow_from) [[unlikely]]
        {
            y = std::numeric_limits<double>::infinity();
            return true;
        }
        if (z < tools::root_epsilon<double>()) [[unlikely]]
        {
            y = 1 / z - constants::euler<double>();
            return true;
        }
        const bool below_one = z < 1;
        const double u = below_one ? z : z - 1;
        const int k = static_cast<int>(2 * u);
        const double p = gamma_row<M>(k, u - 0.5 * k);
        y = p / (below_one ? z * (z + 1) : z);
        return rounding_is_decided(y, bound_ulps);
    }
    if (__builtin_isless(z, 0))
    {
        if (z >= reciprocal_from) [[unlikely]]
        {
            y = 1 / z;
            return true;
        }
        if (z <= all_poles_from) [[unlikely]]
            return false;
        const double w = -z;
        const double shifted = w + round_shift;
        const double nearest = shifted - round_shift;
        const double d = w - nearest;
        if (d == 0) [[unlikely]]
            return false; // a pole
        if (z < all_underflow_below) [[unlikely]]
        {
            y = underflowing;
            return true;
        }
        // sin(pi w) = (-1)^round(w) sin(pi d).
        const double s = (std::bit_cast<std::uint64_t>(shifted) & 1) ? -sin_pi<M>(d) : sin_pi<M>(d);
        double numerator = -constants::pi<double>();
        double denominator;
        if (w >= 2) [[likely]]
        {
            const int k = static_cast<int>(2 * w);
            denominator = (w * s) * gamma_row<M>(k - 4, w - 0.5 * k);
        }
        else
        {
            // w Gamma(w) = Gamma(w + 1) = Gamma(w + 2) / (w + 1).
            const bool below_one = w < 1;
            const double u = below_one ? w : w - 1;
            const int k = static_cast<int>(2 * u);
            denominator = s * gamma_row<M>(k, u - 0.5 * k);
            if (below_one) numerator *= w + 1;
        }
        y = numerator / denominator;
        if (std::fabs(y) < subnormal_test_below) [[unlikely]]
            return subnormal_rounding_is_decided(y, bound_relative);
        return rounding_is_decided(y, bound_ulps);
    }
    if (z == 0) return false; // the pole
    y = z;                    // NaN
    return true;
}

} // namespace vexal::math::detail::kernels

#endif
