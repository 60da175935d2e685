// e^x in double for the float kernels, without the platform's library.
// x = k ln(2)/128 + r with |r| <= ln(2)/256 (plus a rounding of k's
// choice); e^x = 2^(k/128) e^r, the power of two from a table of 2^(j/128)
// and the exponent field, e^r from a degree-5 polynomial.  Relative error
// below 2^-51: the table entry's rounding (2^-53), the polynomial
// (2^-65.3 absolute) and four roundings of the assembly; 2^-51.8 measured
// against MPFR.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_EXP_CORE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_EXP_CORE_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/arithmetic.hpp>
#include <vexal/math/special_functions/kernels/exp_core_table.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>

namespace vexal::math::detail::kernels {

// Arguments whose e^x is a normal double, with room for the scaling.
inline constexpr double exp_core_min = -708.0;
inline constexpr double exp_core_max = 709.0;

namespace exp_core_detail {

// k, the nearest integer to 128 x / ln(2), in two's complement, and as a
// double, for |128 x / ln(2)| < 2^51: the shift leaves it in the low bits.
struct reduction
{
    std::uint64_t k;
    double kd;
};

[[gnu::always_inline]] inline reduction reduce(double x)
{
    const double shifted = x * inv_ln2_128 + round_shift;
    return {std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(round_shift),
            shifted - round_shift};
}

// 2^(k >> 7) times k's table entry, whose exponent field is 0: k >> 7 added
// to it.
[[gnu::always_inline]] inline double scaled_entry(std::uint64_t k)
{
    return std::bit_cast<double>(
        std::bit_cast<std::uint64_t>(exp2_table[k & 127]) +
        (static_cast<std::uint64_t>(static_cast<std::int64_t>(k) >> 7) << 52));
}

} // namespace exp_core_detail

// For exp_core_min <= x <= exp_core_max.  M: the multiply-add
// (multiply_add.hpp).
template <class M = separate> inline double exp_core(double x)
{
    using namespace exp_core_detail;
    const auto [k, kd] = reduce(x);
    const double r = M::minus_product(M::minus_product(x, kd, ln2_128_high), kd, ln2_128_low);
    const double scale = scaled_entry(k);
    const double r2 = r * r;
    // r + r2 (C2 + r (C3 + r (C4 + r C5)))
    const double p = M::plus_product(
        r, r2, M::plus_product(C2, r, M::plus_product(C3, r, M::plus_product(C4, r, C5))));
    return M::plus_product(scale, scale, p);
}

} // namespace vexal::math::detail::kernels

#endif
