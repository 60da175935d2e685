// The lgammaf kernel against the reference evaluation (float_kernels off),
// bits, errno and sign, on the arguments it treats on their own and densely
// around each of its boundaries and the reference's; and the kernel's
// double against MPFR within the error bounds its rounding tests assume.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/gamma.hpp>
#include <vexal/math/special_functions/kernels/lgammaf.hpp>

namespace {

using namespace vexal_test;
namespace kernels = vexal::math::detail::kernels;

// The kernel's double, decided or not.
double kernel_double(double x)
{
    double y = std::numeric_limits<double>::quiet_NaN();
    int sign;
    kernels::lgammaf(static_cast<float>(x), y, sign);
    return y;
}

// lgammaf with the sign it reports.
const auto lgammaf_with = [](float x, auto policy) {
    int sign = 2;
    const float v = vexal::math::lgamma(x, &sign, policy);
    return value_and_sign{v, sign};
};

TEST(LgammafKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(lgammaf_with);
    const float cases[] = {
        1.0f,            // 0 exactly
        2.0f,            // 0 exactly
        -1.0f,           // pole
        -20.0f,          // pole
        -0x1p23f,        // pole, and every float below
        -0x1.fffffep22f, // the last negative non-integer: r = 1/2
    };
    for (const float x : cases) expect_same_as_reference(lgammaf_with, x);
}

TEST(LgammafKernel, AroundItsBoundaries)
{
    // Every interval of the table, [2^-4, 128), both ends.
    for (int e = -4; e <= 6; ++e)
        for (int j = 0; j <= 16; ++j)
            expect_same_around_on_its_side(lgammaf_with, std::ldexp(1.0f + j / 16.0f, e), 2048,
                                           up_to_infinity);
    const float boundaries[] = {
        0.0f,      // subnormal arguments
        0x1p-26f,  // ln|1/z - euler| / the small form
        -0x1p-26f, // and the reflection
        -0x1p-4f,
        15.0f,            // the reference's recurrence / log(Gamma)
        100.0f,           // the reference's Lanczos form
        128.0f,           // the table / Stirling's series
        0x1.895f1cp+121f, // ln Gamma(z) reaches 2^128 (overflow)
        -0x1p23f,         // poles from here down
        -0x1p22f,
    };
    for (const float b : boundaries)
        expect_same_around_on_its_side(lgammaf_with, b, 4096, up_to_infinity);
    // The negative integers and the negative zeros of ln|Gamma| (near
    // -2.4570247 and -2.7476826 the first pair), where the absolute bound
    // sends inputs to the reference.
    for (int n = 1; n <= 20; ++n)
        expect_same_around_on_its_side(lgammaf_with, static_cast<float>(-n), 4096, up_to_infinity);
    for (const float z : {-2.4570247f, -2.7476826f, -3.1435539f, -3.9552197f, -4.0391543f,
                          -4.9991775f, -5.0082040f})
        expect_same_around_on_its_side(lgammaf_with, z, 65536, up_to_infinity);
}

TEST(LgammafKernel, PositiveWithinItsErrorBound)
{
    // Every 65521st positive finite float: the relative bound 2^-49.
    for (std::uint32_t m = 1; m < 0x7f800000u; m += 65521)
    {
        const double x = std::bit_cast<float>(m);
        if (x == 1 || x == 2) continue;
        ASSERT_LT(relative_error(vexal_tools::mpfr_lgamma_abs, x, kernel_double(x)), 0x1p-49)
            << std::hexfloat << x;
    }
}

TEST(LgammafKernel, NegativeWithinItsErrorBound)
{
    // Every 65521st negative non-integer float from -2^-26 on: the absolute
    // bound 2^-49 (|ln Gamma(-z)| + |ln|z sin(pi z)|| + 2), a quarter of
    // what the rounding test allows for both evaluations.
    mpfr_t exact, got, l1, l2;
    mpfr_inits2(exact_precision, exact, got, l1, l2, static_cast<mpfr_ptr>(nullptr));
    for (std::uint32_t m = 0xb2800000u; m < 0xcb000000u; m += 65521)
    {
        const double x = std::bit_cast<float>(m);
        if (x == std::nearbyint(x)) continue;
        const double y = kernel_double(x);
        exact_value(exact, vexal_tools::mpfr_lgamma_abs, x);
        exact_value(l1, vexal_tools::mpfr_lgamma_abs, -x);
        mpfr_const_pi(l2, MPFR_RNDN);
        mpfr_mul_d(l2, l2, x, MPFR_RNDN);
        mpfr_sin(l2, l2, MPFR_RNDN);
        mpfr_mul_d(l2, l2, x, MPFR_RNDN);
        mpfr_abs(l2, l2, MPFR_RNDN);
        mpfr_log(l2, l2, MPFR_RNDN);
        const double size =
            std::fabs(mpfr_get_d(l1, MPFR_RNDN)) + std::fabs(mpfr_get_d(l2, MPFR_RNDN)) + 2;
        mpfr_set_d(got, y, MPFR_RNDN);
        mpfr_sub(got, got, exact, MPFR_RNDN);
        ASSERT_LT(std::fabs(mpfr_get_d(got, MPFR_RNDN)), 0x1p-49 * size) << std::hexfloat << x;
    }
    mpfr_clears(exact, got, l1, l2, static_cast<mpfr_ptr>(nullptr));
}

} // namespace
