// nextafter and nexttoward through the shared library.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <thread>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>
#include <vexal/math_c99f.h>

#include "support/cases.hpp"

using namespace vexal_test;

namespace {

// Checks vexal_nextafterf and vexal_nexttowardf, which return the float next to x in the direction
// of y. Rows of this type run through check_nextafter, which sends each pair through both
// functions and requires the same bits and errno from them. Directions that only a long double can
// express have a table of their own. The remaining tests cover the smallest step under
// flush-to-zero modes, which belong to a thread, and compare steps across the range with the
// neighbouring bit patterns.
struct next_case
{
    float x, y, expected;
    int expected_errno;
};

// Results are compared by bits, so a zero of the wrong sign fails. The result and errno of
// nextafterf then serve as the expectation for nexttowardf.
void check_nextafter(const std::vector<next_case>& cases)
{
    for (const next_case& c : cases)
    {
        errno = 0;
        const float r = vexal_nextafterf(c.x, c.y);
        const int e = errno;
        EXPECT_TRUE(same_bits(c.expected, r)) << describe(c.x) << " toward " << describe(c.y);
        EXPECT_EQ(e, c.expected_errno) << describe(c.x) << " toward " << describe(c.y);
        // A float direction widened to long double decides the same way.
        errno = 0;
        EXPECT_TRUE(same_bits(r, vexal_nexttowardf(c.x, c.y))) << describe(c.x);
        EXPECT_EQ(errno, e) << describe(c.x);
    }
}

// One step below the smallest normal float; the subtraction is exact.
const float largest_subnormal = 0x1p-126f - 0x1p-149f;

TEST(Nextafter, NormalStepsAndDirections)
{
    // Below a power of two the spacing halves, so 1.0 steps up by 2^-23 but down by 2^-24. When x
    // equals y the result is x itself, which is why -0 toward +0 stays -0.
    check_nextafter({
        {1.0f, 2.0f, 1.0f + 0x1p-23f, 0},
        {1.0f, 0.0f, 1.0f - 0x1p-24f, 0},
        {-1.0f, 0.0f, -(1.0f - 0x1p-24f), 0},
        {-1.0f, -2.0f, -(1.0f + 0x1p-23f), 0},
        {2.0f, 2.0f, 2.0f, 0},
        {-0.0f, 0.0f, -0.0f, 0},
        {0.0f, -0.0f, 0.0f, 0},
        {3.0f, 3.5f, 3.0f + 0x1p-22f, 0},
    });
}

// Stepping a subnormal, or the smallest normal toward zero, underflows the
// step computed by ldexpf, and the C library reports that with ERANGE, as
// C99 allows for a subnormal result of these functions.
TEST(Nextafter, AcrossZeroAndTheSubnormalBoundary)
{
    // Steps away from either zero expect no report although the result is subnormal. From one
    // denorm_min the step across zero stops at +0, whichever side it comes from.
    check_nextafter({
        {0.0f, 1.0f, denorm_min, 0},
        {-0.0f, 1.0f, denorm_min, 0},
        {0.0f, -1.0f, -denorm_min, 0},
        {flt_min, 0.0f, largest_subnormal, ERANGE},
        {-flt_min, 1.0f, -largest_subnormal, ERANGE},
        {-denorm_min, 1.0f, 0.0f, ERANGE},
        {denorm_min, -1.0f, 0.0f, ERANGE},
        {largest_subnormal, 1.0f, flt_min, ERANGE},
        {flt_min, 1.0f, flt_min + denorm_min, 0},
    });
}

TEST(Nextafter, ScaledPathNearTheBottomOfTheNormalRange)
{
    // Around 2^-120 the spacing is 2^-143 above and 2^-144 below: the step is itself subnormal
    // although argument and result are normal. Near 2^-101 the step is 2^-125, just inside the
    // normal range. None of these may report.
    check_nextafter({
        {0x1p-120f, 1.0f, 0x1p-120f + 0x1p-143f, 0},
        {0x1p-120f, 0.0f, 0x1p-120f - 0x1p-144f, 0},
        {-0x1p-120f, 0.0f, -0x1p-120f + 0x1p-144f, 0},
        {0x1.8p-102f, 1.0f, 0x1.8p-102f + 0x1p-125f, 0},
        {0x1p-101f, 0.0f, 0x1p-101f - 0x1p-125f, 0},
    });
}

TEST(Nextafter, RangeEndsInfinitiesAndNaNs)
{
    // Stepping from flt_max to infinity is an overflow and reports, while stepping back from
    // infinity to flt_max does not. A NaN in x expects EDOM, a NaN only in y no report.
    check_nextafter({
        {flt_max, inf, inf, ERANGE},
        {-flt_max, -inf, -inf, ERANGE},
        {inf, 0.0f, flt_max, 0},
        {-inf, 0.0f, -flt_max, 0},
        {inf, inf, inf, 0},
        {qnan, 1.0f, qnan, EDOM},
        {qnan, qnan, qnan, EDOM},
        // A NaN direction has no side to step to.
        {1.0f, qnan, qnan, 0},
        {-0.0f, -qnan, qnan, 0},
    });
}

TEST(Nexttoward, DecidesTheDirectionInLongDouble)
{
    // 1 + 2^-40 becomes 1.0 when narrowed to float, so a function that converted y first would see
    // equal arguments and not step.
    const struct
    {
        float x;
        long double y;
        float expected;
        int expected_errno;
    } cases[] = {
        {1.0f, 1.0L + 0x1p-40L, 1.0f + 0x1p-23f, 0},
        {1.0f, 1.0L - 0x1p-60L, 1.0f - 0x1p-24f, 0},
        {1.0f, 1.0L, 1.0f, 0},
        {flt_max, 0x1p200L, inf, ERANGE},
        {-0.0f, 1.0L, denorm_min, 0},
        {1.0f, __builtin_nanl(""), qnan, 0},
        {qnan, 1.0L, qnan, EDOM},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_TRUE(same_bits(c.expected, vexal_nexttowardf(c.x, c.y))) << describe(c.x);
        EXPECT_EQ(errno, c.expected_errno) << describe(c.x);
    }
}

// The smallest step follows the calling thread's flush modes (x86-64: FTZ,
// DAZ and both; AArch64: FPCR.FZ); another thread's setting must not leak in.
TEST(Nextafter, SmallestStepFollowsThisThreadsFlushModes)
{
    namespace ftz = vexal::math::detail::flush_to_zero;
#if defined(__x86_64__) || defined(__SSE__) || defined(__aarch64__)
    // With an empty list the loop below would pass without testing anything.
    ASSERT_FALSE(ftz::modes.empty()) << "no flush mode is known on this processor";
#else
    if (ftz::modes.empty()) GTEST_SKIP() << "this processor has no flush-to-zero mode";
#endif
    for (const auto& mode : ftz::modes)
    {
        float up = 0, down = 0, toward_down = 0;
        // The control register belongs to the thread, so each mode gets a thread of its own and
        // the setting ends with it. The join comes before the results are read.
        std::thread flushing([&] {
            ftz::write_control(ftz::read_control() | mode.bits);
            up = vexal_nextafterf(0.0f, 1.0f);
            down = vexal_nextafterf(-0.0f, -1.0f);
            toward_down = vexal_nexttowardf(-0.0f, -1.0L);
        });
        flushing.join();
        // With subnormals flushed, denorm_min cannot be produced, so the smallest step from zero
        // is flt_min.
        EXPECT_TRUE(same_bits(flt_min, up)) << mode.name;
        EXPECT_TRUE(same_bits(-flt_min, down)) << mode.name;
        EXPECT_TRUE(same_bits(-flt_min, toward_down)) << mode.name;
    }
    // This thread never changed its modes, so a step size remembered from the flushing threads
    // would show up here.
    EXPECT_TRUE(same_bits(denorm_min, vexal_nextafterf(0.0f, 1.0f)));
    EXPECT_TRUE(same_bits(-denorm_min, vexal_nexttowardf(-0.0f, -1.0L)));
}

// Every step lands on the neighbouring bit pattern.
TEST(Nextafter, StepsToTheAdjacentBitPattern)
{
    for (const float x : spread_of_floats(20000))
    {
        if (!std::isfinite(x) || x == 0 || std::fabs(x) == flt_max) continue;
        const float up = vexal_nextafterf(x, inf), down = vexal_nextafterf(x, -inf);
        // Within one sign, bit patterns taken as integers grow with the magnitude. Going up
        // therefore adds one for positive x and subtracts one for negative x: -1.0f is 0xBF800000
        // and steps up to 0xBF7FFFFF.
        const std::uint32_t b = bits(x);
        EXPECT_EQ(bits(up), x > 0 ? b + 1 : b - 1) << describe(x);
        const std::uint32_t want_down = x > 0 ? b - 1 : b + 1;
        EXPECT_EQ(bits(down), want_down == 0 ? 0u : want_down) << describe(x);
    }
}

} // namespace
