// Classification, copysign, fmax and fmin through the shared library.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include <vexal/math_c99f.h>

#include "support/float_bits.hpp"

using vexal_test::bits;
using vexal_test::from_bits;

namespace tr1 = vexal::math::tr1;

namespace {

const float inf = std::numeric_limits<float>::infinity();
const float qnan = from_bits(0x7fc00000u);
// Sign and quiet bit set, with a payload of its own, so that a result shows whether the bits were
// carried over or replaced by the default NaN.
const float neg_nan_payload = from_bits(0xffc01234u);
const float pos_nan_payload = from_bits(0x7fa00001u); // signalling pattern, kept by copies

struct Classified
{
    float x;
    int category;
    // The sign stands apart from the other four: zeros, infinities and NaNs have one too.
    bool finite, infinite, nan, normal, sign;
};

TEST(Classification, EveryKindOfFloat)
{
    // The rows meet at the format's borders: 0x007fffff is the largest subnormal and 2^-126, the
    // next float up, is the smallest normal. Zero is finite but not normal.
    const Classified cases[] = {
        {0.0f, FP_ZERO, true, false, false, false, false},
        {-0.0f, FP_ZERO, true, false, false, false, true},
        {1.0f, FP_NORMAL, true, false, false, true, false},
        {-2.5f, FP_NORMAL, true, false, false, true, true},
        {0x1p-126f, FP_NORMAL, true, false, false, true, false},
        {from_bits(0x007fffffu), FP_SUBNORMAL, true, false, false, false, false},
        {1e-40f, FP_SUBNORMAL, true, false, false, false, false},
        {-0x1p-149f, FP_SUBNORMAL, true, false, false, false, true},
        {3.4028235e+38f, FP_NORMAL, true, false, false, true, false},
        {inf, FP_INFINITE, false, true, false, false, false},
        {-inf, FP_INFINITE, false, true, false, false, true},
        {qnan, FP_NAN, false, false, true, false, false},
        {neg_nan_payload, FP_NAN, false, false, true, false, true},
    };
    for (const Classified& c : cases)
    {
        SCOPED_TRACE(vexal_test::describe(c.x));
        errno = 0;
        EXPECT_EQ(tr1::fpclassify(c.x), c.category);
        EXPECT_EQ(tr1::isfinite(c.x), c.finite);
        EXPECT_EQ(tr1::isinf(c.x), c.infinite);
        EXPECT_EQ(tr1::isnan(c.x), c.nan);
        EXPECT_EQ(tr1::isnormal(c.x), c.normal);
        EXPECT_EQ(tr1::signbit(c.x), c.sign);
        // One check covers the six calls above: classification reports nothing, not even for NaN
        // or infinity.
        EXPECT_EQ(errno, 0);
    }
}

TEST(Copysign, TakesOnlyTheSignBitOfTheSecondArgument)
{
    // The signaling NaN with the sign set; on 32-bit x86 a float returns
    // through the x87 stack, whose load sets the quiet bit.
#if defined(__i386__)
    constexpr std::uint32_t returned_signaling_nan = 0xffe00001u;
#else
    // Setting the top bit of 0x7fa00001 gives 0xffa00001. Setting the quiet bit 0x00400000 as well
    // gives the 0xffe00001 of the other branch.
    constexpr std::uint32_t returned_signaling_nan = 0xffa00001u;
#endif
    // NaNs are ordinary arguments on both sides. As first argument a NaN keeps its payload and
    // changes only its sign, 0xffc01234 to 0x7fc01234. As second argument its sign bit counts: the
    // positive NaN turns -3 into 3, the negative one leaves it at -3.
    const struct
    {
        float x, y;
        std::uint32_t expected;
    } cases[] = {
        {1.0f, -0.0f, bits(-1.0f)},
        {-2.0f, 0.0f, bits(2.0f)},
        {0.0f, -5.0f, bits(-0.0f)},
        {-0.0f, 1.0f, bits(0.0f)},
        {inf, -1.0f, bits(-inf)},
        {pos_nan_payload, -1.0f, returned_signaling_nan},
        {neg_nan_payload, 1.0f, 0x7fc01234u},
        {-3.0f, qnan, bits(3.0f)},
        {-3.0f, neg_nan_payload, bits(-3.0f)},
        {1e-40f, -inf, bits(-1e-40f)},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_EQ(bits(vexal_copysignf(c.x, c.y)), c.expected)
            << vexal_test::describe(c.x) << ", " << vexal_test::describe(c.y);
        EXPECT_EQ(errno, 0);
    }
}

TEST(MaxMin, ReturnAnArgumentBitForBit)
{
    // Differs from qnan in sign and payload, so the result tells which of two NaNs was returned.
    const float nan2 = from_bits(0xffc00042u);
    // A NaN loses to a number. Of two NaNs the second argument is returned. Arguments that compare
    // equal give the first, so (0, -0) yields +0 for both maximum and minimum, and (-0, 0) yields
    // -0 for both.
    const struct
    {
        float x, y, max, min;
    } cases[] = {
        {qnan, 3.0f, 3.0f, 3.0f}, {3.0f, qnan, 3.0f, 3.0f},  {qnan, nan2, nan2, nan2},
        {nan2, qnan, qnan, qnan}, {0.0f, -0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f, -0.0f},
        {-inf, 1.0f, 1.0f, -inf}, {2.0f, 2.0f, 2.0f, 2.0f},  {1e-40f, -1e-40f, 1e-40f, -1e-40f},
        {inf, qnan, inf, inf},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(vexal_test::describe(c.x) + ", " + vexal_test::describe(c.y));
        errno = 0;
        // Comparing bits is what makes the zero and NaN rows meaningful: == takes the two zeros as
        // equal and never matches a NaN.
        EXPECT_EQ(bits(vexal_fmaxf(c.x, c.y)), bits(c.max));
        EXPECT_EQ(bits(vexal_fminf(c.x, c.y)), bits(c.min));
        EXPECT_EQ(errno, 0);
    }
}

} // namespace
