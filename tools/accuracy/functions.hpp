// The special functions under measurement: ours, the system C library's
// float function of the same name, the system's double function (the cheap
// evaluation that decides most roundings) and the MPFR reference.
#ifndef VEXAL_ACCURACY_FUNCTIONS_HPP
#define VEXAL_ACCURACY_FUNCTIONS_HPP

#include <mpfr.h>

#include <cmath>
#include <string_view>
#include <vector>

#include <vexal/math_c99f.h>

#include "mpfr_binary32.hpp"
#include "system_functions.hpp"

namespace vexal_accuracy {

namespace system = vexal_tools::system;

using float_fn = float (*)(float);
using double_fn = double (*)(double);
using mpfr_fn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Where the double evaluation may not carry its relative error bound, or its
// result says nothing about the sign of a zero, the reference is asked.
enum class zero_result
{
    ask_reference, // an exact zero: its sign comes from the reference
    positive,      // the true value is positive and below every float
    sign_of_gamma, // the true value's sign is that of Gamma(x), x < 0
};

struct unary_function
{
    const char* name;
    float_fn ours;
    float_fn system;
    double_fn cheap;
    mpfr_fn reference;
    zero_result on_zero;
    // Below this magnitude of the result the double evaluation is not
    // trusted to its relative bound (zeros of lgamma).
    double trust_above;
    std::vector<std::pair<float, float>> regions; // extra ranges sampled densely
};

// lgammaf writes the global signgam; the measurement runs on many threads.
inline float system_lgammaf(float x)
{
    int sign;
    return lgammaf_r(x, &sign);
}

inline double system_lgamma(double x)
{
    int sign;
    return lgamma_r(x, &sign);
}

inline double system_acosh(double x) { return ::acosh(x); }
inline double system_asinh(double x) { return ::asinh(x); }
inline double system_atanh(double x) { return ::atanh(x); }
inline double system_cbrt(double x) { return ::cbrt(x); }
inline double system_erf(double x) { return ::erf(x); }
inline double system_erfc(double x) { return ::erfc(x); }
inline double system_expm1(double x) { return ::expm1(x); }
inline double system_log1p(double x) { return ::log1p(x); }
inline double system_tgamma(double x) { return ::tgamma(x); }

inline const std::vector<unary_function>& unary_functions()
{
    using enum zero_result;
    // clang-format off
    static const std::vector<unary_function> table = {
        {"acoshf", vexal_acoshf, system::acoshf, system_acosh, mpfr_acosh, ask_reference, 0,
         {{1.0f, 1.01f}, {1.49f, 1.51f}, {6.7e7f, 6.72e7f}}},
        {"asinhf", vexal_asinhf, system::asinhf, system_asinh, mpfr_asinh, ask_reference, 0,
         {{-1e-3f, 1e-3f}, {0.49f, 0.51f}, {6.7e7f, 6.72e7f}}},
        {"atanhf", vexal_atanhf, system::atanhf, system_atanh, mpfr_atanh, ask_reference, 0,
         {{-1e-3f, 1e-3f}, {0.49f, 0.51f}, {0.999f, 1.0f}}},
        {"cbrtf", vexal_cbrtf, system::cbrtf, system_cbrt, mpfr_cbrt, ask_reference, 0,
         {{0.5f, 8.0f}, {-8.0f, -0.5f}}},
        {"erff", vexal_erff, system::erff, system_erf, mpfr_erf, ask_reference, 0,
         {{-1e-9f, 1e-9f}, {0.45f, 0.55f}, {1.45f, 1.55f}, {2.45f, 2.55f}, {4.45f, 4.55f},
          {5.7f, 5.9f}}},
        {"erfcf", vexal_erfcf, system::erfcf, system_erfc, mpfr_erfc, positive, 0,
         {{-0.55f, 0.55f}, {1.45f, 1.55f}, {2.45f, 2.55f}, {4.45f, 4.55f}, {9.0f, 10.5f}}},
        {"expm1f", vexal_expm1f, system::expm1f, system_expm1, mpfr_expm1, ask_reference, 0,
         {{-0.55f, 0.55f}, {88.0f, 89.0f}}},
        {"lgammaf", vexal_lgammaf, system_lgammaf, system_lgamma, vexal_tools::mpfr_lgamma_abs, ask_reference,
         0x1p-10, {{0.9f, 3.1f}, {-4.0f, -2.0f}, {14.5f, 15.5f}, {99.0f, 101.0f}}},
        {"log1pf", vexal_log1pf, system::log1pf, system_log1p, mpfr_log1p, ask_reference, 0,
         {{-1.0f, -0.99f}, {-1e-3f, 1e-3f}}},
        {"tgammaf", vexal_tgammaf, system::tgammaf, system_tgamma, mpfr_gamma, sign_of_gamma, 0,
         {{-21.0f, -19.0f}, {-41.0f, -34.0f}, {0.0f, 3.0f}, {34.0f, 36.0f}}},
    };
    // clang-format on
    return table;
}

inline const unary_function* find_unary(std::string_view name)
{
    for (const auto& f : unary_functions())
        if (name == f.name) return &f;
    return nullptr;
}

} // namespace vexal_accuracy

#endif
