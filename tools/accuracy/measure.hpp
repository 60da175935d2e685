// Measuring a float function against the correctly rounded binary32 result.
//
// The reference for most inputs comes from the system's double function on
// the widened argument: its documented error is a few double ulps (below
// 2^-49 relative), and it is trusted here only to 2^-40 relative, a margin
// of several hundred.  When the whole interval y(1 +- 2^-40) rounds to one
// float, that float is the correctly rounded result; otherwise (the exact
// value lies near a rounding boundary), and for exact zeros, MPFR decides.
#ifndef VEXAL_ACCURACY_MEASURE_HPP
#define VEXAL_ACCURACY_MEASURE_HPP

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bit_patterns.hpp"
#include "functions.hpp"
#include "mpfr_binary32.hpp"

namespace vexal_accuracy {

struct reference_value
{
    float rounded; // the correctly rounded binary32 result
    double exact;  // the exact value to about 40 bits, for the error in ulps
    bool asked_mpfr;
};

constexpr double trusted_relative_error = 0x1p-40;
constexpr double trusted_absolute_error = 0x1p-1060;

using vexal_tools::bits;

// Runs an MPFR function rounded as binary32, and at 53 bits within the
// default range.
template <class Call> reference_value ask_mpfr(Call call)
{
    mpfr_t r24, r53;
    mpfr_init2(r24, 24);
    mpfr_init2(r53, 53);
    vexal_tools::round_as_binary32(r24, call);
    const float rounded = mpfr_get_flt(r24, MPFR_RNDN);
    call(r53);
    const double exact = mpfr_get_d(r53, MPFR_RNDN);
    mpfr_clear(r24);
    mpfr_clear(r53);
    return {rounded, exact, true};
}

inline reference_value mpfr_reference(const unary_function& f, float x)
{
    return ask_mpfr([&](mpfr_ptr r) {
        mpfr_t a;
        mpfr_init2(a, 24);
        mpfr_set_flt(a, x, MPFR_RNDN);
        const int t = f.reference(r, a, MPFR_RNDN);
        mpfr_clear(a);
        return t;
    });
}

inline reference_value mpfr_hypot_reference(float x, float y)
{
    return ask_mpfr([&](mpfr_ptr r) {
        mpfr_t a, b;
        mpfr_init2(a, 24);
        mpfr_init2(b, 24);
        mpfr_set_flt(a, x, MPFR_RNDN);
        mpfr_set_flt(b, y, MPFR_RNDN);
        const int t = mpfr_hypot(r, a, b, MPFR_RNDN);
        mpfr_clear(a);
        mpfr_clear(b);
        return t;
    });
}

// The float that every value within the trusted error of y rounds to, if
// there is one.
inline bool decide_from_double(double y, float& rounded)
{
    const double bound = std::fabs(y) * trusted_relative_error + trusted_absolute_error;
    const float lo = static_cast<float>(y - bound), hi = static_cast<float>(y + bound);
    if (bits(lo) != bits(hi)) return false;
    rounded = lo;
    return true;
}

inline reference_value unary_reference(const unary_function& f, float x)
{
    const double y = f.cheap(static_cast<double>(x));
    if (std::isnan(y))
        return {std::numeric_limits<float>::quiet_NaN(), y, false}; // outside the domain
    if (std::isinf(y)) return {static_cast<float>(y), y, false};    // beyond the double range
    if (y == 0)
    {
        switch (f.on_zero)
        {
        case zero_result::positive: return {0.0f, 0.0, false};
        case zero_result::sign_of_gamma:
            if (x < 0)
            {
                // Gamma is negative on (-1, 0), (-3, -2), ...
                const bool negative = static_cast<long long>(std::floor(-x)) % 2 == 0;
                return {negative ? -0.0f : 0.0f, 0.0, false};
            }
            break;
        case zero_result::ask_reference: break;
        }
        return mpfr_reference(f, x);
    }
    float rounded;
    if (std::fabs(y) >= f.trust_above && decide_from_double(y, rounded)) return {rounded, y, false};
    return mpfr_reference(f, x);
}

inline reference_value hypot_reference(float x, float y)
{
    const double h = std::hypot(static_cast<double>(x), static_cast<double>(y));
    if (std::isnan(h) || std::isinf(h)) return {static_cast<float>(h), h, false};
    float rounded;
    if (h != 0 && decide_from_double(h, rounded)) return {rounded, h, false};
    return mpfr_hypot_reference(x, y);
}

// One binary32 ulp at the exponent of the exact value.
inline double ulp_of(double exact)
{
    const double a = std::fabs(exact);
    if (a < 0x1p-126) return 0x1p-149;
    int e;
    std::frexp(a, &e);
    return std::ldexp(1.0, std::min(e - 1, 127) - 23);
}

struct stats
{
    std::uint64_t inputs = 0;
    std::uint64_t wrong = 0;         // not the correctly rounded float
    std::uint64_t signed_zero = 0;   // +0 where -0 is right, or the reverse
    std::uint64_t nan_vs_number = 0; // NaN where a number is right, or the reverse
    std::uint64_t histogram[4] = {}; // wrong by 1, 2, 3-4, 5+ floats
    double max_error = 0;            // in ulps of the exact value
    std::uint64_t worst_input = 0;   // bits of the input (x, or x:y for pairs)
    bool has_worst = false;

    void record(float returned, const reference_value& ref, std::uint64_t input)
    {
        ++inputs;
        const bool want_nan = std::isnan(ref.rounded), got_nan = std::isnan(returned);
        if (want_nan || got_nan)
        {
            if (want_nan != got_nan) ++nan_vs_number;
            return;
        }
        if (bits(returned) == bits(ref.rounded))
        {
            // Correctly rounded means within half an ulp; the clamp hides only
            // the reference's own last bits.
            if (std::isfinite(returned))
                note_error(std::min(0.5, std::fabs(returned - ref.exact) / ulp_of(ref.exact)),
                           input);
            return;
        }
        if (returned == ref.rounded)
        {
            ++signed_zero;
            return;
        }
        ++wrong;
        const std::int64_t steps = vexal_tools::float_steps(returned, ref.rounded);
        ++histogram[steps <= 1 ? 0 : steps == 2 ? 1 : steps <= 4 ? 2 : 3];
        const double err = std::isfinite(returned) && std::isfinite(ref.rounded)
                               ? std::fabs(returned - ref.exact) / ulp_of(ref.exact)
                               : std::numeric_limits<double>::infinity();
        note_error(err, input);
    }

    void note_error(double err, std::uint64_t input)
    {
        if (!has_worst || err > max_error || (err == max_error && input < worst_input))
        {
            max_error = err;
            worst_input = input;
            has_worst = true;
        }
    }

    void merge(const stats& o)
    {
        inputs += o.inputs;
        wrong += o.wrong;
        signed_zero += o.signed_zero;
        nan_vs_number += o.nan_vs_number;
        for (int i = 0; i < 4; ++i) histogram[i] += o.histogram[i];
        if (o.has_worst) note_error(o.max_error, o.worst_input);
    }
};

} // namespace vexal_accuracy

#endif
