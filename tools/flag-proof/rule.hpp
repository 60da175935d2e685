// The library's rule for the floating-point exception flags, by class of
// input, as README.md states it, written from the functions' mathematics
// rather than from the code: which of FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW
// a call must raise (it may raise none of the others), and whether it must
// raise FE_UNDERFLOW (a tiny, inexact result).  FE_INEXACT is free, and so
// is an FE_UNDERFLOW that no tiny inexact result asks for (counted apart).
// Overflow is read from the call's outcome: an infinite result from finite
// arguments (not at a pole), or the largest float reported with ERANGE.
#ifndef VEXAL_TOOLS_FLAG_PROOF_RULE_HPP
#define VEXAL_TOOLS_FLAG_PROOF_RULE_HPP

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "bit_patterns.hpp"
#include "exports.hpp"

namespace vexal_flags {

// The three flags a call raises exactly where the rule asks.
constexpr int strict = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

struct expectation
{
    int strict_flags = 0;     // exactly these of `strict`
    bool underflow = false;   // FE_UNDERFLOW required
};

inline bool signaling(float x)
{
    return std::isnan(x) && (vexal_tools::bits(x) & 0x00400000u) == 0;
}

inline bool negative_integer_or_zero(float x)
{
    return std::isfinite(x) && x <= 0 && std::trunc(x) == x;
}

// Floats below 2^-126 in magnitude, zero excluded, as integer multiples of
// 2^-149 (exact: 24 bits at most).
inline std::uint64_t units_of_smallest(float x)
{
    return static_cast<std::uint64_t>(std::ldexp(std::fabs(static_cast<double>(x)), 149));
}

// Whether a result from finite arguments overflowed: infinite, or the
// largest float with an overflow reported.
inline bool overflowed(float r, int error)
{
    return std::isinf(r) || (std::fabs(r) == FLT_MAX && error == ERANGE);
}

inline bool tiny(float r) { return std::fpclassify(r) == FP_SUBNORMAL || r == 0; }

// hypotf computes |x| sqrt(1 + (y/x)^2) in float, x the larger magnitude,
// and its result is that formula's: in a rounding mode that gives the
// largest float for an overflow, the formula's last product (exact in
// double) beyond it is one.
inline bool hypot_formula_overflows(float x, float y)
{
    const float hi = std::fmax(std::fabs(x), std::fabs(y));
    const float lo = std::fmin(std::fabs(x), std::fabs(y));
    if (lo <= hi * FLT_EPSILON) return false;
    const float q = lo / hi;
    const double product = static_cast<double>(hi) * std::sqrt(1 + q * q);
    // Beyond the largest float once rounded to 24 bits in the mode.
    switch (std::fegetround())
    {
    case FE_UPWARD: return product > FLT_MAX;
    case FE_TONEAREST: return product >= 0x1p128 - 0x1p103;
    default: return product >= 0x1p128;
    }
}

// The exports by the rule's classes, looked up once per export: the rule
// runs on every call.
enum class rule_kind
{
    classification, // quiet, a signaling NaN included
    to_long,        // lroundf
    to_long_long,   // llroundf
    rounding,       // roundf, truncf
    acosh, asinh, atanh, cbrt, erf, erfc, expm1, lgamma, tgamma, log1p,
    copysign,       // quiet, a signaling NaN included
    max_min,        // fmaxf, fminf
    hypot,
    next,           // nextafterf
    next_toward,    // nexttowardf, whose direction is y widened (and quieted)
};

inline rule_kind kind_of(std::string_view name)
{
    using enum rule_kind;
    if (name.starts_with("tr1::")) return classification;
    if (name == "lroundf") return to_long;
    if (name == "llroundf") return to_long_long;
    if (name == "roundf" || name == "truncf") return rounding;
    if (name == "fmaxf" || name == "fminf") return max_min;
    struct named
    {
        std::string_view name;
        rule_kind kind;
    };
    static constexpr named table[] = {
        {"acoshf", acosh},   {"asinhf", asinh},       {"atanhf", atanh},       {"cbrtf", cbrt},
        {"erff", erf},       {"erfcf", erfc},         {"expm1f", expm1},       {"lgammaf", lgamma},
        {"tgammaf", tgamma}, {"log1pf", log1p},       {"copysignf", copysign}, {"hypotf", hypot},
        {"nextafterf", next}, {"nexttowardf", next_toward},
    };
    for (const auto& n : table)
        if (n.name == name) return n.kind;
    return classification;
}

// A one-argument export with float result or integer result.
inline expectation unary(rule_kind kind, float x, const vexal_tools::outcome& got)
{
    using enum rule_kind;
    if (kind == classification) return {};
    if (kind == to_long || kind == to_long_long)
    {
        // IEEE 754's conversion to an integer: invalid where the integer
        // cannot hold the rounded value.  Floats this large are integers, so
        // the range is [-2^(bits-1), 2^(bits-1)); long has 32 bits on 32-bit
        // platforms and Windows.
        const float limit = kind == to_long && sizeof(long) == 4 ? 0x1p31f : 0x1p63f;
        const bool fits = x >= -limit && x < limit; // false for NaN
        return {fits ? 0 : FE_INVALID, false};
    }
    if (signaling(x)) return {FE_INVALID, false};
    if (std::isnan(x) || kind == rounding) return {};
    // The special functions: domain errors of numbers and the poles.
    if (kind == acosh && x < 1) return {FE_INVALID, false};
    if (kind == atanh && std::fabs(x) > 1) return {FE_INVALID, false};
    if (kind == atanh && std::fabs(x) == 1) return {FE_DIVBYZERO, false};
    if (kind == log1p && x < -1) return {FE_INVALID, false};
    if (kind == log1p && x == -1) return {FE_DIVBYZERO, false};
    // The gamma functions' poles: zero and the negative integers (tgammaf's
    // too, which the library reports as poles).
    if ((kind == lgamma || kind == tgamma) && negative_integer_or_zero(x))
        return {FE_DIVBYZERO, false};
    if (std::isinf(x)) return {}; // every other infinity is exact
    const float r = std::bit_cast<float>(static_cast<std::uint32_t>(got.bits));
    expectation e;
    if (overflowed(r, got.error)) e.strict_flags = FE_OVERFLOW;
    // A tiny result is inexact but for the exact zeros: f(0) = 0, acosh(1),
    // lgamma(1) and lgamma(2).
    const bool exact_zero =
        x == 0 || (kind == acosh && x == 1) || (kind == lgamma && (x == 1 || x == 2));
    e.underflow = tiny(r) && !(r == 0 && exact_zero) && !std::isnan(r);
    return e;
}

// A two-argument export.
inline expectation binary(rule_kind kind, float x, float y, const vexal_tools::outcome& got)
{
    using enum rule_kind;
    if (kind == copysign) return {};
    if (signaling(x) || (signaling(y) && kind != next_toward)) return {FE_INVALID, false};
    if (kind == max_min) return {};
    if (std::isnan(x) || std::isnan(y) || std::isinf(x)) return {};
    // An infinite y is hypotf's exact result, a next-value function's
    // direction.
    if (kind == hypot && std::isinf(y)) return {};
    const float r = std::bit_cast<float>(static_cast<std::uint32_t>(got.bits));
    expectation e;
    if (overflowed(r, got.error) || (kind == hypot && hypot_formula_overflows(x, y)))
        e.strict_flags = FE_OVERFLOW;
    if (kind == hypot && tiny(r) && (x != 0 || y != 0))
    {
        // Subnormal arguments under a subnormal result: exact when the
        // squares of the units add up to the square of the result's.
        const std::uint64_t a = units_of_smallest(x), b = units_of_smallest(y),
                            c = units_of_smallest(r);
        e.underflow = a * a + b * b != c * c;
    }
    // The next-value functions' results are exact: no underflow asked.
    return e;
}

} // namespace vexal_flags

#endif
