// The tgammaf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own, densely around
// each of its boundaries and on every float whose result is subnormal or
// next to FLT_MIN or FLT_MAX; and its two approximations, the Gamma rows and
// the sine, against MPFR within the bounds its rounding test assumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "c_policy.hpp"
#include <vexal/math/special_functions/kernels/tgamma_table.hpp>

namespace {

using vexal::math::policies::c_policy;
using vexal::math::policies::reference_policy;
namespace kernels = vexal::math::detail::kernels;

// Every NaN counts as the same NaN.
std::uint32_t result_bits(float v)
{
    return std::isnan(v) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(v);
}

void expect_same_as_reference(float z)
{
    errno = 0;
    const float got = vexal::math::tgamma(z, c_policy());
    const int got_errno = errno;
    errno = 0;
    const float want = vexal::math::tgamma(z, reference_policy());
    const int want_errno = errno;
    EXPECT_EQ(result_bits(got), result_bits(want)) << std::hexfloat << z;
    EXPECT_EQ(got_errno, want_errno) << std::hexfloat << z;
}

// count floats each side of b (b itself included), by bit pattern, within
// b's sign.
void expect_same_around(float b, std::uint32_t count)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(b);
    const std::uint32_t sign = bits & 0x80000000u, magnitude = bits & 0x7fffffffu;
    const std::uint32_t first = magnitude > count ? magnitude - count : 0;
    const std::uint32_t last = std::min(magnitude + count, 0x7f800000u);
    for (std::uint32_t m = first; m <= last; ++m)
        expect_same_as_reference(std::bit_cast<float>(sign | m));
}

// Every float in [lo, hi], lo and hi of one sign.
void expect_same_between(float lo, float hi)
{
    for (float z = lo; z <= hi; z = std::nextafter(z, hi + 1)) expect_same_as_reference(z);
}

TEST(TgammafKernel, ArgumentsTreatedOnTheirOwn)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {
        std::numeric_limits<float>::quiet_NaN(),  // NaN, errno untouched
        -std::numeric_limits<float>::quiet_NaN(), // the sign of a NaN changes nothing
        inf,                                      // ERANGE, +infinity
        -inf,                                     // a pole: EDOM
        0.0f,
        -0.0f,                                     // poles
        std::numeric_limits<float>::denorm_min(),  // 1/z - euler, ERANGE +infinity
        -std::numeric_limits<float>::denorm_min(), // 1/z, ERANGE -infinity
        0x1p-128f,
        -0x1p-128f, // 1/z exactly at the overflow threshold
        1.0f,
        2.0f,
        35.0f,   // factorials: the first, the first of the rows, the largest finite
        36.0f,   // a factorial past FLT_MAX: ERANGE
        FLT_MAX, // ERANGE
        -1.0f,
        -2.0f,
        -20.0f,
        -42.0f,
        -0x1p23f,
        -FLT_MAX, // poles
        -42.5f,   // underflow: ERANGE, +0 whatever the sign
    };
    for (const float z : cases) expect_same_as_reference(z);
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
    for (const float b : boundaries) expect_same_around(b, 4096);
    // Each row of the table begins at a half integer, on both sides.
    for (float a = 2.5f; a < 42.0f; a += 0.5f)
    {
        expect_same_around(a, 512);
        expect_same_around(-a, 512);
    }
}

TEST(TgammafKernel, ResultsNextToTheEndsOfTheFloats)
{
    // Just below the overflow: results next to FLT_MAX.
    expect_same_between(35.0f, 35.04010009765625f);
    // Results about FLT_MIN, subnormal or rounding to 0.
    expect_same_between(-42.0f, -33.0f);
}

TEST(TgammafKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade, both signs.
    std::mt19937 gen(20261224);
    for (int i = 0; i < 300000; ++i)
        expect_same_as_reference(std::bit_cast<float>(static_cast<std::uint32_t>(gen())));
    // and of the interval where nearly all the work is.
    std::uniform_real_distribution<float> spread(-43.0f, 36.0f);
    for (int i = 0; i < 300000; ++i) expect_same_as_reference(spread(gen));
}

// |y - f| / |f| with f the exact value, in MPFR at 200 bits.
double relative_error(double y, const mpfr_t exact)
{
    mpfr_t diff;
    mpfr_init2(diff, 200);
    mpfr_set_d(diff, y, MPFR_RNDN);
    mpfr_sub(diff, diff, exact, MPFR_RNDN);
    mpfr_div(diff, diff, exact, MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(diff, MPFR_RNDN));
    mpfr_clear(diff);
    return e;
}

TEST(TgammafKernel, GammaRowsWithinTheirBound)
{
    // 2^-49.5 of Gamma on every row, the fit and the evaluation together; the
    // kernel's bound counts on it.
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> spread(0.0, 0.5);
    mpfr_t exact;
    mpfr_init2(exact, 200);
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
    mpfr_inits2(200, exact, pi, static_cast<mpfr_ptr>(nullptr));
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
