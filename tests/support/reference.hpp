// Correctly rounded binary32 references from MPFR: 24-bit precision with the
// exponent range of float and subnormalisation, so that subnormal and
// overflowing results round exactly as a float would.
#ifndef VEXAL_TESTS_REFERENCE_HPP
#define VEXAL_TESTS_REFERENCE_HPP

#include <mpfr.h>

namespace vexal_test {

using mpfr_unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

class binary32_range
{
public:
    binary32_range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
    }
    ~binary32_range()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    binary32_range(const binary32_range&) = delete;
    binary32_range& operator=(const binary32_range&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// log|Gamma(x)| with the sign dropped, in MPFR's unary shape.
inline int mpfr_lgamma_abs(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rnd)
{
    int sign = 0;
    return mpfr_lgamma(r, &sign, a, rnd);
}

inline float correctly_rounded(mpfr_unary f, float x)
{
    binary32_range range;
    mpfr_t a, r;
    mpfr_init2(a, 24);
    mpfr_init2(r, 24);
    mpfr_set_flt(a, x, MPFR_RNDN);
    int t = f(r, a, MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    float out = mpfr_get_flt(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    return out;
}

inline float correctly_rounded_hypot(float x, float y)
{
    binary32_range range;
    mpfr_t a, b, r;
    mpfr_init2(a, 24);
    mpfr_init2(b, 24);
    mpfr_init2(r, 24);
    mpfr_set_flt(a, x, MPFR_RNDN);
    mpfr_set_flt(b, y, MPFR_RNDN);
    int t = mpfr_hypot(r, a, b, MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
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
