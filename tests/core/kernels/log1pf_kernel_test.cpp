// The log1pf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries; and its logarithm, ln_short, against
// MPFR within the bound the rounding tests assume.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/kernels/log1pf.hpp>
#include <vexal/math/special_functions/log1p.hpp>

namespace {

using namespace vexal_test;

const auto log1pf_with = [](float x, auto policy) { return vexal::math::log1p(x, policy); };

TEST(Log1pfKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(log1pf_with);
    const float cases[] = {
        -1.0f,                       // the pole: ERANGE, -infinity
        -2.0f,                       // EDOM
        std::nextafter(-1.0f, 0.0f), // the smallest 1 + x, 2^-24
    };
    for (const float x : cases) expect_same_as_reference(log1pf_with, x);
}

TEST(Log1pfKernel, RoundingLeftToTheReference)
{
    // Arguments whose kernel double lies within the rounding test's bound
    // of a halfway point and rounds to the other float than the reference.
    for (const float x : {0x1.0f1fd6p+3f, 0x1.b121a6p+76f})
        expect_same_as_reference(log1pf_with, x);
}

TEST(Log1pfKernel, NaNsKeepTheReferencesBits)
{
    // The kernel returns NaN itself; a signalling NaN must come back quiet.
    for (const std::uint32_t bits :
         {0x7fc00000u, 0x7fc12345u, 0x7f800001u, 0x7fa00000u, 0xffc00000u, 0xff812345u})
    {
        const float x = std::bit_cast<float>(bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(kernel_value(log1pf_with, x)),
                  std::bit_cast<std::uint32_t>(vexal::math::log1p(x, reference_policy())))
            << std::hex << bits;
    }
}

TEST(Log1pfKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        -1.0f,                   // the domain
        0.0f,       -0.0f,       // subnormal arguments
        0x1p-29f,   -0x1p-29f,   // the series / the table
        0x1p-8f,    -0x1p-8f,    // the table's c = 0 / c = +-1/128
        0x1.fcp-2f, -0x1.fcp-2f, // c = +-63/128 / c = +-1/2, the last
        0.5f,       -0.5f,       // the table / the logarithm of 1 + x
        -0.625f,                 // 1 + x crosses 0.375, where e changes
        1.0f,                    // a binade of 1 + x
        0x1p53f,                 // 1 + x stops being exact
        FLT_MAX,                 // the end of the finite floats
    };
    for (const float b : boundaries) expect_same_around_on_its_side(log1pf_with, b, 4096);
}

TEST(Log1pfKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade, both signs.
    std::mt19937 gen(20261224);
    expect_same_on_sample(log1pf_with, gen, 300000, [](std::mt19937& g) -> std::optional<float> {
        const float x = random_float(g);
        if (x > -1 && x <= FLT_MAX) return x;
        return std::nullopt;
    });
}

TEST(Log1pfKernel, TableWithinItsBound)
{
    // Below 0.5, against MPFR: every scale down to 2^-29, and the first
    // entries either side of 0, where ln(1 + c) and ln(1 + d) cancel most.
    namespace kernels = vexal::math::detail::kernels;
    constexpr double bound = 0x1.125fbee250669p-49; // 2^-48.9
    below_half_sample sample(20261227, 0x1p-6f, 28);
    for (int i = 0; i < 200000; ++i)
    {
        const float x = sample(i);
        if (std::fabs(x) < 0x1p-29f) continue;
        double y = 0;
        kernels::log1pf(x, y);
        ASSERT_LT(relative_error(mpfr_log1p, x, y), bound) << describe(x);
    }
}

TEST(LnShort, WithinTheKernelsBound)
{
    // 1 + x and 1 - x of floats: every exponent of the range, then every
    // table entry near 1 and at its ends, where r is largest.
    namespace kernels = vexal::math::detail::kernels;
    // 2^-47.5 next to 1, 2^-48.9 elsewhere (the only arguments the kernels
    // give it).
    const auto bound = [](double u) {
        return u >= 1 - 0x1p-8 && u < 1 + 0x1p-7 ? 0x1.6a09e667f3bcdp-48 : 0x1.125fbee250669p-49;
    };
    std::mt19937_64 gen(20261225);
    for (int i = 0; i < 200000; ++i)
    {
        const double m = 1 + (gen() >> 12) * 0x1p-52;
        const double u =
            i % 2 ? std::ldexp(m, static_cast<int>(gen() % 152) - 24)
                  : 1 + std::ldexp(m, -static_cast<int>(gen() % 40)) * (i % 4 ? 1 : -0.5);
        ASSERT_LT(relative_error(mpfr_log, u, kernels::ln_short(u)), bound(u))
            << std::hexfloat << u;
    }
    for (int i = 0; i <= 128; ++i)
    {
        // The ends of each entry's interval, halved from 1.5 on.
        const double edge = 1 + i / 128.0;
        const double scaled = edge >= 1.5 ? edge / 2 : edge;
        for (const double u : {std::nextafter(scaled, 0.0), scaled, std::nextafter(scaled, 2.0)})
        {
            if (u == 1) continue;
            ASSERT_LT(relative_error(mpfr_log, u, kernels::ln_short(u)), bound(u))
                << std::hexfloat << u;
        }
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kernels::ln_short(1.0)), 0u);
}

} // namespace
