// tgamma and lgamma through the shared library.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <vexal/math_c99f.h>

#include "support/cases.hpp"

#if defined(__ELF__) && (defined(__x86_64__) || defined(__aarch64__))
#include <dlfcn.h>

#include "callers.hpp"
// Enables the vector test at the end, which needs dlsym and the vector_proof helpers; on other
// platforms that test is not compiled.
#define VEXAL_TEST_VECTOR_FORMS 1
#endif

using namespace vexal_test;

namespace {

// Compares vexal_tgammaf and vexal_lgammaf with references that correctly_rounded computes through
// MPFR. Tables pin poles, range ends and errno, and loops over spread_of_floats then check
// accuracy, with positive and negative arguments apart because their error bounds differ. Where
// the platform has them, the vector forms of tgammaf are looked up by name and must match the
// scalar export bit for bit. Every check of errno depends on clearing it before the call and
// reading it before other calls can write it.
float cr_tgamma(float x) { return correctly_rounded(mpfr_gamma, x); }
// lgamma is the logarithm of the absolute value of gamma, so it has a value at -0.5 too, where
// gamma is negative.
float cr_lgamma(float x) { return correctly_rounded(mpfr_lgamma_abs, x); }

TEST(Tgamma, TableRecurrenceReflectionAndPoles)
{
    // For whole x the result is (x-1)!, so 5 gives 24. 34! is about 2.95e38 and still fits a
    // float, while 35! is about 1e40, which makes 36 the first integer to overflow. Zero and the
    // negative integers are poles and expect EDOM; a NaN passes through without a report.
    check_cases(vexal_tgammaf, {
                                   {1.0f, 1.0f, 0},
                                   {5.0f, 24.0f, 0},
                                   {35.0f, cr_tgamma(35.0f), 0},
                                   {36.0f, inf, ERANGE},
                                   {0.5f, cr_tgamma(0.5f), 0},
                                   {-0.5f, cr_tgamma(-0.5f), 0},
                                   {-19.5f, cr_tgamma(-19.5f), 0},
                                   {-20.5f, cr_tgamma(-20.5f), 0},
                                   {0.0f, qnan, EDOM},
                                   {-0.0f, qnan, EDOM},
                                   {-1.0f, qnan, EDOM},
                                   {-20.0f, qnan, EDOM},
                                   {-inf, qnan, EDOM},
                                   {qnan, qnan, 0},
                               });
}

TEST(Tgamma, RangeEndsOnBothSides)
{
    // Near zero tgamma(x) is close to 1/x: 3e-39 gives about 3.3e38, just inside the float range,
    // while 1e-39 would give 1e39 and overflows. On the far negative side the results underflow,
    // and both subnormal and zero ones expect ERANGE. At -38.5 the exact value is about -9.6e-46,
    // more than half the smallest subnormal, so it rounds to -denorm_min.
    check_cases(vexal_tgammaf, {
                                   {169.0f, inf, ERANGE},
                                   {170.0f, inf, ERANGE},
                                   {172.0f, inf, ERANGE},
                                   {inf, inf, ERANGE},
                                   {1e26f, inf, ERANGE},
                                   {1e30f, inf, ERANGE},
                                   {flt_max, inf, ERANGE},
                                   {1e-30f, cr_tgamma(1e-30f), 0},
                                   {3e-39f, cr_tgamma(3e-39f), 0},
                                   {1e-39f, inf, ERANGE},
                                   {-1e-40f, -inf, ERANGE},
                                   {-35.5f, cr_tgamma(-35.5f), ERANGE},
                                   {-38.5f, -denorm_min, ERANGE},
                                   {-40.5f, 0.0f, ERANGE},
                                   {-171.5f, 0.0f, ERANGE},
                                   {-200.5f, 0.0f, ERANGE},
                               });
}

TEST(Tgamma, NearTheSmallArgumentBoundary)
{
    // 2^-26 is the square root of 2^-52, the epsilon of double. The loop takes it with both
    // neighbours and its negative.
    const float root_eps = 0x1p-26f;
    for (const float x :
         {root_eps, std::nextafter(root_eps, 0.0f), std::nextafter(root_eps, 1.0f), -root_eps})
    {
        errno = 0;
        EXPECT_LE(ulp_distance(vexal_tgammaf(x), cr_tgamma(x)), 1) << describe(x);
        EXPECT_EQ(errno, 0);
    }
}

TEST(Lgamma, ZerosPolesAndTheIntervalBoundaries)
{
    // Gamma is 1 at both 1 and 2, so the logarithm there must be exactly 0. At 1e30 the result is
    // about 6.8e31 and fits; at flt_max it overflows.
    check_cases(vexal_lgammaf, {
                                   {1.0f, 0.0f, 0},
                                   {2.0f, 0.0f, 0},
                                   {0.5f, cr_lgamma(0.5f), 0},
                                   {3.0f, cr_lgamma(3.0f), 0},
                                   {-0.5f, cr_lgamma(-0.5f), 0},
                                   {-1.0f, qnan, EDOM},
                                   {-2.0f, qnan, EDOM},
                                   {-inf, qnan, EDOM},
                                   {0.0f, qnan, EDOM},
                                   {-0.0f, qnan, EDOM},
                                   {qnan, qnan, 0},
                                   {1e30f, cr_lgamma(1e30f), 0},
                                   {flt_max, inf, ERANGE},
                                   {inf, inf, ERANGE},
                               });
    // For tiny x, lgamma(x) is -log|x| to float precision, so 1e-30 and -1e-30 must both give
    // log(1e30), about 69.08.
    const float log_1e30 = static_cast<float>(std::log(1e30));
    EXPECT_EQ(vexal_lgammaf(1e-30f), log_1e30);
    EXPECT_EQ(vexal_lgammaf(-1e-30f), log_1e30);
    // 1.5, 3, 15 and 100 each come with an adjacent float, so both sides of those bounds are
    // computed.
    for (const float x :
         {1.5f, std::nextafter(1.5f, 2.0f), 3.0f, std::nextafter(3.0f, 0.0f), 0.75f, 14.5f, 15.0f,
          std::nextafter(15.0f, 0.0f), 100.0f, std::nextafter(100.0f, 0.0f), 0x1p-26f, -0x1p-26f})
    {
        errno = 0;
        EXPECT_LE(ulp_distance(vexal_lgammaf(x), cr_lgamma(x)), 1) << describe(x);
        EXPECT_EQ(errno, 0) << describe(x);
    }
}

// Positive arguments: within one ulp of the correctly rounded result, and
// errno only for results outside the float range.
TEST(GammaFunctions, PositiveArgumentsStayWithinOneUlp)
{
    for (const float x : spread_of_floats(60000))
    {
        // Written as a negated comparison so that NaN is skipped together with zero and the
        // negatives.
        if (!(x > 0) || std::isinf(x)) continue;
        const float tg = cr_tgamma(x), lg = cr_lgamma(x);
        errno = 0;
        const float t = vexal_tgammaf(x);
        const int te = errno;
        // The reference decides whether the call has to overflow, which happens at both ends: for
        // tiny x and from just above 35.
        if (std::isinf(tg))
        {
            ASSERT_TRUE(std::isinf(t)) << describe(x);
            ASSERT_EQ(te, ERANGE);
        }
        else
        {
            ASSERT_LE(ulp_distance(t, tg), 1) << "tgamma at " << describe(x);
            ASSERT_EQ(te, 0) << describe(x);
        }
        errno = 0;
        const float l = vexal_lgammaf(x);
        if (!std::isinf(lg))
        {
            ASSERT_LE(ulp_distance(l, lg), 1) << "lgamma at " << describe(x);
            ASSERT_EQ(errno, 0) << describe(x);
        }
    }
}

TEST(GammaFunctions, NegativeArgumentsAreClose)
{
    for (const float x : spread_of_floats(60000))
    {
        // Whole numbers are poles. Every float of magnitude 2^23 or more is whole, so only smaller
        // arguments get past this line.
        if (!(x < 0) || std::isinf(x) || std::floor(x) == x) continue;
        const float tg = cr_tgamma(x);
        // An ulp bound is applied only where the reference is a normal float; underflowing and
        // overflowing results are left to the tables.
        if (tg != 0 && std::fabs(tg) >= flt_min && std::isfinite(tg))
        {
            ASSERT_LE(ulp_distance(vexal_tgammaf(x), tg), 2) << "tgamma at " << describe(x);
        }
        // The tolerance below has a relative and a constant part: a reference of 100 allows about
        // 4.1e-5, and a reference of 0 still allows 1e-6.
        const float lg = cr_lgamma(x);
        // Near the zeros of lgamma the reflection cancels; compare absolutely.
        ASSERT_NEAR(vexal_lgammaf(x), lg, std::fabs(lg) * 4e-7f + 1e-6f) << describe(x);
    }
}

#ifdef VEXAL_TEST_VECTOR_FORMS
// Vectors of positive integers only take a path of their own in tgammaf's
// vector forms, which the vector proof's consecutive inputs never fill:
// every integer from 1 to 35 in every lane, each lane the scalar export's.
TEST(Tgamma, VectorFormsOnVectorsOfIntegers)
{
    std::vector<float> x;
    // Each shift adds 16 consecutive values, wrapping from 35 to 1: shift 34 starts 35, 1, 2. Over
    // 35 shifts each of the 16 positions holds every integer once, 560 values in all.
    for (int shift = 0; shift < 35; ++shift)
        for (int i = 0; i < 16; ++i) x.push_back(static_cast<float>(1 + (i + shift) % 35));
    std::vector<float> r(x.size());
    for (const auto& s : vector_proof::instruction_sets())
    {
        // Calling a form whose instructions this processor lacks would end the process, so it is
        // skipped.
        if (!s.runnable) continue;
        const std::string name = std::string(s.prefix) + "v_vexal_tgammaf";
        void* form = dlsym(RTLD_DEFAULT, name.c_str());
        ASSERT_NE(form, nullptr) << name;
        errno = 0;
        // Only whole vectors are passed. The comparison below reads all of r, so the width has to
        // divide 560, as 4, 8 and 16 do.
        for (std::size_t i = 0; i + s.width <= x.size(); i += s.width)
            s.unary(form, &x[i], nullptr, &r[i]);
        // Checked before the scalar calls below, which could write errno themselves. Arguments
        // from 1 to 35 all have finite results, so nothing may be reported.
        EXPECT_EQ(errno, 0) << name;
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_TRUE(same_bits(vexal_tgammaf(x[i]), r[i])) << name << " at " << x[i];
    }
}
#endif

} // namespace
