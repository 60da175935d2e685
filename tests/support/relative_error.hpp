// Errors of a double against the exact value, in MPFR at 200 bits: far
// beyond any double, so the difference and quotient add nothing to the
// error measured.
#ifndef VEXAL_TESTS_RELATIVE_ERROR_HPP
#define VEXAL_TESTS_RELATIVE_ERROR_HPP

#include <cmath>

#include <mpfr.h>

#include "mpfr_binary32.hpp"

namespace vexal_test {

constexpr mpfr_prec_t exact_precision = 200;

// f(x) into out, rounded to out's precision.
inline void exact_value(mpfr_ptr out, vexal_tools::mpfr_unary f, double x)
{
    mpfr_set_d(out, x, MPFR_RNDN);
    f(out, out, MPFR_RNDN);
}

// |y - exact| / |exact|; where exact is 0, 0 for y = 0 and infinity
// otherwise.
inline double relative_error(double y, mpfr_srcptr exact)
{
    if (mpfr_zero_p(exact)) return y == 0 ? 0 : INFINITY;
    mpfr_t diff;
    mpfr_init2(diff, exact_precision);
    mpfr_set_d(diff, y, MPFR_RNDN);
    mpfr_sub(diff, diff, exact, MPFR_RNDN);
    mpfr_div(diff, diff, exact, MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(diff, MPFR_RNDN));
    mpfr_clear(diff);
    return e;
}

// |y - f(x)| / |f(x)|, as above.
inline double relative_error(vexal_tools::mpfr_unary f, double x, double y)
{
    mpfr_t exact;
    mpfr_init2(exact, exact_precision);
    exact_value(exact, f, x);
    const double e = relative_error(y, exact);
    mpfr_clear(exact);
    return e;
}

} // namespace vexal_test

#endif
