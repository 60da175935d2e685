// The double error-function core, through its header.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <random>
#include <vector>

#include "c_policy.hpp"
#include "support/float_bits.hpp"
#include "support/reference.hpp"

namespace detail = vexal::math::detail;
using vexal::math::policies::evaluation_policy;

namespace {

const std::integral_constant<int, 53> tag53;

TEST(ErfCore, ExactLimits)
{
    const double threshold = 5.80000019073486328125;
    EXPECT_EQ(detail::erf_imp(threshold, false, evaluation_policy(), tag53), 1.0);
    EXPECT_EQ(detail::erf_imp(std::nextafter(threshold, 0.0), false, evaluation_policy(), tag53),
              0.9999999999999998);
    EXPECT_SAME_BITS(0.0, detail::erf_imp(28.0, true, evaluation_policy(), tag53));
    EXPECT_EQ(detail::erf_imp(-28.0, true, evaluation_policy(), tag53), 2.0);
}

// The evaluations the load-time initializer makes: one in every branch,
// none of them reporting anything.
TEST(ErfCore, InitializerArgumentsReportNothing)
{
    for (const double z : {1e-12, 0.25, 1.25, 2.25, 4.25, 5.25})
    {
        errno = 0;
        const double r = vexal::math::erf(z, evaluation_policy());
        EXPECT_EQ(errno, 0) << z;
        EXPECT_NEAR(r, vexal_test::correctly_rounded_double(mpfr_erf, z), 1e-15) << z;
    }
}

// Below erf_linear_below (1e-10) erf(z) is taken as z 1.125 + z c with
// c = 2/sqrt(pi) - 1.125: the series' next term is z^2/3 < 2^-68 of it,
// and the evaluation rounds the two products and their sum, the second
// product 300 times smaller than the first.  Half a unit each for the first
// product and the sum, 2^-9 of a unit for the second while it is normal
// (z >= 2^-1000): within 1.01 units of erf(z), so within one unit of the
// correctly rounded erf(z), for every z in [2^-1000, 1e-10).  Checked at
// both ends, on the negatives, and on points spread over every binade.
TEST(ErfCore, LinearRangeWithinOneUnitOfMpfr)
{
    const double least = 0x1p-1000;
    std::vector<double> zs = {least, std::nextafter(detail::erf_linear_below, 0.0), 1e-11, 0x1p-40};
    std::mt19937_64 rng(22);
    std::uniform_real_distribution<double> exponent(std::log2(least),
                                                    std::log2(detail::erf_linear_below));
    for (int i = 0; i < 2000; ++i) zs.push_back(std::exp2(exponent(rng)));
    for (const double magnitude : zs)
    {
        for (const double z : {magnitude, -magnitude})
        {
            errno = 0;
            const double r = detail::erf_imp(z, false, evaluation_policy(), tag53);
            EXPECT_EQ(errno, 0) << z;
            const double expected = vexal_test::correctly_rounded_double(mpfr_erf, z);
            EXPECT_TRUE(r == expected || r == std::nextafter(expected, 0.0) ||
                        r == std::nextafter(expected, 2 * expected))
                << std::hexfloat << z << ": " << r << ", MPFR " << expected;
        }
    }
}

} // namespace
