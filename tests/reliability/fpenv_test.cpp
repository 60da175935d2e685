// Calls leave the caller's floating-point environment alone, and under every
// rounding mode every export returns (the cube root's iteration, say, must
// not run forever).  The results are defined for rounding to nearest only,
// so what they return under directed rounding is not checked.
#include <gtest/gtest.h>

#include <cfenv>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>

#include "exports.hpp"
#include "inputs.hpp"
#include "linked_exports.hpp"

namespace {

namespace ftz = vexal::math::detail::flush_to_zero;

// The control part of the processor's register (flush modes, exception
// masks, rounding), without the sticky status flags arithmetic may raise.
ftz::control_word control_state() { return ftz::read_control() & ftz::control_bits; }

void sweep_and_check_environment(int mode, ftz::control_word extra_control)
{
    const ftz::control_word saved = ftz::read_control();
    const int saved_rounding = std::fegetround();
    // The next tests start from the environment this one found, pass or fail.
    const auto restore = [&] {
        ftz::write_control(saved);
        std::fesetround(saved_rounding);
    };
    ASSERT_EQ(std::fesetround(mode), 0);
    ftz::write_control(ftz::read_control() | extra_control);
    const ftz::control_word control = control_state();
    const auto xs = vexal_test::telling_floats(1 << 14);
    for (const auto& e : vexal_tools::exports())
    {
        void* fn = vexal_tools::linked_address(e.name);
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const float y = xs[(i * 13 + 1) % xs.size()];
            vexal_tools::call(e.kind, fn, xs[i], y, static_cast<long double>(y));
            if (std::fegetround() != mode || control_state() != control)
            {
                restore();
                FAIL() << e.name << " changed the floating-point environment";
            }
        }
    }
    restore();
}

TEST(FloatingPointEnvironment, EveryRoundingModeReturnsAndIsKept)
{
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        SCOPED_TRACE(mode);
        sweep_and_check_environment(mode, 0);
    }
}

// Every flush mode of the processor (x86-64: FTZ, DAZ and both; AArch64:
// FPCR.FZ).
TEST(FloatingPointEnvironment, FlushModesAreKept)
{
#if defined(__x86_64__) || defined(__SSE__) || defined(__aarch64__)
    ASSERT_FALSE(ftz::modes.empty()) << "no flush mode is known on this processor";
#else
    if (ftz::modes.empty()) GTEST_SKIP() << "this processor has no flush-to-zero mode";
#endif
    for (const auto& m : ftz::modes)
    {
        SCOPED_TRACE(m.name);
        sweep_and_check_environment(FE_TONEAREST, m.bits);
    }
}

} // namespace
