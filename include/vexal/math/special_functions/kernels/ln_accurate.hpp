// ln(x) in double for the float kernels, without the platform's library.
// x = 2^e m with m in [0.75, 1.5); m = c (1 + r) with c from a table of 128
// entries chosen by the leading seven bits of the significand, so that
// |r| <= 2^-7, and c = 1 on the two entries next to 1, so that ln(x) near 1
// is r's own series with full relative accuracy.  ln(x) = e ln(2) + ln(c) +
// ln(1 + r), ln(c) and ln(2) each carried as two doubles, the polynomial in
// Estrin's order.  Relative error below 2^-51 (2^-52.0 measured against
// MPFR): the polynomial's 2^-64.7 is negligible even at |ln x| = 2^-9, the
// rest are roundings; ln(1) = 0.
// One of the float kernels' logarithms; ln_family.hpp lists them all.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_ACCURATE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_ACCURATE_HPP

#include <bit>
#include <cstdint>
#include <vexal/math/special_functions/kernels/ln_accurate_table.hpp>

namespace vexal::math::detail::kernels {

namespace ln_accurate_detail {

// Subtracted from the bits of x, the bits of 0.75 leave in the exponent
// field the e of x = 2^e m with m in [0.75, 1.5).
inline constexpr std::uint64_t three_quarters_bits = 0x3fe8000000000000u;
inline constexpr std::uint64_t exponent_field = 0xfff0000000000000u;
// The top seven of the 52 fraction bits pick the entry.
inline constexpr int index_shift = 45;
inline constexpr std::uint64_t index_mask = 127;

// x = 2^e m, m in [0.75, 1.5), for positive, normal, finite x, with m's
// entry, whichever half of [0.75, 1.5) m falls in.
struct significand_split
{
    const log_entry& t;
    std::int64_t e;
    double m;
};

[[gnu::always_inline]] inline significand_split split(double x)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t shifted = bits - three_quarters_bits;
    return {log_table[(bits >> index_shift) & index_mask], static_cast<std::int64_t>(shifted) >> 52,
            std::bit_cast<double>(bits - (shifted & exponent_field))};
}

} // namespace ln_accurate_detail

// ln(x) = high + low + ln(1 + r) for positive, normal, finite x: high the
// exponent's and the table's leading part, low their small rest, |r| <= 2^-7.
struct ln_accurate_reduction
{
    double high, low, r;
};

inline ln_accurate_reduction ln_accurate_reduce(double x)
{
    using namespace ln_accurate_detail;
    const auto [t, e, m] = split(x);
    // m and c lie within a factor two of each other: m - c is exact.
    const double r = (m - t.c) * t.inv_c;
    const auto ed = static_cast<double>(e);
    return {ed * ln2_high + t.log_c_high, ed * ln2_low + t.log_c_low, r};
}

// For positive, normal, finite x.  The polynomial in Estrin's order, for a
// shorter dependency chain than Horner's.
inline double ln_accurate(double x)
{
    using namespace ln_accurate_detail;
    const auto [high, low, r] = ln_accurate_reduce(x);
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double p = ((-0.5 + r * C3) + r2 * (C4 + r * C5)) + r4 * (C6 + r * C7);
    return high + (r + (r2 * p + low));
}

} // namespace vexal::math::detail::kernels

#endif
