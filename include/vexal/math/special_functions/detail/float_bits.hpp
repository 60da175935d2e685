// A float's bit pattern read as fields, for the bit-level paths of the
// rounding, next-value and hypot functions and of the float kernels: the
// masks are fp_traits', the landmarks below the exponents and patterns those
// paths compare against.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FLOAT_BITS_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FLOAT_BITS_HPP

#include <cstdint>

#include <vexal/math/special_functions/detail/fp_traits.hpp>

namespace vexal::math::detail {

using float_layout = fp_traits<float>::type;

// The pattern without its sign.
constexpr std::uint32_t magnitude_bits(std::uint32_t bits) { return bits & ~float_layout::sign; }

// The biased exponent field.
constexpr std::uint32_t biased_exponent(std::uint32_t bits)
{
    return (bits & float_layout::exponent) >> 23;
}

// Biased exponents: 126 is [0.5, 1), 127 is [1, 2), 150 is [2^23, 2^24)
// where every float is an integer, 190 is [2^63, 2^64), 255 is infinity
// and NaN.
constexpr std::uint32_t exponent_of_half = 126;
constexpr std::uint32_t exponent_of_one = 127;
constexpr std::uint32_t exponent_of_two_to_23 = 150;
constexpr std::uint32_t exponent_of_two_to_63 = 190;
constexpr std::uint32_t exponent_of_nonfinite = 255;

// Magnitudes of FLT_MIN and FLT_MAX, and of infinity, above which the NaNs
// lie.
constexpr std::uint32_t smallest_normal_bits = 0x00800000u;
constexpr std::uint32_t largest_finite_bits = 0x7f7fffffu;
constexpr std::uint32_t infinity_bits = float_layout::exponent;

} // namespace vexal::math::detail

#endif
