// The double error-function core, through its header.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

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

TEST(ErfCore, SmallArgumentFormula)
{
    const double z = 1e-11;
    EXPECT_EQ(detail::erf_imp(z, false, evaluation_policy(), tag53),
              z * 1.125 + z * 0.003379167095512573896158903121545171688);
}

} // namespace
