// ln(x) for the lgammaf kernel's Stirling series: log_core's reduction,
// table and polynomial, the polynomial in Estrin's order instead of
// Horner's, which shortens the dependency chain by a third.  The polynomial
// term is below 2^-15 of the result, so the changed roundings move it by
// less than 2^-66 of the result: the error bound stays log_core's, 2^-51
// relative, for positive, normal, finite x.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LGAMMA_LOG_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LGAMMA_LOG_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/log_core.hpp>

namespace vexal::math::detail::kernels {

// ln(x) = high + rest, high the table's and the exponent's part (ready
// before the polynomial), |rest| < 2^-6.
inline void lgamma_log_parts(double x, double& high, double& rest)
{
    using namespace log_core_detail;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const unsigned i = static_cast<unsigned>(bits >> 45) & 127;
    const unsigned halved = i >> 6;
    const int e = static_cast<int>(bits >> 52) - 1023 + static_cast<int>(halved);
    const std::uint64_t m_bits = ((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u) -
                                 (static_cast<std::uint64_t>(halved) << 52);
    const log_entry& t = log_table[i];
    const double r = (std::bit_cast<double>(m_bits) - t.c) * t.inv_c;
    const double ed = e;
    high = ed * ln2_high + t.log_c_high;
    const double low = ed * ln2_low + t.log_c_low;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double p = ((-0.5 + r * C3) + r2 * (C4 + r * C5)) + r4 * (C6 + r * C7);
    rest = r + (r2 * p + low);
}

inline double lgamma_log(double x)
{
    double high, rest;
    lgamma_log_parts(x, high, rest);
    return high + rest;
}

} // namespace vexal::math::detail::kernels

#endif
