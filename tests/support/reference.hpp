// Correctly rounded references from MPFR: binary32 results through the
// support library's binary32 rounding (subnormal and overflowing results
// round exactly as a float would), and double ones at 53 bits.
#ifndef VEXAL_TESTS_REFERENCE_HPP
#define VEXAL_TESTS_REFERENCE_HPP

#include <mpfr.h>

#include "mpfr_binary32.hpp"

namespace vexal_test {

using vexal_tools::mpfr_lgamma_abs;
using vexal_tools::mpfr_unary;

inline float correctly_rounded(mpfr_unary f, float x)
{
    mpfr_t a, r;
    mpfr_init2(a, 24);
    mpfr_init2(r, 24);
    mpfr_set_flt(a, x, MPFR_RNDN);
    vexal_tools::round_as_binary32(r, [&](mpfr_ptr out) { return f(out, a, MPFR_RNDN); });
    float out = mpfr_get_flt(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    return out;
}

inline float correctly_rounded_hypot(float x, float y)
{
    mpfr_t a, b, r;
    mpfr_init2(a, 24);
    mpfr_init2(b, 24);
    mpfr_init2(r, 24);
    mpfr_set_flt(a, x, MPFR_RNDN);
    mpfr_set_flt(b, y, MPFR_RNDN);
    vexal_tools::round_as_binary32(r,
                                   [&](mpfr_ptr out) { return mpfr_hypot(out, a, b, MPFR_RNDN); });
    float out = mpfr_get_flt(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(b);
    mpfr_clear(r);
    return out;
}

// The double nearest to f(x) for a double x.
inline double correctly_rounded_double(mpfr_unary f, double x)
{
    mpfr_t a, r;
    mpfr_init2(a, 53);
    mpfr_init2(r, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    f(r, a, MPFR_RNDN);
    double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    return out;
}

} // namespace vexal_test

#endif
