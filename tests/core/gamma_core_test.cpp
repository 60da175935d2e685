// The gamma cores through their headers: the Lanczos sums, the factorial
// table, sinpx and the sign of lgamma_imp.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <random>

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/gamma.hpp>

#include "support/float_bits.hpp"
#include "support/reference.hpp"

namespace detail = vexal::math::detail;
namespace lanczos = vexal::math::lanczos;
using lanczos::lanczos13m53;
using vexal::math::policies::evaluation_policy;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// The values both sums approach as z grows: the first is sqrt(2 pi) to within rounding, and the
// second is the first times exp(-g).
constexpr double sum_limit = 2.5066282746310002;
constexpr double scaled_limit = 0.006061842346248907;

// Gamma(z) recomputed from the sum by the approximation's formula.
double gamma_from_sum(double z)
{
    // For z = 1 this is about 6.5247, and Gamma(z) is the sum times zgh^(z - 0.5) divided by
    // e^zgh.
    const double zgh = (z + lanczos13m53::g()) - 0.5;
    return lanczos13m53::lanczos_sum(z) * std::pow(zgh, z - 0.5) / std::exp(zgh);
}

TEST(Lanczos, SumReproducesTheGammaFunction)
{
    EXPECT_EQ(lanczos13m53::g(), 6.024680040776729583740234375);
    EXPECT_NEAR(gamma_from_sum(1.0), 1.0, 1e-15);
    EXPECT_NEAR(gamma_from_sum(2.0), 1.0, 1e-15);
    EXPECT_NEAR(gamma_from_sum(5.0), 24.0, 24 * 1e-15);
    EXPECT_NEAR(gamma_from_sum(0.5), std::sqrt(3.141592653589793), 1e-15);
    // The tolerance is looser than for the fixed points above because pow and exp magnify the
    // rounding error in zgh as z grows.
    for (double z = 0.01; z < 30; z *= 1.37)
    {
        const double exact = vexal_test::correctly_rounded_double(mpfr_gamma, z);
        EXPECT_NEAR(gamma_from_sum(z) / exact, 1.0, 2e-14) << z;
    }
}

TEST(Lanczos, ScaledSumIsTheSumTimesExpMinusG)
{
    // Multiplying the scaled sum by e^g must give back the plain one. A geometric step covers 28
    // decades in few points.
    for (double z = 1e-8; z < 1e20; z *= 3.7)
    {
        const double ratio = lanczos13m53::lanczos_sum_expG_scaled(z) *
                             std::exp(lanczos13m53::g()) / lanczos13m53::lanczos_sum(z);
        EXPECT_NEAR(ratio, 1.0, 1e-14) << z;
    }
}

// Only where the two-lane form exists (SSE2, NEON).
#ifdef VEXAL_MATH_LANCZOS_TWO_LANE
TEST(Lanczos, PackedAndScalarEvaluationsAgreeBitForBit)
{
    // Random coefficients of both signs test the arithmetic itself, not just the values of one
    // table. The results must match bit for bit, so both forms have to round in the same order.
    alignas(16) double coeff[26];
    std::mt19937_64 rng(20261220);
    std::uniform_real_distribution<double> c(-1e6, 1e6);
    for (double& v : coeff) v = c(rng);
    std::uniform_real_distribution<double> exponent(-27, 25);
    for (int i = 0; i < 100000; ++i)
    {
        // Drawing the exponent uniformly gives each decade from 1e-27 to 1e25 equal weight.
        const double z = std::pow(10.0, exponent(rng));
        const double packed = lanczos::detail::lanczos13_sum_packed(coeff, z);
        const double scalar = lanczos::detail::lanczos13_sum_scalar(coeff, z);
        ASSERT_EQ(vexal_test::bits(packed), vexal_test::bits(scalar)) << z;
    }
}
#endif

TEST(Lanczos, LargeArgumentsTendToTheLeadingRatio)
{
    EXPECT_NEAR(lanczos13m53::lanczos_sum(1e20) / sum_limit, 1.0, 1e-15 * 10);
    EXPECT_NEAR(lanczos13m53::lanczos_sum_expG_scaled(1e20) / scaled_limit, 1.0, 1e-14);
    // z^12 is about 5e307 at 4.4e25 and past the double range at 1e26, where a ratio of such
    // powers evaluated directly would be inf/inf. The results must stay finite and near the limit.
    for (const double z : {4.4e25, 4.5e25, 4.6e25, 1e26, 1e30, 3.4028234663852886e+38, 1e300})
    {
        const double s = lanczos13m53::lanczos_sum(z), e = lanczos13m53::lanczos_sum_expG_scaled(z);
        EXPECT_TRUE(std::isfinite(s) && s > 0) << z;
        EXPECT_TRUE(std::isfinite(e) && e > 0) << z;
        EXPECT_NEAR(s / sum_limit, 1.0, 1e-14) << z;
    }
    // At infinity the limit must be returned exactly, while a NaN argument must stay NaN.
    EXPECT_EQ(lanczos13m53::lanczos_sum(inf), sum_limit);
    EXPECT_EQ(lanczos13m53::lanczos_sum_expG_scaled(inf), scaled_limit);
    EXPECT_TRUE(std::isnan(lanczos13m53::lanczos_sum(std::nan(""))));
    EXPECT_TRUE(std::isnan(lanczos13m53::lanczos_sum_expG_scaled(std::nan(""))));
}

