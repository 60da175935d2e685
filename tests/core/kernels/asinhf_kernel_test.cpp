// The asinhf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries and the reference's; its double against
// MPFR within the bounds its rounding test assumes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/asinh.hpp>

namespace {

namespace kernels = vexal::math::detail::kernels;
using namespace vexal_test;

const auto asinhf_with = [](float x, auto policy) { return vexal::math::asinh(x, policy); };

TEST(AsinhfKernel, ArgumentsTreatedOnTheirOwn) { expect_same_on_specials(asinhf_with); }

TEST(AsinhfKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        0.0f,     // subnormal arguments
        FLT_MIN,  // no denormal error from here on
        0x1p-26f, // the reference and the kernel return x below
        0x1p-13f, // the reference's series / log1p
        0.5f,     // polynomial / logarithm, and the reference's log1p / logarithm
        16.0f,    // the logarithm of 2a plus its rest in 1/a^2
        0x1p24f,  // a^2 + 1 no longer exact
        0x1p26f,  // the logarithm of 2a; the reference's ln2 + ln(x) + 1/(4x^2)
        FLT_MAX,  // infinity
    };
    for (const float b : boundaries) expect_same_around(asinhf_with, b, 4096);
}

TEST(AsinhfKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade, both signs.
    std::mt19937 gen(20261227);
    expect_same_on_sample(asinhf_with, gen, 300000, random_float);
}

TEST(AsinhfKernel, WithinTheRoundingTestsBound)
{
    // The kernel's 4 double units below 0.5 and 8 above (its header), as
    // relative errors: a unit is at least 2^-53 of the value.
    std::mt19937 gen(20261228);
    for (int i = 0; i < 200000; ++i)
    {
        // [2^-26, 2^128), uniform in the bits.
        const auto bits =
            static_cast<std::uint32_t>(0x32800000u + gen() % (0x7f800000u - 0x32800000u));
        const float x = std::bit_cast<float>(bits);
        double y;
        if (!kernels::asinhf(x, y)) continue;
        const double bound = x < 0.5f ? 0x1p-51 : 8 * 0x1p-53;
        EXPECT_LE(relative_error(mpfr_asinh, x, y), bound) << std::hexfloat << x;
    }
}

} // namespace
