// The log1pf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries; and its logarithm, log_short, against
// MPFR within the bound the rounding tests assume.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <mpfr.h>

#include "c_policy.hpp"
#include <vexal/math/special_functions/kernels/log1pf.hpp>
#include <vexal/math/special_functions/kernels/log_short.hpp>

namespace {

using vexal::math::policies::c_policy;
using vexal::math::policies::reference_policy;

// Every NaN counts as the same NaN.
std::uint32_t result_bits(float v)
{
    return std::isnan(v) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(v);
}

// Not inlined, so that the compiler sees the kernel as in the export and
// not folded into each test's constants.
[[gnu::noinline]] float kernel_log1pf(float x) { return vexal::math::log1p(x, c_policy()); }

void expect_same_as_reference(float x)
{
    errno = 0;
    const float got = kernel_log1pf(x);
    const int got_errno = errno;
    errno = 0;
    const float want = vexal::math::log1p(x, reference_policy());
    const int want_errno = errno;
    EXPECT_EQ(result_bits(got), result_bits(want)) << std::hexfloat << x;
    EXPECT_EQ(got_errno, want_errno) << std::hexfloat << x;
}

// count floats each side of b (b itself included), by bit pattern, within
// b's sign.
void expect_same_around(float b, std::uint32_t count)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(b);
    const std::uint32_t sign = bits & 0x80000000u, magnitude = bits & 0x7fffffffu;
    const std::uint32_t first = magnitude > count ? magnitude - count : 0;
    const std::uint32_t last = std::min(magnitude + count, 0x7fffffffu);
    for (std::uint32_t m = first; m <= last; ++m)
        expect_same_as_reference(std::bit_cast<float>(sign | m));
}

TEST(Log1pfKernel, ArgumentsTreatedOnTheirOwn)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {
        std::numeric_limits<float>::quiet_NaN(),     // the platform's NaN, errno untouched
        -std::numeric_limits<float>::quiet_NaN(),    // the sign of a NaN changes nothing
        std::numeric_limits<float>::signaling_NaN(), // quietened, errno untouched
        inf,                                         // +infinity, no error
        -inf,                                        // EDOM
        -1.0f,                                       // the pole: ERANGE, -infinity
        -2.0f,                                       // EDOM
        -FLT_MAX,                                    // EDOM
        0.0f,
        -0.0f,                                     // the sign of zero kept
        std::numeric_limits<float>::denorm_min(),  // x itself, no underflow
        -std::numeric_limits<float>::denorm_min(), // x itself
        FLT_MIN,
        -FLT_MIN,                    // the smallest normal results
        FLT_MAX,                     // the largest exponent of 1 + x
        std::nextafter(-1.0f, 0.0f), // the smallest 1 + x, 2^-24
    };
    for (const float x : cases) expect_same_as_reference(x);
}

TEST(Log1pfKernel, RoundingLeftToTheReference)
{
    // Arguments whose kernel double lies within the rounding test's bound
    // of a halfway point and rounds to the other float than the reference.
    for (const float x : {0x1.0f1fd6p+3f, 0x1.b121a6p+76f}) expect_same_as_reference(x);
}

TEST(Log1pfKernel, NaNsKeepTheReferencesBits)
{
    // The kernel returns NaN itself; a signalling NaN must come back quiet.
    for (const std::uint32_t bits :
         {0x7fc00000u, 0x7fc12345u, 0x7f800001u, 0x7fa00000u, 0xffc00000u, 0xff812345u})
    {
        const float x = std::bit_cast<float>(bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(kernel_log1pf(x)),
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
    for (const float b : boundaries) expect_same_around(b, 4096);
}

TEST(Log1pfKernel, SampledOverTheDomain)
{
    // The rounding test's fallback is proven on every input by the kernel
    // proof; here a sample of every binade, both signs.
    std::mt19937 gen(20261224);
    for (int i = 0; i < 300000; ++i)
    {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (x > -1 && x <= FLT_MAX) expect_same_as_reference(x);
    }
}

TEST(Log1pfKernel, TableWithinItsBound)
{
    // Below 0.5, against MPFR: every scale down to 2^-29, and the first
    // entries either side of 0, where ln(1 + c) and ln(1 + d) cancel most.
    namespace kernels = vexal::math::detail::kernels;
    constexpr double bound = 0x1.125fbee250669p-49; // 2^-48.9
    std::mt19937 gen(20261227);
    std::uniform_real_distribution<float> half(-0.5f, 0.5f), near(-0x1p-6f, 0x1p-6f);
    std::uniform_int_distribution<int> scale(0, 28);
    for (int i = 0; i < 200000; ++i)
    {
        const float x = i % 3 == 0   ? half(gen)
                        : i % 3 == 1 ? near(gen)
                                     : std::ldexp(half(gen), -scale(gen));
        if (std::fabs(x) < 0x1p-29f) continue;
        double y = 0;
        kernels::log1pf(x, y);
        mpfr_t exact, got;
        mpfr_inits2(200, exact, got, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_flt(exact, x, MPFR_RNDN);
        mpfr_log1p(exact, exact, MPFR_RNDN);
        mpfr_set_d(got, y, MPFR_RNDN);
        mpfr_sub(got, got, exact, MPFR_RNDN);
        mpfr_div(got, got, exact, MPFR_RNDN);
        const double e = std::fabs(mpfr_get_d(got, MPFR_RNDN));
        mpfr_clears(exact, got, static_cast<mpfr_ptr>(nullptr));
        ASSERT_LT(e, bound) << std::hexfloat << x;
    }
}

// |y - ln(u)| / |ln(u)| in MPFR at 200 bits.
double log_relative_error(double u, double y)
{
    mpfr_t exact, got;
    mpfr_inits2(200, exact, got, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(exact, u, MPFR_RNDN);
    mpfr_log(exact, exact, MPFR_RNDN);
    mpfr_set_d(got, y, MPFR_RNDN);
    mpfr_sub(got, got, exact, MPFR_RNDN);
    mpfr_div(got, got, exact, MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(got, MPFR_RNDN));
    mpfr_clears(exact, got, static_cast<mpfr_ptr>(nullptr));
    return e;
}

TEST(LogShort, WithinTheKernelsBound)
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
        ASSERT_LT(log_relative_error(u, kernels::log_short(u)), bound(u)) << std::hexfloat << u;
    }
    for (int i = 0; i <= 128; ++i)
    {
        // The ends of each entry's interval, halved from 1.5 on.
        const double edge = 1 + i / 128.0;
        const double scaled = edge >= 1.5 ? edge / 2 : edge;
        for (const double u : {std::nextafter(scaled, 0.0), scaled, std::nextafter(scaled, 2.0)})
        {
            if (u == 1) continue;
            ASSERT_LT(log_relative_error(u, kernels::log_short(u)), bound(u)) << std::hexfloat << u;
        }
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kernels::log_short(1.0)), 0u);
}

} // namespace
