// MPFR set up to round as binary32 does: 24 bits within float's exponent
// range, with subnormalisation, so that an MPFR result converts to the
// correctly rounded float, subnormal and overflowing results included.  The
// tests' references, vexal-accuracy and vexal-eval --compare all round
// through here.  Needs MPFR (link PkgConfig::MPFR).
#ifndef VEXAL_TOOLS_COMMON_MPFR_BINARY32_HPP
#define VEXAL_TOOLS_COMMON_MPFR_BINARY32_HPP

#include <mpfr.h>

namespace vexal_tools {

using mpfr_unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR's exponents of float's smallest subnormal (2^-149 = 0.5 * 2^-148)
// and of its overflow threshold (2^128 = 0.5 * 2^129: everything at or above
// 2^128 overflows, so the largest kept exponent is 128).
constexpr mpfr_exp_t binary32_emin = -148;
constexpr mpfr_exp_t binary32_emax = 128;

// The binary32 exponent range for the lifetime of the object, the previous
// range afterwards (MPFR keeps it per thread).
class binary32_range
{
public:
    binary32_range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(binary32_emin);
        mpfr_set_emax(binary32_emax);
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

// Runs call(r) (an MPFR operation into r, returning its ternary value) for r
// of 24 bits within the binary32 range, then brings r into that range and
// rounds it as a subnormal float would be; returns the final ternary value.
// mpfr_get_flt(r, MPFR_RNDN) is then exact.
template <class Call> int round_as_binary32(mpfr_ptr r, Call call)
{
    const binary32_range range;
    int t = call(r);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    return mpfr_subnormalize(r, t, MPFR_RNDN);
}

// log|Gamma(x)| with the sign dropped, in MPFR's unary shape (lgammaf's
// reference).
inline int mpfr_lgamma_abs(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rnd)
{
    int sign = 0;
    return mpfr_lgamma(r, &sign, a, rnd);
}

} // namespace vexal_tools

#endif
