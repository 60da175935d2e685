// The double cores and the rounding test shared by the float kernels,
// through their headers, against MPFR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include <mpfr.h>

#include "support/relative_error.hpp"
#include <vexal/math/special_functions/kernels/exp_core.hpp>
#include <vexal/math/special_functions/kernels/ln_family.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>

namespace kernels = vexal::math::detail::kernels;

namespace {

using vexal_test::relative_error;

constexpr double core_bound = 0x1p-51;

TEST(ExpCore, WithinItsBoundOverItsRange)
{
    std::mt19937_64 gen(20261221);
    std::uniform_real_distribution<double> wide(kernels::exp_core_min, kernels::exp_core_max);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i)
    {
        // The whole range, then small arguments at every scale.
        const double x = i % 2 ? wide(gen) : std::ldexp(unit(gen), -static_cast<int>(i % 60));
        ASSERT_LT(relative_error(mpfr_exp, x, kernels::exp_core(x)), core_bound)
            << std::hexfloat << x;
    }
    for (const double x : {kernels::exp_core_min, kernels::exp_core_max, 0.0, -0.0})
        EXPECT_LT(relative_error(mpfr_exp, x, kernels::exp_core(x)), core_bound) << x;
}

TEST(LnAccurate, WithinItsBoundAtEveryScaleAndNearOne)
{
    std::mt19937_64 gen(20261222);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i)
    {
        // Every binade of the normal doubles, then the neighbourhood of 1
        // where ln x is small and the table switches to c = 1.
        const double x =
            i % 2 ? std::ldexp(1 + (gen() >> 12) * 0x1p-52, static_cast<int>(gen() % 2044) - 1022)
                  : 1 + std::ldexp(unit(gen), -static_cast<int>(i % 53));
        ASSERT_LT(relative_error(mpfr_log, x, kernels::ln_accurate(x)), core_bound)
            << std::hexfloat << x;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kernels::ln_accurate(1.0)), 0u);
}

TEST(RoundingTest, DecidedExactlyWhenNoHalfwayPointIsWithinTheBound)
{
    // The test against its definition: the doubles bound ulps either side of
    // y round to the same float.
    std::mt19937_64 gen(20261223);
    for (int i = 0; i < 1000000; ++i)
    {
        const double y =
            std::ldexp(1 + (gen() >> 12) * 0x1p-52, static_cast<int>(gen() % 250) - 125);
        const std::uint64_t bound = std::uint64_t(1) << (gen() % 24);
        const double ulp = std::nextafter(y, INFINITY) - y;
        const double below = y - static_cast<double>(bound) * ulp;
        const double above = y + static_cast<double>(bound) * ulp;
        const bool same = static_cast<float>(below) == static_cast<float>(above);
        ASSERT_EQ(kernels::rounding_is_decided(y, bound), same)
            << std::hexfloat << y << " " << bound;
    }
}

TEST(RoundingTest, SubnormalDecidedOnlyWhenTheBoundKeepsTheFloatAndTheSide)
{
    // Where the test decides, the doubles within the relative bound of y
    // (taken a hair narrower, for the rounding of the ends) round to one
    // float and lie on one side of FLT_MIN; it decides most draws, and never
    // a halfway point nor FLT_MIN itself.
    std::mt19937_64 gen(20261224);
    const double float_min = 0x1p-126;
    int decided = 0;
    for (int i = 0; i < 1000000; ++i)
    {
        // Below FLT_MIN down to 2^-156, and within 2^-20 of it either side.
        const double fraction = (gen() >> 12) * 0x1p-52;
        const double y = i % 4 ? std::ldexp(1 + fraction, -127 - static_cast<int>(gen() % 30))
                               : float_min * (1 + std::ldexp(2 * fraction - 1, -20));
        const double bound = std::ldexp(1.0, -31 - static_cast<int>(gen() % 16));
        if (!kernels::subnormal_rounding_is_decided(y, bound)) continue;
        ++decided;
        const double below = y - y * (bound * (1 - 0x1p-20));
        const double above = y + y * (bound * (1 - 0x1p-20));
        ASSERT_EQ(static_cast<float>(below), static_cast<float>(above))
            << std::hexfloat << y << " " << bound;
        ASSERT_EQ(below < float_min, above < float_min) << std::hexfloat << y << " " << bound;
    }
    EXPECT_GT(decided, 500000);
    EXPECT_FALSE(kernels::subnormal_rounding_is_decided(2.5 * 0x1p-149, 0x1p-45));
    EXPECT_FALSE(kernels::subnormal_rounding_is_decided(-2.5 * 0x1p-149, 0x1p-45));
    EXPECT_FALSE(kernels::subnormal_rounding_is_decided(float_min, 0x1p-45));
    EXPECT_TRUE(kernels::subnormal_rounding_is_decided(2.25 * 0x1p-149, 0x1p-45));
}

} // namespace
