// log1p, expm1, the inverse hyperbolic functions, the cube root and the
// hypotenuse through the shared library.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include <vexal/math_c99f.h>

#include "support/cases.hpp"

using namespace vexal_test;

namespace {

// The reference value, computed by MPFR and rounded to float.
float cr(mpfr_unary f, float x) { return correctly_rounded(f, x); }

// Across the whole float range: within one ulp of the correctly rounded
// result, the same non-finite class, and errno only where the library
// reports by design.
struct sweep_spec
{
    const char* name;
    float (*fn)(float);
    mpfr_unary reference;
    // Asks for the mirror check f(-x) = -f(x), bit for bit.
    bool odd;
};

// One instance per function, so the same sweep serves them all and a failure names the function.
class Sweep : public ::testing::TestWithParam<sweep_spec>
{};

TEST_P(Sweep, StaysWithinOneUlpOfTheCorrectlyRoundedResult)
{
    const sweep_spec& s = GetParam();
    for (const float x : spread_of_floats(40000))
    {
        errno = 0;
        const float r = s.fn(x);
        // Saved at once, because computing the reference or printing a message could change errno
        // before it is checked.
        const int e = errno;
        const float want = cr(s.reference, x);
        // A distance in ulps means nothing for NaN or infinity, so the bits must match. errno is
        // left to the tables below, since the functions differ: infinity gives ERANGE from acoshf
        // but 0 from log1pf.
        if (std::isnan(want) || std::isinf(want))
        {
            EXPECT_TRUE(same_bits(want, r)) << s.name << " at " << describe(x);
            continue;
        }
        // An ASSERT, so that the first miss ends this function's sweep instead of filling the log
        // with thousands of lines.
        ASSERT_LE(ulp_distance(r, want), 1)
            << s.name << " at " << describe(x) << ": " << describe(r) << " vs " << describe(want);
        // For subnormal results the functions follow different rules: expm1f reports 1e-40 with
        // ERANGE, while log1pf returns the smallest subnormal without a report. The sweep
        // therefore asks nothing of errno there.
        const bool tiny = want != 0 && std::fabs(want) < flt_min;
        if (!tiny && !std::isinf(r))
        {
            EXPECT_EQ(e, 0) << s.name << " at " << describe(x);
        }
        // Zero is left out here. The signed zeros have rows of their own in the tables of the odd
        // functions.
        if (s.odd && x != 0)
        {
            errno = 0;
            EXPECT_TRUE(same_bits(-r, s.fn(-x))) << s.name << " is odd, at " << describe(x);
        }
    }
}

// The last argument builds the test name from the function's name, so each name must be unique and
// made of characters that are valid in an identifier.
INSTANTIATE_TEST_SUITE_P(Elementary, Sweep,
                         ::testing::Values(sweep_spec{"log1pf", vexal_log1pf, mpfr_log1p, false},
                                           sweep_spec{"expm1f", vexal_expm1f, mpfr_expm1, false},
                                           sweep_spec{"acoshf", vexal_acoshf, mpfr_acosh, false},
                                           sweep_spec{"asinhf", vexal_asinhf, mpfr_asinh, true},
                                           sweep_spec{"atanhf", vexal_atanhf, mpfr_atanh, true},
                                           sweep_spec{"cbrtf", vexal_cbrtf, mpfr_cbrt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Log1p, GuardsTheDomainAndThePole)
{
    // The spacing of floats just below 1 in magnitude is 2^-24, so this is the nearest float to
    // the pole that is still inside the domain. Its result is finite, about -16.6.
    const float above_minus_one = -1.0f + 0x1p-24f;
    // The pole itself gives -infinity with ERANGE and anything below it NaN with EDOM. NaN and
    // +infinity pass through without a report, and so does the smallest subnormal.
    check_cases(vexal_log1pf, {
                                  {-1.0f, -inf, ERANGE},
                                  {-1.5f, qnan, EDOM},
                                  {-inf, qnan, EDOM},
                                  {above_minus_one, cr(mpfr_log1p, above_minus_one), 0},
                                  {-0.0f, -0.0f, 0},
                                  {0.0f, 0.0f, 0},
                                  {inf, inf, 0},
                                  {qnan, qnan, 0},
                                  {flt_max, cr(mpfr_log1p, flt_max), 0},
                                  {denorm_min, denorm_min, 0},
                              });
}

TEST(Expm1, BranchesAndRangeEnds)
{
    // The largest float whose e^x - 1 still fits, and the next one up.
    float last_finite = static_cast<float>(std::log(static_cast<double>(flt_max)));
    // The logarithm, about 88.72, may round up when cast to float and then land past the limit.
    // Stepping down until the double result fits makes the bound exact without a hard-coded
    // constant.
    while (std::exp(static_cast<double>(last_finite)) - 1 > flt_max)
        last_finite = std::nextafter(last_finite, 0.0f);
    // The very next float, so the two rows using this pair fix the point of overflow with no gap
    // between them.
    const float first_infinite = std::nextafter(last_finite, inf);
    // At 709 e^x is still finite in double, about 8.2e307, but far beyond float, so the overflow
    // has to be caught on the way to float. At -709 it vanishes beside 1 and the result is exactly
    // -1, with no underflow reported. An infinite argument is reported only when the result is
    // infinite too.
    check_cases(vexal_expm1f,
                {
                    {0.5f, cr(mpfr_expm1, 0.5f), 0},
                    {-0.5f, cr(mpfr_expm1, -0.5f), 0},
                    {std::nextafter(0.5f, 1.0f), cr(mpfr_expm1, std::nextafter(0.5f, 1.0f)), 0},
                    {-0.0f, -0.0f, 0},
                    {0.0f, 0.0f, 0},
                    {last_finite, cr(mpfr_expm1, last_finite), 0},
                    {first_infinite, inf, ERANGE},
                    {709.0f, inf, ERANGE},
                    {inf, inf, ERANGE},
                    {-709.0f, -1.0f, 0},
                    {-inf, -1.0f, 0},
                    {1e-40f, 1e-40f, ERANGE},
                    {-denorm_min, -denorm_min, ERANGE},
                    {qnan, qnan, 0},
                });
}

TEST(Acosh, DomainSeriesAndBranchBoundaries)
{
    // Floats in [1, 2) are 2^-23 apart, so this is the neighbour of 1.5 and the pair tests both
    // sides of that boundary.
    const float just_below_1_5 = 1.5f - 0x1p-23f;
    // From 2^26 on floats are 8 apart, so this is the first one above the boundary.
    const float above_2_26 = 0x1p26f + 8.0f;
    // NaN counts as outside the domain here and gives EDOM, unlike in log1pf and expm1f, where it
    // passes silently. 1 - 2^-24 is the closest float below the domain.
    check_cases(vexal_acoshf, {
                                  {1.0f, 0.0f, 0},
                                  {1.0f - 0x1p-24f, qnan, EDOM},
                                  {0.0f, qnan, EDOM},
                                  {-inf, qnan, EDOM},
                                  {qnan, qnan, EDOM},
                                  {inf, inf, ERANGE},
                              });
    // The first value is the smallest float above 1, where acosh is about sqrt(2 * 2^-23) = 2^-11.
    // Forming it from a difference of nearly equal numbers would lose most digits there.
    for (const float x : {1.0f + 0x1p-23f, just_below_1_5, 1.5f, 0x1p26f, above_2_26, flt_max})
    {
        errno = 0;
        EXPECT_LE(ulp_distance(vexal_acoshf(x), cr(mpfr_acosh, x)), 1) << describe(x);
        EXPECT_EQ(errno, 0);
    }
}

TEST(Asinh, SeriesBoundariesAndSpecialValues)
{
    // At 1e-9 the next series term, x^3 / 6, is about 1.7e-28 and far below half an ulp, so the
    // argument itself is the correct result. Subnormal results are reported although they are
    // exact copies.
    check_cases(vexal_asinhf, {
                                  {-0.0f, -0.0f, 0},
                                  {0.0f, 0.0f, 0},
                                  {1e-5f, cr(mpfr_asinh, 1e-5f), 0},
                                  {1e-9f, 1e-9f, 0},
                                  {inf, inf, ERANGE},
                                  {-inf, -inf, ERANGE},
                                  {qnan, qnan, EDOM},
                                  {1e-40f, 1e-40f, ERANGE},
                                  {-1e-40f, -1e-40f, ERANGE},
                              });
    // 2^-13 and 2^-26 are the fourth and the square root of the double epsilon, and 2^26 is the
    // reciprocal of the latter. Neighbours stand beside several of these values so that both sides
    // are run. All results are normal floats, hence errno 0.
    for (const float x : {0x1p-13f, std::nextafter(0x1p-13f, 0.0f), 0x1p-26f, 0.5f,
                          std::nextafter(0.5f, 0.0f), 0x1p26f, 0x1p26f + 8.0f, flt_max})
    {
        errno = 0;
        EXPECT_LE(ulp_distance(vexal_asinhf(x), cr(mpfr_asinh, x)), 1) << describe(x);
        // Asked for exactly, as a sign handled differently in one range could stay within one ulp
        // and still break the symmetry.
        EXPECT_TRUE(same_bits(-vexal_asinhf(x), vexal_asinhf(-x))) << describe(x);
        EXPECT_EQ(errno, 0);
    }
}

TEST(Atanh, DomainPolesAndBranchBoundaries)
{
    // The two ends of the domain are poles and give an infinity with the sign of x and ERANGE. One
    // float beyond them, and at either infinity, the result is NaN with EDOM.
    check_cases(vexal_atanhf, {
                                  {1.0f, inf, ERANGE},
                                  {-1.0f, -inf, ERANGE},
                                  {1.0f + 0x1p-23f, qnan, EDOM},
                                  {-2.0f, qnan, EDOM},
                                  {inf, qnan, EDOM},
                                  {-inf, qnan, EDOM},
                                  {qnan, qnan, EDOM},
                                  {-0.0f, -0.0f, 0},
                                  {1e-40f, 1e-40f, ERANGE},
                              });
    // 0.5 - 2^-25 is the float just below 0.5, and 1 - 2^-24 the last one before the pole.
    for (const float x : {0.5f, 0.5f - 0x1p-25f, 1.0f - 0x1p-24f, 0x1p-13f, 1e-5f})
    {
        errno = 0;
        EXPECT_LE(ulp_distance(vexal_atanhf(x), cr(mpfr_atanh, x)), 1) << describe(x);
        EXPECT_EQ(errno, 0);
    }
    // A check by hand that does not need MPFR: atanh(1 - 2^-24) is about 0.5 * ln(2^25) = 12.5 *
    // 0.6931 = 8.664.
    EXPECT_NEAR(vexal_atanhf(1.0f - 0x1p-24f), 8.66, 0.01);
}

TEST(Cbrt, ExactCubesRemaindersAndExtremes)
{
    // Perfect cubes must come out exact, not merely within an ulp. The root pulls extremes towards
    // 1: the smallest subnormal, 2^-149, gives about 2^-49.7, a normal float, so nothing is
    // reported. Infinities pass without a report, but NaN sets EDOM.
    check_cases(vexal_cbrtf, {
                                 {0.0f, 0.0f, 0},
                                 {-0.0f, -0.0f, 0},
                                 {inf, inf, 0},
                                 {-inf, -inf, 0},
                                 {qnan, qnan, EDOM},
                                 {8.0f, 2.0f, 0},
                                 {-27.0f, -3.0f, 0},
                                 {1000.0f, 10.0f, 0},
                                 {2.0f, cr(mpfr_cbrt, 2.0f), 0},
                                 {0.25f, cr(mpfr_cbrt, 0.25f), 0},
                                 {denorm_min, cr(mpfr_cbrt, denorm_min), 0},
                                 {flt_max, cr(mpfr_cbrt, flt_max), 0},
                             });
}

struct binary_case
{
    // Compared by bits, so a hypotenuse of -0 would fail where +0 is expected.
    float x, y, expected;
    int expected_errno;
};

TEST(Hypot, ExactCasesInfinitiesNaNsAndOverflow)
{
    // Its square, 2^254, overflows a float, but the hypotenuse of two of them is sqrt(2) * 2^127,
    // about 2.4e38, and fits. Squaring unscaled floats would give infinity.
    const float two_127 = 0x1p127f;
    // An infinity wins over a NaN in either position and is reported, while a NaN beside a finite
    // number passes without a report. With y = 2^-23 the correction to 1 is about y^2 / 2 = 2^-47,
    // far under half an ulp, so the result stays 1. The squares of 1e-30 would underflow in float.
    const binary_case cases[] = {
        {3.0f, 4.0f, 5.0f, 0},
        {-3.0f, -4.0f, 5.0f, 0},
        {5.0f, 12.0f, 13.0f, 0},
        {0.0f, 0.0f, 0.0f, 0},
        {-0.0f, -0.0f, 0.0f, 0},
        {1.0f, 1e-8f, 1.0f, 0},
        {1.0f, 0x1p-23f, 1.0f, 0},
        {inf, 1.0f, inf, ERANGE},
        {1.0f, -inf, inf, ERANGE},
        {-inf, qnan, inf, ERANGE},
        {qnan, inf, inf, ERANGE},
        {qnan, 1.0f, qnan, 0},
        {1.0f, qnan, qnan, 0},
        // Finite arguments whose hypotenuse overflows are reported.
        {flt_max, flt_max, inf, ERANGE},
        {two_127, two_127, correctly_rounded_hypot(two_127, two_127), 0},
        {1e-30f, 1e-30f, correctly_rounded_hypot(1e-30f, 1e-30f), 0},
        {denorm_min, denorm_min, correctly_rounded_hypot(denorm_min, denorm_min), 0},
    };
    for (const binary_case& c : cases)
    {
        errno = 0;
        const float r = vexal_hypotf(c.x, c.y);
        EXPECT_TRUE(same_bits(c.expected, r)) << describe(c.x) << ", " << describe(c.y);
        EXPECT_EQ(errno, c.expected_errno) << describe(c.x) << ", " << describe(c.y);
    }
}

// The scaled float formula stays within two floats of the correctly rounded
// result: the accuracy report (docs/accuracy.md), which measures hypotf on
// 2^30 seeded random pairs plus the cross product of 32 special values,
// finds its largest error, 1.99 ulps, at the pair fixed below.
TEST(Hypot, StaysWithinTwoFloatsAcrossScales)
{
    // Given as bit patterns so that the exact pair is used, with no decimal conversion in between.
    const float worst_x = std::bit_cast<float>(0x2c674afeu);
    const float worst_y = std::bit_cast<float>(0xb07ec42cu);
    errno = 0;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(vexal_hypotf(worst_x, worst_y)), 0x307ec493u);
    EXPECT_EQ(errno, 0);
    // Pins the reference as well: 0x307ec495 is two floats above the library's 0x307ec493. A
    // change of either value then shows which side moved.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(correctly_rounded_hypot(worst_x, worst_y)), 0x307ec495u);

    const auto xs = spread_of_floats(3000);
    // Written as i + 1 < size so that an empty list runs no pass; size - 1 would wrap around, as
    // the type is unsigned.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    {
        // Pairs each value with the one at the mirrored position, so that arguments of quite
        // different scales meet. The factor 0.75 keeps y from being a mere copy of a value in the
        // list.
        const float x = xs[i], y = xs[xs.size() - 1 - i] * 0.75f;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        const float want = correctly_rounded_hypot(x, y);
        // A finite pair may still overflow, and then ERANGE would be right. The table above covers
        // that case, so it is skipped here.
        if (std::isinf(want)) continue;
        errno = 0;
        // The limit is 2 here against 1 for the other functions, and the fixed pair above reaches
        // it, so it cannot be tightened without changing the formula.
        EXPECT_LE(ulp_distance(vexal_hypotf(x, y), want), 2) << describe(x) << ", " << describe(y);
        EXPECT_EQ(errno, 0);
    }
}

} // namespace
