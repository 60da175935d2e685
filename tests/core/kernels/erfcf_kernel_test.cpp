// The erfcf kernel against the reference evaluation (float_kernels off), bits
// and errno, on the arguments it treats on their own and densely around each
// of its boundaries: 0.5 on both sides, the switch from the direct table to
// e^(-z^2) times the scaled table, every row of the tables, the results at
// the least normal float and in the subnormals, the underflow to 0, and the
// tails past it whose errno comes from the reference's exp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/erf.hpp>

namespace {

using namespace vexal_test;

const auto erfcf_with = [](float x, auto policy) { return vexal::math::erfc(x, policy); };

TEST(ErfcfKernel, ArgumentsTreatedOnTheirOwn) { expect_same_on_specials(erfcf_with); }

TEST(ErfcfKernel, AroundEachBoundary)
{
    const float boundaries[] = {
        0.5f,          // 1 -/+ erf below, the direct table above; 2 - erfc below -0.5
        2.0f,          // the direct table ends, e^(-z^2) times the scaled table begins
        0x1.ea8f96p+1, // erfc(-z)'s float is 2 from here
        0x1.2639cp+3,  // erfc(z) falls below the least normal float
        0x1.41bbf8p+3, // erfc(z)'s float is 0 from here
        10.125f,       // the evaluation ends, the underflow tail begins
        0x1.b3c97ep+4, // the reference's result is exactly 0, without a report
        0x1.b4c10ap+4, // the reference's exp underflows and reports
        28.0f,         // the reference's own threshold
    };
    for (const float b : boundaries) expect_same_around(erfcf_with, b, 4096);
}

TEST(ErfcfKernel, SubnormalResults)
{
    // Every 64th argument whose erfc is subnormal, its float rounded at the
    // subnormals' spacing.
    const auto first = std::bit_cast<std::uint32_t>(0x1.2639cp+3f);
    const auto last = std::bit_cast<std::uint32_t>(0x1.41bbf8p+3f);
    for (std::uint32_t b = first; b <= last; b += 64)
        expect_same_as_reference(erfcf_with, std::bit_cast<float>(b));
}

TEST(ErfcfKernel, AroundEachTableRow)
{
    // Rows start at 0.5 + k/32, 1 + k/16, 2 + k/8, 4 + k/4 and 8 + k/2.
    for (float start = 0.5f; start < 10.5f; start += std::ldexp(1.0f, std::ilogb(start) - 4))
        expect_same_around(erfcf_with, start, 512);
}

} // namespace