// Both sides of the switch to the reciprocal form agree closely.
TEST(Lanczos, NoJumpAtTheSwitchToTheReciprocalForm)
{
    // The two arguments are adjacent doubles, so the sum itself hardly changes between them and a
    // visible difference would come from the switch of form.
    const double below = std::nextafter(lanczos::detail::lanczos13_direct_limit, 0.0);
    const double at = lanczos::detail::lanczos13_direct_limit;
    EXPECT_NEAR(lanczos13m53::lanczos_sum(below) / lanczos13m53::lanczos_sum(at), 1.0, 1e-15);
}

TEST(Factorials, EveryEntryIsTheExactFactorialRounded)
{
    mpfr_t f;
    // 170! is about 7.3e306, the last factorial a double can hold; 171! is about 1.2e309.
    for (unsigned i = 0; i <= 170; ++i)
    {
        mpfr_init2(f, 64);
        mpfr_fac_ui(f, i, MPFR_RNDN);
        EXPECT_EQ(vexal::math::unchecked_factorial<long double>(i), mpfr_get_ld(f, MPFR_RNDN)) << i;
        mpfr_clear(f);
        // The factorial is computed afresh at 53 bits, not narrowed from the 64-bit value, which
        // would round twice. f has to be cleared before each new mpfr_init2, or its storage would
        // leak.
        mpfr_init2(f, 53);
        mpfr_fac_ui(f, i, MPFR_RNDN);
        EXPECT_EQ(vexal::math::unchecked_factorial<double>(i), mpfr_get_d(f, MPFR_RNDN)) << i;
        mpfr_clear(f);
    }
}

TEST(Sinpx, IsEvenAndReducesExactly)
{
    // The value is z sin(pi z): sin(2.5 pi) is 1, giving 2.5, and sin(1.5 pi) is -1, giving -1.5.
    // Negating z flips both factors, so the product stays the same.
    EXPECT_EQ(detail::sinpx(2.5), 2.5);
    EXPECT_EQ(detail::sinpx(-2.5), 2.5);
    EXPECT_EQ(detail::sinpx(1.5), -1.5);
    EXPECT_EQ(detail::sinpx(3.25), -3.25 * std::sin(0.25 * 3.141592653589793));
    EXPECT_EQ(detail::sinpx(-3.25), detail::sinpx(3.25));
    // Next to an integer the product is z * pi * d to full precision.
    const double z = 7 + 0x1p-30;
    // Here sin(pi z) is about -2.9e-9. Rounding pi * z, near 22, before taking the sine could be
    // off by 1.8e-15, a relative error of some 6e-7, so the integer part has to be removed first.
    EXPECT_NEAR(detail::sinpx(z) / (-z * 3.141592653589793 * 0x1p-30), 1.0, 1e-15);
}

TEST(LgammaImp, ReportsTheSignOfGamma)
{
    // Gamma is negative on (-1, 0), positive on (-2, -1) and negative again on (-3, -2). Near zero
    // it behaves as 1/z, so it takes the sign of z.
    const struct
    {
        double z;
        int sign;
    } cases[] = {{-0.5, -1}, {-2.5, -1}, {-1.5, 1},  {0.5, 1},
                 {3.0, 1},   {150.0, 1}, {1e-30, 1}, {-1e-30, -1}};
    for (const auto& c : cases)
    {
        // Zero is neither valid sign, so a call that failed to store one would be caught.
        int sign = 0;
        detail::lgamma_imp(c.z, evaluation_policy(), lanczos13m53(), &sign);
        EXPECT_EQ(sign, c.sign) << c.z;
    }
    for (const double pole : {0.0, -0.0, -3.0})
    {
        // At a pole the sign is left as it was, which the arbitrary 42 shows; a caller must not
        // rely on it after a NaN with EDOM.
        int sign = 42;
        errno = 0;
        EXPECT_TRUE(
            std::isnan(detail::lgamma_imp(pole, evaluation_policy(), lanczos13m53(), &sign)));
        EXPECT_EQ(sign, 42);
        EXPECT_EQ(errno, EDOM);
    }
}

TEST(GammaImp, TableLanczosAndOverflowBranches)
{
    errno = 0;
    // Gamma(n) is (n-1)!, so 169 must equal the table's 168! exactly. 170 is only held to a
    // relative 1e-13 of 169!.
    EXPECT_EQ(detail::gamma_imp(169.0, evaluation_policy(), lanczos13m53()),
              vexal::math::unchecked_factorial<double>(168));
    const double g170 = detail::gamma_imp(170.0, evaluation_policy(), lanczos13m53());
    EXPECT_TRUE(std::isfinite(g170));
    EXPECT_NEAR(g170 / vexal::math::unchecked_factorial<double>(169), 1.0, 1e-13);
    EXPECT_EQ(errno, 0);
    // Gamma passes the largest double near 171.6: Gamma(172) = 171! is about 1.2e309. An infinite
    // argument reports ERANGE as well, although its result is not a rounded one.
    for (const double z : {172.0, 300.0, inf})
    {
        errno = 0;
        EXPECT_EQ(detail::gamma_imp(z, evaluation_policy(), lanczos13m53()), inf) << z;
        EXPECT_EQ(errno, ERANGE) << z;
    }
}

} // namespace
