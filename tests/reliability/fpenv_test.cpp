// Calls leave the caller's floating-point environment alone, and under every
// rounding mode every export returns (the cube root's iteration, say, must
// not run forever).  The results are defined for rounding to nearest only,
// so what they return under directed rounding is not checked.
#include <gtest/gtest.h>

#include <immintrin.h>

#include <cfenv>

#include "exports.hpp"
#include "inputs.hpp"
#include "linked_exports.hpp"

namespace {

// MXCSR bits 6-15: denormals-are-zero, the exception masks, the rounding
// control and flush-to-zero.  Bits 0-5 are sticky status flags that the
// arithmetic itself may raise.
constexpr unsigned control_bits = 0xffc0;

void sweep_and_check_environment(int mode, unsigned extra_control)
{
    ASSERT_EQ(std::fesetround(mode), 0);
    _mm_setcsr(_mm_getcsr() | extra_control);
    const unsigned control = _mm_getcsr() & control_bits;
    const auto xs = vexal_test::telling_floats(1 << 14);
    for (const auto& e : vexal_tools::exports())
    {
        void* fn = vexal_tools::linked_address(e.name);
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const float y = xs[(i * 13 + 1) % xs.size()];
            vexal_tools::call(e.kind, fn, xs[i], y, static_cast<long double>(y));
            if (std::fegetround() != mode || (_mm_getcsr() & control_bits) != control)
            {
                _mm_setcsr((_mm_getcsr() & ~control_bits) | 0x1f80);
                std::fesetround(FE_TONEAREST);
                FAIL() << e.name << " changed the floating-point environment";
            }
        }
    }
    _mm_setcsr((_mm_getcsr() & ~control_bits) | 0x1f80);
    std::fesetround(FE_TONEAREST);
}

TEST(FloatingPointEnvironment, EveryRoundingModeReturnsAndIsKept)
{
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        SCOPED_TRACE(mode);
        sweep_and_check_environment(mode, 0);
    }
}

TEST(FloatingPointEnvironment, FlushModesAreKept)
{
    sweep_and_check_environment(FE_TONEAREST, 0x8000 | 0x0040);
}

} // namespace
