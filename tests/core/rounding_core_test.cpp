// The double trunc and itrunc that the gamma function uses, through their
// headers.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/trunc.hpp>

#include "support/float_bits.hpp"

namespace vm = vexal::math;
using vexal::math::policies::evaluation_policy;

namespace {

TEST(Itrunc, ThirtyTwoBitBoundaries)
{
    // Truncation comes before the range check: 2^31 - 0.5 cuts to 2147483647 and -2^31 - 0.5 cuts
    // to INT_MIN, so both fit, while 2^31 and -2^31 - 1 are the first whole values outside. NaN
    // takes the negative substitute.
    const struct
    {
        double x;
        int expected;
        int expected_errno;
    } cases[] = {
        {0x1p31 - 0.5, INT_MAX, 0},
        {0x1p31, INT_MAX, ERANGE},
        {-0x1p31 - 0.5, INT_MIN, 0},
        {-0x1p31 - 1, INT_MIN, ERANGE},
        {-2.7, -2, 0},
        {168.0, 168, 0},
        {std::numeric_limits<double>::infinity(), INT_MAX, ERANGE},
        {-std::numeric_limits<double>::infinity(), INT_MIN, ERANGE},
        {std::numeric_limits<double>::quiet_NaN(), INT_MIN, ERANGE},
    };
    for (const auto& c : cases)
    {
        // Cleared for each row, otherwise the ERANGE of one row would show up in the next that
        // expects 0.
        errno = 0;
        EXPECT_EQ(vm::itrunc(c.x, evaluation_policy()), c.expected) << c.x;
        EXPECT_EQ(errno, c.expected_errno) << c.x;
    }
}

TEST(TruncDouble, SubstitutesAndSignedZeros)
{
    errno = 0;
    // Compared by bits because -0.0 == 0.0 holds, and a lost sign would go unseen.
    EXPECT_SAME_BITS(-0.0, vm::trunc(-0.25, evaluation_policy()));
    EXPECT_SAME_BITS(3.0, vm::trunc(3.99, evaluation_policy()));
    EXPECT_EQ(errno, 0);
    // NaN has no truncated value, so the result is the lowest finite double, reported through
    // errno.
    EXPECT_EQ(vm::trunc(std::numeric_limits<double>::quiet_NaN(), evaluation_policy()),
              -1.7976931348623157e+308);
    EXPECT_EQ(errno, ERANGE);
}

} // namespace
