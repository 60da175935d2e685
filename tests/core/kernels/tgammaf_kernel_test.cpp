// The tgammaf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own, densely around
// each of its boundaries and on every float whose result is subnormal or
// next to FLT_MIN or FLT_MAX; and its two approximations, the Gamma rows and
// the sine, against MPFR within the bounds its rounding test assumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/gamma.hpp>
#include <vexal/math/special_functions/kernels/tgamma_table.hpp>

namespace {

using namespace vexal_test;
namespace kernels = vexal::math::detail::kernels;

const auto tgammaf_with = [](float x, auto policy) { return vexal::math::tgamma(x, policy); };

TEST(TgammafKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(tgammaf_with);
    const float cases[] = {
        // 1/z exactly at the overflow threshold
        0x1p-128f,
        -0x1p-128f,
        // factorials: the first, the first of the rows, the largest finite
        1.0f,
        2.0f,
        35.0f,
        // a factorial past FLT_MAX: ERANGE
        36.0f,
        // poles
        -1.0f,
        -2.0f,
        -20.0f,
        -42.0f,
        -0x1p23f,
        // underflow: ERANGE, +0 whatever the sign
        -42.5f,
    };
    for (const float z : cases) expect_same_as_reference(tgammaf_with, z);
}

TEST(TgammafKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        0.0f,
        -0.0f,                   // subnormal arguments, the overflowing 1/z
        1.4901161193847656e-08f, // the reference's 1/z - euler ends
        -0x1p-54f,               // 1 + z stops rounding to 1
        -0x1p-29f,               // 1 + z stops being exact
        0.5f,
        1.0f,
        2.0f,
        -0.5f,
        -1.0f,
        -2.0f,              // the branches below 2
        35.04010009765625f, // overflow from here on
        -20.0f,             // the reference's reflection
        -41.0f,
        -42.0f,   // the last subnormal results
        -0x1p23f, // every float an integer
    };
    for (const float b : boundaries)
        expect_same_around_on_its_side(tgammaf_with, b, 4096, up_to_infinity);
    // Each row of the table begins at a half integer, on both sides.
    for (float a = 2.5f; a < 42.0f; a += 0.5f)
    {
        expect_same_around_on_its_side(tgammaf_with, a, 512, up_to_infinity);
        expect_same_around_on_its_side(tgammaf_with, -a, 512, up_to_infinity);
    }
}

TEST(TgammafKernel, ResultsNextToTheEndsOfTheFloats)
{
    // Just below the overflow: results next to FLT_MAX.
    expect_same_between(tgammaf_with, 35.0f, 35.04010009765625f);
    // Results about FLT_MIN, subnormal or rounding to 0.
    expect_same_between(tgammaf_with, -42.0f, -33.0f);
}

TEST(TgammafKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade, both signs.
    std::mt19937 gen(20261224);
    expect_same_on_sample(tgammaf_with, gen, 300000, random_float);
    // and of the interval where nearly all the work is.
    std::uniform_real_distribution<float> spread(-43.0f, 36.0f);
    expect_same_on_sample(tgammaf_with, gen, 300000, [&](std::mt19937& g) { return spread(g); });
}

TEST(TgammafKernel, GammaRowsWithinTheirBound)
{
    // 2^-49.5 of Gamma on every row, the fit and the evaluation together; the
    // kernel's bound counts on it.
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> spread(0.0, 0.5);
    mpfr_t exact;
    mpfr_init2(exact, exact_precision);
    double worst = 0;
    for (int row = 0; row < 80; ++row)
    {
        for (int i = 0; i < 500; ++i)
        {
            const double x = i == 0 ? 0.0 : i == 1 ? std::nextafter(0.5, 0.0) : spread(gen);
            mpfr_set_d(exact, 2 + 0.5 * row, MPFR_RNDN);
            mpfr_add_d(exact, exact, x, MPFR_RNDN);
            mpfr_gamma(exact, exact, MPFR_RNDN);
            worst = std::max(worst, relative_error(kernels::gamma_row(row, x), exact));
        }
    }
    mpfr_clear(exact);
    EXPECT_LT(worst, 0x1.6a09e667f3bcdp-50) << std::hexfloat << worst; // 2^-49.5
}

TEST(TgammafKernel, SineWithinItsBound)
{
    // 2^-50 of sin(pi d) on |d| <= 1/2.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> spread(-0.5, 0.5);
    mpfr_t exact, pi;
    mpfr_inits2(exact_precision, exact, pi, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    double worst = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const double d = i == 0 ? 0.5 : i == 1 ? -0x1p-60 : spread(gen);
        mpfr_mul_d(exact, pi, d, MPFR_RNDN);
        mpfr_sin(exact, exact, MPFR_RNDN);
        worst = std::max(worst, relative_error(kernels::sin_pi(d), exact));
    }
    mpfr_clears(exact, pi, static_cast<mpfr_ptr>(nullptr));
    EXPECT_LT(worst, 0x1p-50) << std::hexfloat << worst;
}

} // namespace
