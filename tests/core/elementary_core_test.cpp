// The double cores behind the elementary functions, through their headers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/log1p.hpp>
#include <vexal/math/special_functions/sqrt1pm1.hpp>

#include "support/float_bits.hpp"
#include "support/reference.hpp"

namespace vm = vexal::math;
using vexal::math::policies::evaluation_policy;

namespace {

TEST(Expm1Double, OverflowThresholdIsLogMaxValue)
{
    // errno is cleared first because successful calls do not reset it, and a report from an
    // earlier case would otherwise remain.
    errno = 0;
    // e^709 is about 8.2e307, still a finite double, yet the core reports overflow from 709
    // itself. The next double below must equal std::exp(x) - 1 exactly.
    EXPECT_EQ(vm::expm1(709.0, evaluation_policy()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    const double below = std::nextafter(709.0, 0.0);
    EXPECT_EQ(vm::expm1(below, evaluation_policy()), std::exp(below) - 1);
    EXPECT_EQ(errno, 0);
    // e^-710 is about 4.5e-309 and vanishes beside 1, so the result is exactly -1 and the tiny
    // exponential is not reported as an underflow.
    EXPECT_EQ(vm::expm1(-710.0, evaluation_policy()), -1.0);
    EXPECT_EQ(errno, 0);
}

// Exact equality with MPFR leaves no slack, not even one unit in the last place, so a change in
// coefficients or evaluation order can fail here.
TEST(Expm1Double, RationalBranchGivesTheNearestDouble)
{
    for (const double x : {0.25, 0.1, -0.3, -0.5, 0.5})
    {
        errno = 0;
        EXPECT_EQ(vm::expm1(x, evaluation_policy()),
                  vexal_test::correctly_rounded_double(mpfr_expm1, x))
            << x;
        EXPECT_EQ(errno, 0);
    }
}

TEST(Expm1Double, ReportsSubnormalResultsOnlyAtTheDoubleNarrowing)
{
    errno = 0;
    // 2^-1070 is below the smallest normal double, 2^-1022. The x^2/2 term is far too small to
    // matter, so the argument comes back unchanged, but with ERANGE.
    EXPECT_EQ(vm::expm1(0x1p-1070, evaluation_policy()), 0x1p-1070);
    EXPECT_EQ(errno, ERANGE);
}

TEST(Sqrt1pm1, BothFormsAgreeWithTheExactValue)
{
    for (const double x : {1e-10, 0.3, -0.5, 0.75, 0.76, 3.0, -0.9})
    {
        const double exact = vexal_test::correctly_rounded_double(
            [](mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rnd) {
                mpfr_t t;
                // For x = 1e-10 the root is about 1 + 5e-11, and subtracting 1 cancels some 34
                // leading bits. 200 bits leave ample precision after that. Only the final
                // subtraction uses the caller's rounding mode, and its ternary value is returned.
                mpfr_init2(t, 200);
                mpfr_add_ui(t, a, 1, MPFR_RNDN);
                mpfr_sqrt(t, t, MPFR_RNDN);
                const int i = mpfr_sub_ui(r, t, 1, rnd);
                mpfr_clear(t);
                return i;
            },
            x);
        EXPECT_NEAR(vm::sqrt1pm1(x, evaluation_policy()), exact, 4e-16 * std::fabs(exact)) << x;
    }
}

TEST(Log1pDouble, GuardsLikeTheFloatOverload)
{
    errno = 0;
    EXPECT_EQ(vm::log1p(-1.0, evaluation_policy()), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_TRUE(std::isnan(vm::log1p(-2.0, evaluation_policy())));
    EXPECT_EQ(errno, EDOM);
}

} // namespace
