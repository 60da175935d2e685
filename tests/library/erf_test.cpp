// erf and erfc through the shared library.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include <vexal/math_c99f.h>

#include "support/cases.hpp"

using namespace vexal_test;

namespace {

// Compares the exported float functions vexal_erff and vexal_erfcf with references that
// correctly_rounded computes through MPFR. Fixed points go through check_cases as rows of
// argument, expected result and expected errno. The loops clear errno, call the export and allow
// one ulp against the reference, while the sign symmetry of erf must hold bit for bit. The tables
// pin limits and reporting, and the loops cover the interval bounds, the bottom of the range of
// erfc and a wide spread of floats.
float cr_erf(float x) { return correctly_rounded(mpfr_erf, x); }
float cr_erfc(float x) { return correctly_rounded(mpfr_erfc, x); }

// The float nearest 5.8. The true erf there is about 2e-16 short of 1, far under half an ulp of 1,
// so exactly 1 is the correctly rounded result.
const float erf_one_from = 5.80000019073486328125f;

TEST(Erf, LimitsZerosAndSpecialValues)
{
    check_cases(vexal_erff, {
                                {0.0f, 0.0f, 0},
                                {-0.0f, 0.0f, 0},
                                {erf_one_from, 1.0f, 0},
                                {-erf_one_from, -1.0f, 0},
                                {inf, 1.0f, 0},
                                {-inf, -1.0f, 0},
                                {qnan, qnan, EDOM},
                                {denorm_min, denorm_min, ERANGE},
                                {-denorm_min, -denorm_min, ERANGE},
                                {0.5f, cr_erf(0.5f), 0},
                                {1.0f, cr_erf(1.0f), 0},
                            });
}

TEST(Erfc, LimitsNegativeBranchesAndTheBottomOfTheRange)
{
    // One float beyond -0.5, so that the table holds both -0.5 and its neighbour away from zero.
    const float below_minus_half = std::nextafter(-0.5f, -1.0f);
    // A zero result is reported at 20 and 27 but not from 28 up, where the rows expect a plain 0
    // with errno untouched.
    check_cases(vexal_erfcf, {
                                 {0.0f, 1.0f, 0},
                                 {-0.0f, 1.0f, 0},
                                 {28.0f, 0.0f, 0},
                                 {100.0f, 0.0f, 0},
                                 {inf, 0.0f, 0},
                                 {-28.0f, 2.0f, 0},
                                 {-inf, 2.0f, 0},
                                 {qnan, qnan, EDOM},
                                 {-0.5f, cr_erfc(-0.5f), 0},
                                 {below_minus_half, cr_erfc(below_minus_half), 0},
                                 {1.0f, cr_erfc(1.0f), 0},
                                 {5.0f, cr_erfc(5.0f), 0},
                                 {-1.0f, cr_erfc(-1.0f), 0},
                                 // Subnormal results are reported, then zero ones.
                                 {9.5f, cr_erfc(9.5f), ERANGE},
                                 {20.0f, 0.0f, ERANGE},
                                 {27.0f, 0.0f, ERANGE},
                             });
}

// The results fall below the smallest normal float near 9.19 and below half
// the smallest subnormal just above 10: every float between is reported.
TEST(Erfc, ReportsEveryResultBelowTheNormalRange)
{
    unsigned n = 0;
    // Floats in this range are 2^-20 apart, so the loop visits about two million arguments.
    for (float x = 9.0f; x < 11.0f; x = std::nextafter(x, inf), ++n)
    {
        errno = 0;
        const float r = vexal_erfcf(x);
        const int e = errno;
        // In double these values are still normal numbers, so the comparison with flt_min sees the
        // result before any rounding to float.
        const double exact = std::erfc(static_cast<double>(x));
        if (exact < flt_min)
        {
            ASSERT_EQ(e, ERANGE) << describe(x);
        }
        else
        {
            ASSERT_EQ(e, 0) << describe(x);
        }
        // The MPFR reference is computed only for every 256th argument to keep the loop
        // affordable. Results that are zero are checked for errno alone.
        if (r != 0 && n % 256 == 0)
        {
            ASSERT_LE(ulp_distance(r, cr_erfc(x)), 1) << describe(x);
        }
    }
}

// Each interval's lower bound and just below it, for both functions.
TEST(ErfAndErfc, IntervalBoundsAndOddness)
{
    for (const float bound : {static_cast<float>(1e-10), 0.5f, 1.5f, 2.5f, 4.5f})
    {
        for (const float x : {bound, std::nextafter(bound, 0.0f), std::nextafter(bound, inf)})
        {
            // Cleared once for all five calls below. None may report, as even erfc just above 4.5
            // is about 2e-10, a normal float.
            errno = 0;
            EXPECT_LE(ulp_distance(vexal_erff(x), cr_erf(x)), 1) << describe(x);
            EXPECT_LE(ulp_distance(vexal_erfcf(x), cr_erfc(x)), 1) << describe(x);
            EXPECT_LE(ulp_distance(vexal_erfcf(-x), cr_erfc(-x)), 1) << describe(-x);
            EXPECT_TRUE(same_bits(-vexal_erff(x), vexal_erff(-x))) << describe(x);
            EXPECT_EQ(errno, 0);
        }
    }
}

TEST(ErfAndErfc, StayWithinOneUlpAcrossTheRange)
{
    for (const float x : spread_of_floats(40000))
    {
        if (std::isnan(x)) continue;
        const float want_erf = cr_erf(x), want_erfc = cr_erfc(x);
        const float got_erf = vexal_erff(x), got_erfc = vexal_erfcf(x);
        ASSERT_LE(ulp_distance(got_erf, want_erf), 1) << "erf at " << describe(x);
        ASSERT_LE(ulp_distance(got_erfc, want_erfc), 1) << "erfc at " << describe(x);
        // Zero is left out because the table expects +0 for both zeros, and negating that would
        // give -0.
        if (x != 0)
        {
            ASSERT_TRUE(same_bits(-got_erf, vexal_erff(-x))) << describe(x);
        }
    }
}

} // namespace
