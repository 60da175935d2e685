// The expm1f kernel against the reference evaluation (float_kernels off),
// bits and errno, on the arguments it treats on their own and densely
// around each of its boundaries and the reference's; and the kernel's
// double against MPFR within the error bound its rounding test assumes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <mpfr.h>

#include "support/kernel_checks.hpp"
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/kernels/expm1f.hpp>

namespace {

using namespace vexal_test;

const auto expm1f_with = [](float x, auto policy) { return vexal::math::expm1(x, policy); };

TEST(Expm1fKernel, ArgumentsTreatedOnTheirOwn)
{
    expect_same_on_specials(expm1f_with);
    const float cases[] = {
        std::bit_cast<float>(0xffa00001u), // a negative signalling NaN, payload kept
        0x1p-23f,
        0x1.6a09e6p-24f, // e^x - 1 next to a halfway point: the rounding test's fallback
        0x1.cce332p+0f,
        -0x1.03fc64p-9f, // the same
    };
    for (const float x : cases) expect_same_as_reference(expm1f_with, x);
}

TEST(Expm1fKernel, AroundItsBoundaries)
{
    const float boundaries[] = {
        0.0f,          // subnormal arguments
        FLT_MIN,       // no denormal error from here on
        0x1p-25f,      // x itself below
        0.5f,          // the reference's rational / the platform's exp
        0x1.62e43p-1f, // ln(2): the scale's first step
        17.5f,         // -1 from -17.5 down
        0x1.62e43p6f,  // overflow from 0x42b17218 on
        709.0f,        // the reference's own overflow / -1
        FLT_MAX,       // and infinity
    };
    for (const float b : boundaries) expect_same_around(expm1f_with, b, 4096, up_to_infinity);
}

TEST(Expm1fKernel, PiecesWithinTheirErrorBounds)
{
    // Every 4093rd float of each piece's range, both signs, against the
    // bound of its comment.
    namespace detail = vexal::math::detail::kernels::expm1f_detail;
    struct piece
    {
        double (*evaluate)(double);
        std::uint32_t first, last; // magnitudes' bit patterns, last excluded
        double bound;
    };
    const piece pieces[] = {
        {detail::small_first_try, 0x33000000u, 0x3f000000u, 0x1.51cb453b95366p-39}, // 2^-38.6
        {detail::small, 0x33000000u, 0x3f000000u, 0x1.6a09e667f3bcdp-52},           // 2^-51.5
        {[](double x) { return detail::reduced(static_cast<float>(x)); }, 0x3f000000u, 0x42b17218u,
         0x1.ddb680117ab0ap-50}, // 2^-49.1
    };
    for (const piece& p : pieces)
        for (std::uint32_t m = p.first; m < p.last; m += 4093)
            for (const std::uint32_t sign : {0u, 0x80000000u})
            {
                const double x = std::bit_cast<float>(sign | m);
                if (x <= detail::minus_one_limit) continue;
                ASSERT_LT(relative_error(mpfr_expm1, x, p.evaluate(x)), p.bound)
                    << std::hexfloat << x;
            }
}

} // namespace
