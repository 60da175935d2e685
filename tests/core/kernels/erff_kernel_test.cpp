// The erff kernel against the reference evaluation (float_kernels off), bits
// and errno, on the arguments it treats on their own and densely around each
// of its boundaries: the tiny expression's threshold, the switch from the
// polynomial near 0 to the table, every row of the table, and the threshold
// from which erf is 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

#include "c_policy.hpp"

namespace {

using vexal::math::policies::c_policy;
using vexal::math::policies::reference_policy;

// Every NaN counts as the same NaN.
std::uint32_t result_bits(float v)
{
    return std::isnan(v) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(v);
}

void expect_same_as_reference(float x)
{
    errno = 0;
    const float got = vexal::math::erf(x, c_policy());
    const int got_errno = errno;
    errno = 0;
    const float want = vexal::math::erf(x, reference_policy());
    const int want_errno = errno;
    EXPECT_EQ(result_bits(got), result_bits(want)) << std::hexfloat << x;
    EXPECT_EQ(got_errno, want_errno) << std::hexfloat << x;
}

// count floats each side of b (b itself included), by bit pattern, both
// signs.
void expect_same_around(float b, std::uint32_t count)
{
    const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(b) & 0x7fffffffu;
    const std::uint32_t first = magnitude > count ? magnitude - count : 0;
    const std::uint32_t last = std::min(magnitude + count, 0x7fffffffu);
    for (std::uint32_t m = first; m <= last; ++m)
        for (const std::uint32_t sign : {0u, 0x80000000u})
            expect_same_as_reference(std::bit_cast<float>(sign | m));
}

TEST(ErffKernel, ArgumentsTreatedOnTheirOwn)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {
        std::numeric_limits<float>::quiet_NaN(),     // EDOM
        -std::numeric_limits<float>::quiet_NaN(),    // EDOM
        std::numeric_limits<float>::signaling_NaN(), // EDOM
        inf,                                         // 1
        -inf,                                        // -1
        0.0f,                                        // +0
        -0.0f,                                       // +0 by design
        std::numeric_limits<float>::denorm_min(),    // subnormal, ERANGE
        std::numeric_limits<float>::max(),           // 1
    };
    for (const float x : cases) expect_same_as_reference(x);
}

TEST(ErffKernel, SubnormalAndTinyResults)
{
    // The tiny expression's subnormal results and the first normal ones.
    expect_same_around(std::numeric_limits<float>::denorm_min(), 4096);
    expect_same_around(std::numeric_limits<float>::min() / 1.128379167f, 4096);
    expect_same_around(std::numeric_limits<float>::min(), 4096);
}

TEST(ErffKernel, AroundEachBoundary)
{
    const float boundaries[] = {
        1e-10f,        // the tiny expression ends
        0.5f,          // the polynomial near 0 ends, the table begins
        0x1.f5a88ap+1, // erf's float is 1 from here
        5.8f,          // the reference's own threshold
    };
    for (const float b : boundaries) expect_same_around(b, 4096);
}

TEST(ErffKernel, AroundEachTableRow)
{
    // Rows start at 0.5 + k/32, 1 + k/16 and 2 + k/8.
    for (float start = 0.5f; start < 4; start += std::ldexp(1.0f, std::ilogb(start) - 4))
        expect_same_around(start, 512);
}

} // namespace
