// The erff kernel against the reference evaluation (float_kernels off), bits
// and errno, on the arguments it treats on their own and densely around each
// of its boundaries: the tiny expression's threshold, the switch from the
// polynomial near 0 to the table, every row of the table, and the threshold
// from which erf is 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/erf.hpp>

namespace {

using namespace vexal_test;

const auto erff_with = [](float x, auto policy) { return vexal::math::erf(x, policy); };

TEST(ErffKernel, ArgumentsTreatedOnTheirOwn) { expect_same_on_specials(erff_with); }

TEST(ErffKernel, SubnormalAndTinyResults)
{
    // The tiny expression's subnormal results and the first normal ones.
    expect_same_around(erff_with, std::numeric_limits<float>::denorm_min(), 4096);
    expect_same_around(erff_with, std::numeric_limits<float>::min() / 1.128379167f, 4096);
    expect_same_around(erff_with, std::numeric_limits<float>::min(), 4096);
}

TEST(ErffKernel, AroundEachBoundary)
{
    const float boundaries[] = {
        1e-10f,        // the tiny expression ends
        0.5f,          // the polynomial near 0 ends, the table begins
        0x1.f5a88ap+1, // erf's float is 1 from here
        5.8f,          // the reference's own threshold
    };
    for (const float b : boundaries) expect_same_around(erff_with, b, 4096);
}

TEST(ErffKernel, AroundEachTableRow)
{
    // Rows start at 0.5 + k/32, 1 + k/16 and 2 + k/8.
    for (float start = 0.5f; start < 4; start += std::ldexp(1.0f, std::ilogb(start) - 4))
        expect_same_around(erff_with, start, 512);
}

} // namespace
