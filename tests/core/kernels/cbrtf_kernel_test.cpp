// The cbrtf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around every power of two, where the exponent's remainder changes; and
// the kernel's double against MPFR within the error bound its rounding test
// assumes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/cbrt.hpp>
#include <vexal/math/special_functions/kernels/cbrtf.hpp>

namespace {

using namespace vexal_test;

const auto cbrtf_with = [](float x, auto policy) { return vexal::math::cbrt(x, policy); };

TEST(CbrtfKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(cbrtf_with);
    const float cases[] = {
        0x1.06a76ap-125f, // next to a halfway point: the rounding test's fallback
        -0x1.06a76ap-98f,
    };
    for (const float x : cases) expect_same_as_reference(cbrtf_with, x);
}

TEST(CbrtfKernel, AroundEveryPowerOfTwo)
{
    // The subnormals' exponents too: 2^-149 .. 2^127.
    expect_same_around(cbrtf_with, 0.0f, 1024, up_to_infinity);
    for (std::uint32_t m = 1; m < 0x800000u; m <<= 1)
        expect_same_around(cbrtf_with, from_bits(m), 256, up_to_infinity);
    for (std::uint32_t m = 0x800000u; m <= 0x7f800000u; m += 0x800000u)
        expect_same_around(cbrtf_with, from_bits(m), 1024, up_to_infinity);
}

TEST(CbrtfKernel, BothTriesWithinTheirErrorBounds)
{
    // x and 8x take the same steps: every 31st significand of the three
    // binades [1, 8) stands for all floats.  The bounds of the comment,
    // 2^-35 and 2^-51.5.
    namespace detail = vexal::math::detail::kernels::cbrtf_detail;
    for (std::uint32_t bits = 0x3f800000u; bits < 0x41000000u; bits += 31)
    {
        const float x = std::bit_cast<float>(bits);
        double u;
        const double t = detail::scaled_centre_root(bits, u);
        ASSERT_LT(relative_error(mpfr_cbrt, x, detail::first_try(t, u)), 0x1p-35)
            << std::hexfloat << x;
        ASSERT_LT(relative_error(mpfr_cbrt, x, detail::second_try(t, u)), 0x1.6a09e667f3bcdp-52)
            << std::hexfloat << x;
    }
}

} // namespace
