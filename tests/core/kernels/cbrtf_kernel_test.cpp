// The cbrtf kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around every power of two, where the exponent's remainder changes; and
// the kernel's double against MPFR within the error bound its rounding test
// assumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <mpfr.h>

#include "c_policy.hpp"
#include <vexal/math/special_functions/kernels/cbrtf.hpp>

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
    const float got = vexal::math::cbrt(x, c_policy());
    const int got_errno = errno;
    errno = 0;
    const float want = vexal::math::cbrt(x, reference_policy());
    const int want_errno = errno;
    EXPECT_EQ(result_bits(got), result_bits(want)) << std::hexfloat << x;
    EXPECT_EQ(got_errno, want_errno) << std::hexfloat << x;
}

// count floats each side of b (b itself included), by bit pattern, both
// signs.
void expect_same_around(std::uint32_t magnitude, std::uint32_t count)
{
    const std::uint32_t first = magnitude > count ? magnitude - count : 0;
    const std::uint32_t last = std::min(magnitude + count, 0x7f800000u);
    for (std::uint32_t m = first; m <= last; ++m)
        for (const std::uint32_t sign : {0u, 0x80000000u})
            expect_same_as_reference(std::bit_cast<float>(sign | m));
}

TEST(CbrtfKernel, ArgumentsTreatedOnTheirOwn)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {
        std::numeric_limits<float>::quiet_NaN(), // EDOM
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::signaling_NaN(),
        inf,
        -inf, // their own cube roots
        0.0f,
        -0.0f, // the sign of zero kept
        std::numeric_limits<float>::denorm_min(),
        FLT_MAX,
        0x1.06a76ap-125f, // next to a halfway point: the rounding test's fallback
        -0x1.06a76ap-98f,
    };
    for (const float x : cases) expect_same_as_reference(x);
}

TEST(CbrtfKernel, AroundEveryPowerOfTwo)
{
    // The subnormals' exponents too: 2^-149 .. 2^127.
    expect_same_around(0, 1024);
    for (std::uint32_t m = 1; m < 0x800000u; m <<= 1) expect_same_around(m, 256);
    for (std::uint32_t m = 0x800000u; m <= 0x7f800000u; m += 0x800000u) expect_same_around(m, 1024);
}

// |y - x^(1/3)| / x^(1/3) at 200 bits.
double relative_error(double x, double y)
{
    mpfr_t exact, got;
    mpfr_inits2(200, exact, got, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(exact, x, MPFR_RNDN);
    mpfr_cbrt(exact, exact, MPFR_RNDN);
    mpfr_set_d(got, y, MPFR_RNDN);
    mpfr_sub(got, got, exact, MPFR_RNDN);
    mpfr_div(got, got, exact, MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(got, MPFR_RNDN));
    mpfr_clears(exact, got, static_cast<mpfr_ptr>(nullptr));
    return e;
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
        ASSERT_LT(relative_error(x, detail::first_try(t, u)), 0x1p-35) << std::hexfloat << x;
        ASSERT_LT(relative_error(x, detail::second_try(t, u)), 0x1.6a09e667f3bcdp-52)
            << std::hexfloat << x;
    }
}

} // namespace
