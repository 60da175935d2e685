// The atanhf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries and the reference's.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/atanh.hpp>
#include <vexal/math/special_functions/kernels/atanhf.hpp>

namespace {

using namespace vexal_test;

const auto atanhf_with = [](float x, auto policy) { return vexal::math::atanh(x, policy); };

TEST(AtanhfKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(atanhf_with);
    const float cases[] = {
        1.0f,
        -1.0f,                       // the poles: ERANGE, +-infinity
        -2.0f,                       // EDOM
        std::nextafter(1.0f, 0.0f),  // 1 - x is 2^-24, the smallest
        std::nextafter(-1.0f, 0.0f), // 1 + x is 2^-24
    };
    for (const float x : cases) expect_same_as_reference(atanhf_with, x);
}

TEST(AtanhfKernel, RoundingLeftToTheReference)
{
    // Arguments whose kernel double lies within two units of a halfway
    // point.
    for (const float x : {0x1.e3cf42p-11f, 0x1.713744p-12f, 0x1.ac6fd6p-10f})
    {
        expect_same_as_reference(atanhf_with, x);
        expect_same_as_reference(atanhf_with, -x);
    }
}

TEST(AtanhfKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        0.0f,       // subnormal arguments
        FLT_MIN,    // no denormal error from here on
        0x1p-26f,   // the reference returns x below
        0x1p-13f,   // its series / the quotient
        0x1p-7f,    // the quotient's c = 0 / c = 1/64
        0x1.8p-6f,  // c = 1/64 / c = 1/32
        0x1.f8p-2f, // c = 31/64 / c = 1/2, the last
        0.5f,       // the quotient / the logarithms; the reference's log1p / log
        0x1.4p-1f,  // 1 - x crosses 0.375, 1 + x 1.625: table entries
        0x1.fcp-1f, // 1 - x = 2^-7, one of its binades
        1.0f,       // the poles and the domain
    };
    for (const float b : boundaries) expect_same_around(atanhf_with, b, 4096);
}

TEST(AtanhfKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade below 1, both signs.
    std::mt19937 gen(20261226);
    expect_same_on_sample(atanhf_with, gen, 300000, [](std::mt19937& g) {
        const auto b = static_cast<std::uint32_t>(g());
        return from_bits(b % 0x3f800000u | (b & 0x80000000u));
    });
}

TEST(AtanhfKernel, QuotientWithinItsBound)
{
    // Below 0.5, against MPFR: every scale down to 2^-13, and the first
    // entries either side of 0, where atanh(c) and atanh(d) cancel most.
    namespace kernels = vexal::math::detail::kernels;
    constexpr double bound = 0x1.6a09e667f3bcdp-51; // 2^-50.5
    below_half_sample sample(20261228, 0x1p-5f, 12);
    for (int i = 0; i < 200000; ++i)
    {
        const float x = sample(i);
        if (std::fabs(x) < 0x1p-13f) continue;
        double y = 0;
        kernels::atanhf(x, y);
        ASSERT_LT(relative_error(mpfr_atanh, x, y), bound) << describe(x);
    }
}

} // namespace
