// erf(z) in double for the float kernel of erff.  Below 0.5 the odd series'
// polynomial in z^2, from 0.5 on the binade table (kernels/erf_tables.hpp),
// both on |z|, the sign put back after; from 3.9192059 on the float of erf is
// 1.  Both polynomials are within 2^-48 relatively; the rounding test lets
// through the doubles whose float is that of the exact value, which is the
// reference evaluation's float too, and hands the rest to the reference.
// Tiny arguments use the reference's own expression, so that subnormal
// results and their errno come out as its do.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ERFF_HPP

#include <bit>
#include <cmath>
#include <cstdint>

#include <vexal/math/special_functions/detail/erf_constants.hpp>
#include <vexal/math/special_functions/kernels/erf_tables.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace vexal::math::detail {

namespace kernels {

namespace erff_detail {

// The least float from t on.
constexpr float least_float_from(double t)
{
    const float f = static_cast<float>(t);
    return f < t ? std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) + 1) : f;
}
inline constexpr double tiny_float = least_float_from(erf_linear_below); // 0x1.b7cdfep-34
// A float z is below the reference's erf_linear_below in magnitude when z^2
// is below tiny_float^2; both squares are exact, and the tests on z^2 spare
// the absolute value.
inline constexpr double tiny_square = tiny_float * tiny_float;
inline constexpr double near_zero_square = 0.25; // |z| < 0.5
// 0x1.f5a88ap+1: the least float whose erf rounds to 1 as a float.
inline constexpr double one_limit = 0x1.f5a88ap+1;
// Units of y's last place: the polynomials' 2^-48 (32 units) and their
// roundings, and a margin as wide for the reference's own error.
inline constexpr std::uint64_t bound = 128;

// True with y, whose narrowing to float gives the reference's float and
// errno, or false when the caller is to evaluate the reference.  M: the
// multiply-add (multiply_add.hpp).
template <class M = separate> [[gnu::always_inline]] inline bool erff(float x, double& y)
{
    const double z = x;
    const double square = z * z;
    // Quiet comparisons where a NaN passes: it raises no flag.
    if (__builtin_isless(square, near_zero_square))
    {
        if (square < tiny_square) [[unlikely]]
        {
            // erf(-0) is +0 by design: the sign goes back only below 0.
            const double a = std::fabs(z);
            const double r = a * 1.125 + a * two_over_root_pi_tail<double>;
            y = z < 0 ? -r : r;
            return true;
        }
        // Odd: the sign comes with z.
        y = erf_near_zero<M>(z);
    }
    else if (const double a = std::fabs(z); __builtin_isless(a, one_limit))
    {
        y = erf_from_table<M>(a);
        y = z < 0 ? -y : y;
    }
    else [[unlikely]]
    {
        if (z != z) return false; // NaN: the reference's domain error
        y = z < 0 ? -1.0 : 1.0;
        return true;
    }
    return rounding_is_decided(y, bound);
}

} // namespace erff_detail

using erff_detail::erff;

} // namespace kernels

} // namespace vexal::math::detail

#endif
