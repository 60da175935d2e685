// The acoshf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries and the reference's; its double and its
// logarithm against MPFR within the bounds the rounding test assumes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/acosh.hpp>

namespace {

namespace kernels = vexal::math::detail::kernels;
using namespace vexal_test;

const auto acoshf_with = [](float x, auto policy) { return vexal::math::acosh(x, policy); };

TEST(AcoshfKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(acoshf_with);
    const float cases[] = {
        1.0f,                       // +0
        std::nextafter(1.0f, 0.0f), // EDOM
        -1.0f,                      // EDOM
    };
    for (const float x : cases) expect_same_as_reference(acoshf_with, x);
}

TEST(AcoshfKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        1.0f,    // the domain; the reference's series just above
        1.5f,    // the reference's log1p / logarithm
        16.0f,   // the logarithm of 2x plus its rest in 1/x^2
        0x1p24f, // x^2 - 1 no longer exact
        0x1p26f, // the logarithm of 2x, and the reference's ln(x) + ln2
        FLT_MAX, // infinity
    };
    for (const float b : boundaries) expect_same_around(acoshf_with, b, 4096);
}

TEST(AcoshfKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade from 1 on.
    std::mt19937 gen(20261229);
    expect_same_on_sample(acoshf_with, gen, 300000, [](std::mt19937& g) {
        return from_bits(0x3f800000u + static_cast<std::uint32_t>(g()) % 0x40000000u);
    });
}

TEST(AcoshfKernel, WithinTheRoundingTestsBound)
{
    // The kernel's 10 double units (its header) as a relative error: a unit
    // is at least 2^-53 of the value.
    std::mt19937 gen(20261230);
    for (int i = 0; i < 200000; ++i)
    {
        const float x =
            std::bit_cast<float>(0x3f800001u + static_cast<std::uint32_t>(gen()) % 0x3fffffffu);
        double y;
        if (!kernels::acoshf(x, y)) continue;
        EXPECT_LE(relative_error(mpfr_acosh, x, y), 10 * 0x1p-53) << std::hexfloat << x;
    }
}

TEST(LnCentred, OfTwiceWithinItsBound)
{
    // Every centred table interval at its ends and centre, in binades from
    // 1 to 2^127: 5 2^-53 relative; with the sign bit set, exactly the
    // negated value (asinhf takes the sign from there).
    for (int e = 0; e <= 127; e += 9)
        for (std::uint32_t i = 0; i < 128; ++i)
            for (const std::uint32_t low : {0x0u, 0x1u, 0x8000u, 0xfffeu, 0xffffu})
            {
                const std::uint32_t bits = ((127u + e) << 23) | (i << 16) | low;
                const double x = std::bit_cast<float>(bits);
                EXPECT_LE(relative_error(mpfr_log, 2 * x, kernels::ln_twice_centred(bits)),
                          5 * 0x1p-53)
                    << std::hexfloat << x;
                EXPECT_EQ(
                    std::bit_cast<std::uint64_t>(kernels::ln_twice_centred(bits | 0x80000000u)),
                    std::bit_cast<std::uint64_t>(-kernels::ln_twice_centred(bits)))
                    << std::hexfloat << x;
            }
}

TEST(LnCentred, OfTwicePlusItsRestWithinItsBound)
{
    // acosh(x) and asinh(+-x) for x from 16 to 2^26, every table interval
    // at its ends in every other binade and a random sample: 6 2^-53
    // relative.
    std::mt19937 gen(20261233);
    auto check = [](std::uint32_t bits) {
        const float x = std::bit_cast<float>(bits);
        EXPECT_LE(relative_error(mpfr_acosh, x, kernels::ln_twice_plus_rest(bits, x, -1)),
                  6 * 0x1p-53)
            << std::hexfloat << x;
        for (const std::uint32_t sign : {0u, 0x80000000u})
        {
            const float sx = std::bit_cast<float>(bits | sign);
            EXPECT_LE(
                relative_error(mpfr_asinh, sx, kernels::ln_twice_plus_rest(bits | sign, sx, 1)),
                6 * 0x1p-53)
                << std::hexfloat << sx;
        }
    };
    for (std::uint32_t e = 131; e < 153; e += 2)
        for (std::uint32_t i = 0; i < 128; ++i)
            for (const std::uint32_t low : {0x0u, 0xffffu}) check((e << 23) | (i << 16) | low);
    for (int i = 0; i < 100000; ++i) check(0x41800000u + gen() % (0x4c800000u - 0x41800000u));
}

TEST(LnCentred, EstimateOfTheSumWithinItsBound)
{
    // x + sqrt(x^2 +- 1) within 2^-11.4, where the kernels use it: x from
    // 0.5 (plus) and 1.5 (minus) to 2^26, uniform in the bits.
    std::mt19937 gen(20261232);
    for (int i = 0; i < 200000; ++i)
        for (const float one : {1.0f, -1.0f})
        {
            const std::uint32_t from = one > 0 ? 0x3f000000u : 0x3fc00000u;
            const float x = std::bit_cast<float>(from + static_cast<std::uint32_t>(gen()) %
                                                            (0x4c800000u - from));
            const double xd = x;
            const double exact = xd + std::sqrt(xd * xd + one);
            EXPECT_LE(std::fabs(kernels::estimate_sum(x, one) / exact - 1), std::exp2(-11.4))
                << std::hexfloat << x;
        }
    // Within 2^-10.7 for minus on (1, 1.5), ln_sum_nearest's need, every float.
    for (std::uint32_t bits = 0x3f800001u; bits < 0x3fc00000u; ++bits)
    {
        const double xd = std::bit_cast<float>(bits);
        const double exact = xd + std::sqrt(xd * xd - 1);
        ASSERT_LE(std::fabs(kernels::estimate_sum(std::bit_cast<float>(bits), -1.0f) / exact - 1),
                  std::exp2(-10.7))
            << std::hexfloat << xd;
    }
}

} // namespace
