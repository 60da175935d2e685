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
// the float is 0, its underflow reported by the narrowing; below -3.83 it is
// 2, and from -28 to -27.297, where the platform's exp reports an underflow
// inside the reference, the reference takes the argument.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFCF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFCF_HPP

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

// Where the platform's exp reports its underflow inside the reference: for
// erfc(z) = 0 an underflowing y makes the narrowing report it alike; for
// erfc(-z) = 2 no y can, and the reference takes the argument.
inline bool reference_exp_underflows(double a) { return a >= exp_underflow && a < zero_limit; }

// Units of y's last place: the 2^-47 of the evaluation (64 units) and a
// margin as wide for the reference's own error.
inline constexpr std::uint64_t bound = 128;

// The relative bound of the subnormal test: the 2^-47 of the evaluation
// and a margin as wide for the reference's own error, as bound's 128 units
// are for the normal results.
inline constexpr double subnormal_bound = 0x1p-45;

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  M: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool erfcf(float x, double& y)
{
    const double z = x;
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isless(z * z, near_zero_square))
    {
        // erf is odd: one expression for both signs.
        y = 1 - erf_near_zero<M>(z);
    }
    else if (__builtin_isgreater(z, 0))
    {
        if (z >= direct_limit) [[unlikely]]
        {
            // z's multiple rather than the constant, so that the compiler
            // leaves the narrowing that reports the underflow to the
            // processor rather than folding it.
            y = z < zero_start || reference_exp_underflows(z) ? z * underflowing : 0.0;
            // An exact zero the narrowing cannot tell from erfc's tiny value.
            if (y == 0) policies::detail::raise_flags(FE_UNDERFLOW | FE_INEXACT);
            return true;
        }
        if (z < 2)
            y = erfc_from_table<M>(z);
        else
        {
            y = exp_core<M>(-(z * z)) * erfc_scaled<M>(z);
            if (y < subnormal_test_below) [[unlikely]]
                return subnormal_rounding_is_decided(y, subnormal_bound);
        }
    }
    else if (const double a = -z; __builtin_isless(a, two_limit))
    {
        y = 1 + erf_from_table<M>(a);
    }
    else [[unlikely]]
    {
        if (z != z) return false; // NaN: the reference's domain error
        // erfc(z) = 2 - erfc(-z).
        if (reference_exp_underflows(-z)) return false;
        y = 2;
        return true;
    }
    return rounding_is_decided(y, bound);
}

} // namespace erfcf_detail

using erfcf_detail::erfcf;

} // namespace kernels

} // namespace vexal::math::detail

#endif
