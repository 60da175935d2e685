// Loading the library leaves the loading thread's floating-point
// environment as it was: its load-time evaluations raise FE_INEXACT, which
// must not show, and a flag already raised and the rounding mode stay.  The
// library is loaded with dlopen, once, in this process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfenv>

namespace {

TEST(Loading, KeepsTheFlagsAndTheRoundingMode)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO);
    std::fesetround(FE_DOWNWARD);
    void* lib = dlopen(VEXAL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_EQ(flags, FE_DIVBYZERO);
    EXPECT_EQ(mode, FE_DOWNWARD);
}

} // namespace
