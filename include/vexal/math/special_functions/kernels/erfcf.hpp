// erfc(z) in double for the float kernel of erfcf.  Below |z| = 0.5 it is
// 1 - erf(z), erf from the kernel tables (odd, so one expression serves both
// signs; nothing is lost since the result is above 0.47); from 0.5 to 2
// erfc's own binade table; from 2 on e^(-z^2) (erfc(z) e^(z^2)), the
// exponential from exp_core (z^2 is exact for a float z) and the second
// factor from its table, which unlike erfc's needs no high degree there;
// below -0.5 it is 1 + erf(-z).  Relative error below 2^-47; the rounding
// test lets through the doubles whose float is that of the exact value and
// hands the rest to the reference evaluation.  Results below the least
// normal float get the same test at the subnormals' spacing.  Past 10.125
// the float is 0 and the tails reproduce the reference's errno.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFCF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFCF_HPP

#include <cerrno>
#include <cmath>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/erf_constants.hpp>
#include <vexal/math/special_functions/kernels/erf_tables.hpp>
#include <vexal/math/special_functions/kernels/exp_core.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail {

namespace kernels {

namespace erfcf_detail {

// z^2 below it, exact for a float z, is |z| < 0.5.
inline constexpr double near_zero_square = 0.25;
// 0x1.ea8f96p+1: the least float z whose erfc(-z) rounds to 2 as a float.
inline constexpr double two_limit = 0x1.ea8f96p+1;
// From here on erfc(z) < 2^-152, whose float is 0 (from 10.0541954 on).
inline constexpr double direct_limit = 10.125;
// 0x1.b3c97ep+4 = 27.2366924: from here on the reference's e^(-z^2) is so
// far below the least double that its product comes out exactly 0, which
// narrows without a report.
inline constexpr double zero_start = 0x1.b3c97ep+4;
// 0x1.b4c10ap+4 = 27.2971287: from here on the platform's exp(-z^2) in the
// reference underflows to 0 and reports ERANGE, for z and -z alike.
inline constexpr double exp_underflow = 0x1.b4c10ap+4;
// The reference's erfc_is_zero_from: from there on erfc(z) is 0 without
// evaluation, and nothing reports.
inline constexpr double zero_limit = erfc_is_zero_from;
// Nonzero with a float of 0: the narrowing reports the underflow and returns
// +0, as for the reference's tiny results.
inline constexpr double underflowing = 0x1p-200;
// Units of y's last place: the 2^-47 of the evaluation (64 units) and a
// margin as wide for the reference's own error.
inline constexpr std::uint64_t bound = 128;

// FLT_MIN (1 + 2^-20): below it the subnormal test decides, and also keeps
// results within its bound of FLT_MIN, whose report depends on the side.
inline constexpr double normal_guard = 0x1.00001p-126;
// Scales a result below the guard to units of the least subnormal float.
inline constexpr double subnormal_scale = 0x1p149;
// The same relative bound in those units, with room: 2^-45 of 2^23.
inline constexpr double subnormal_bound = 0x1p-20;
inline constexpr double float_min_units = 0x1p23;

// For 0 <= y < normal_guard: true when the subnormal float nearest to y is
// that of every value within the bound, and they all lie on one side of
// FLT_MIN, so that the narrowing reports the same for them.
inline bool subnormal_rounding_is_decided(double y)
{
    return subnormal_halfway_distance(y) > subnormal_bound &&
           std::fabs(y * subnormal_scale - float_min_units) > subnormal_bound;
}

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.
[[gnu::always_inline]] inline bool erfc_kernel(double z, double& y)
{
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isless(z * z, near_zero_square))
    {
        // erf is odd: one expression for both signs.
        y = 1 - erf_near_zero(z);
    }
    else if (__builtin_isgreater(z, 0))
    {
        if (z >= direct_limit) [[unlikely]]
        {
            y = z < zero_start || (z >= exp_underflow && z < zero_limit) ? underflowing : 0.0;
            // An exact zero the narrowing cannot tell from erfc's tiny value.
            if (y == 0) policies::detail::raise_flags(FE_UNDERFLOW | FE_INEXACT);
            return true;
        }
        if (z < 2)
            y = erfc_from_table(z);
        else
        {
            y = exp_core(-(z * z)) * erfc_scaled(z);
            if (y < normal_guard) [[unlikely]]
                return subnormal_rounding_is_decided(y);
        }
    }
    else if (const double a = -z; __builtin_isless(a, two_limit))
    {
        y = 1 + erf_from_table(a);
    }
    else [[unlikely]]
    {
        if (z != z) return false; // NaN: the reference's domain error
        // erfc(z) = 2 - erfc(-z); the reference's exp reports its underflow.
        if (-z >= exp_underflow && -z < zero_limit) errno = ERANGE;
        y = 2;
        return true;
    }
    return rounding_is_decided(y, bound);
}

} // namespace erfcf_detail

using erfcf_detail::erfc_kernel;

} // namespace kernels

} // namespace vexal::math::detail

#endif
