// round, trunc, lround and llround through the shared library.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include <vexal/math_c99f.h>

#include "support/cases.hpp"

using namespace vexal_test;

namespace {

// Checks the exported float rounding functions with fixed tables, since their results are exact
// and need no reference library. roundf and truncf go through check_cases; lroundf and llroundf
// have local tables because they return integers whose limits depend on the width of long.
// Arguments that do not fit, NaN included, expect a limit of the result type together with ERANGE.
// A final test makes sure that successful calls do not touch errno.
TEST(Round, HalfwayCasesGoAwayFromZero)
{
    // 0.5 - 2^-25 is the largest float below one half. Adding 0.5 to it in float would round up to
    // 1.0, so rounding by floor(x + 0.5) would return 1 instead of 0. 2^22 + 0.5 lies in the last
    // range where floats have a fraction; from 2^23 on every float is whole and must come back
    // unchanged.
    check_cases(vexal_roundf, {
                                  {0.5f, 1.0f, 0},
                                  {-0.5f, -1.0f, 0},
                                  {1.5f, 2.0f, 0},
                                  {2.5f, 3.0f, 0},
                                  {-2.5f, -3.0f, 0},
                                  {0.5f - 0x1p-25f, 0.0f, 0},
                                  {-0.3f, 0.0f, 0},
                                  {-0.0f, 0.0f, 0},
                                  {2.4999998f, 2.0f, 0},
                                  {-1.5000001f, -2.0f, 0},
                                  {0x1p23f + 1.0f, 0x1p23f + 1.0f, 0},
                                  {0x1p22f + 0.5f, 0x1p22f + 1.0f, 0},
                                  {flt_max, flt_max, 0},
                                  {qnan, -flt_max, ERANGE},
                                  {-qnan, -flt_max, ERANGE},
                                  {inf, flt_max, ERANGE},
                                  {-inf, -flt_max, ERANGE},
                              });
}

TEST(Trunc, RoundsTowardZeroKeepingTheSignOfZero)
{
    // Unlike the table for roundf, this one expects -0 when a negative argument truncates to zero,
    // as for -0.7 and -1e-40.
    check_cases(vexal_truncf, {
                                  {2.9f, 2.0f, 0},
                                  {-2.9f, -2.0f, 0},
                                  {-0.7f, -0.0f, 0},
                                  {-0.0f, -0.0f, 0},
                                  {0.7f, 0.0f, 0},
                                  {-1e-40f, -0.0f, 0},
                                  {0x1p23f + 1.0f, 0x1p23f + 1.0f, 0},
                                  {qnan, -flt_max, ERANGE},
                                  {inf, flt_max, ERANGE},
                                  {-inf, -flt_max, ERANGE},
                              });
}

TEST(LroundAndLlround, RangeOfTheSixtyFourBitTypes)
{
    // 2^63 is one more than LLONG_MAX and is out of range, while -2^63 is LLONG_MIN and fits. 2^63
    // - 2^39 is the largest float below the upper limit, and -2^63 - 2^40 the first one past the
    // lower.
    const struct
    {
        float x;
        long long expected;
        int expected_errno;
    } cases[] = {
        {0x1p63f, LLONG_MAX, ERANGE},
        {-0x1p63f, LLONG_MIN, 0},
        {0x1p63f - 0x1p39f, 9223371487098961920LL, 0},
        {-0x1p63f - 0x1p40f, LLONG_MIN, ERANGE},
        {-2.5f, -3, 0},
        {2.5f, 3, 0},
        {-0.4f, 0, 0},
        {1e30f, LLONG_MAX, ERANGE},
        {qnan, LLONG_MIN, ERANGE},
        {inf, LLONG_MAX, ERANGE},
        {-inf, LLONG_MIN, ERANGE},
    };
    for (const auto& c : cases)
    {
        // The 64-bit expectations apply to lroundf only where long is as wide as long long; a
        // 32-bit long has its own test below.
        if constexpr (sizeof(long) == sizeof(long long))
        {
            errno = 0;
            EXPECT_EQ(vexal_lroundf(c.x), static_cast<long>(c.expected)) << describe(c.x);
            EXPECT_EQ(errno, c.expected_errno) << describe(c.x);
        }
        errno = 0;
        EXPECT_EQ(vexal_llroundf(c.x), c.expected) << describe(c.x);
        EXPECT_EQ(errno, c.expected_errno) << describe(c.x);
    }
}

// Where long has 32 bits (32-bit platforms, Windows) lroundf's range ends at
// 2^31: beyond it LONG_MAX or LONG_MIN with ERANGE, -2^31 itself fits.
TEST(Lround, RangeOfAThirtyTwoBitLong)
{
    // GTEST_SKIP returns from the test, so the table below is only run where long has 32 bits.
    if constexpr (sizeof(long) != 4) GTEST_SKIP() << "long has " << 8 * sizeof(long) << " bits";
    // The same edges as for 64 bits: 2^31 - 2^7 is 2147483520, the largest float that fits, and
    // -2^31 - 2^8 is the first one below the range.
    const struct
    {
        float x;
        long expected;
        int expected_errno;
    } cases[] = {
        {0x1p31f, LONG_MAX, ERANGE},
        {-0x1p31f, LONG_MIN, 0},
        {0x1p31f - 0x1p7f, 2147483520L, 0},
        {-0x1p31f - 0x1p8f, LONG_MIN, ERANGE},
        {-2.5f, -3, 0},
        {qnan, LONG_MIN, ERANGE},
        {inf, LONG_MAX, ERANGE},
        {-inf, LONG_MIN, ERANGE},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_EQ(vexal_lroundf(c.x), c.expected) << describe(c.x);
        EXPECT_EQ(errno, c.expected_errno) << describe(c.x);
    }
}

TEST(Rounding, LeavesErrnoAloneOnSuccess)
{
    // Starting from a nonzero value also catches a function that clears errno, which the tables,
    // starting from 0, cannot see.
    errno = EDOM;
    vexal_roundf(2.5f);
    vexal_truncf(-2.5f);
    vexal_lroundf(7.5f);
    vexal_llroundf(-7.5f);
    EXPECT_EQ(errno, EDOM);
}

} // namespace
