// Every export under trapping (feenableexcept(FE_INVALID | FE_DIVBYZERO |
// FE_OVERFLOW)), on one input of each class of the exception-flag rule:
// the call traps with the flag the class raises (FE_INVALID for a domain
// error of a number or a signaling NaN, FE_DIVBYZERO at a pole, FE_OVERFLOW
// for an overflowing result) and returns normally everywhere else (quiet
// NaNs, exact infinities, underflowing results).  The trap's SIGFPE is
// caught and jumped out of; the kernel hands the handler a fresh
// floating-point state, so the jump leaves the traps off.  Where traps
// cannot be enabled (a processor without them, qemu-user, which does not
// deliver them) the test is skipped.  The vector and array forms, on lanes
// mixing every class on which the scalar export does not trap, trap
// nowhere: a flag one lane's operations raised for another lane's input
// would stop the program.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "array_forms.hpp"
#include "callers.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"

namespace {

constexpr int trapped_flags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

sigjmp_buf jump;
volatile sig_atomic_t trap_code = 0;

void on_trap(int, siginfo_t* info, void*)
{
    trap_code = info->si_code;
    siglongjmp(jump, 1);
}

// The flag a SIGFPE code stands for.
int flag_of(int code)
{
    switch (code)
    {
    case FPE_FLTINV: return FE_INVALID;
    case FPE_FLTDIV: return FE_DIVBYZERO;
    case FPE_FLTOVF: return FE_OVERFLOW;
    default: return -1;
    }
}

// Runs fn with the traps on; the flag it trapped with, or 0.
template <class Fn> int trap_of(Fn fn)
{
    struct sigaction action{}, previous{};
    action.sa_sigaction = on_trap;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous);
    trap_code = 0;
    int result = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (sigsetjmp(jump, 1) == 0)
    {
        feenableexcept(trapped_flags);
        fn();
        fedisableexcept(trapped_flags);
    }
    else
        result = flag_of(trap_code);
    fedisableexcept(trapped_flags);
    std::feclearexcept(FE_ALL_EXCEPT);
    sigaction(SIGFPE, &previous, nullptr);
    return result;
}

// Whether a trap reaches this process: enabling may fail, or succeed and
// never be delivered (qemu-user).
bool traps_work()
{
    if (feenableexcept(FE_INVALID) == -1) return false;
    fedisableexcept(FE_INVALID);
    return trap_of([] {
               volatile double zero = 0;
               volatile double r = zero / zero;
               (void)r;
           }) == FE_INVALID;
}

const float qnan = std::numeric_limits<float>::quiet_NaN();
const float snan = std::numeric_limits<float>::signaling_NaN();
const float inf = std::numeric_limits<float>::infinity();

struct trap_case
{
    const char* name;
    float x, y;
    int flag; // the trap expected, 0 for none
};

// One input per class and export.
// clang-format off
const trap_case cases[] = {
    {"acoshf", 2, 0, 0}, {"acoshf", 0.5f, 0, FE_INVALID}, {"acoshf", -inf, 0, FE_INVALID},
    {"acoshf", inf, 0, 0}, {"acoshf", qnan, 0, 0}, {"acoshf", snan, 0, FE_INVALID},
    {"asinhf", 1, 0, 0}, {"asinhf", 0x1p-140f, 0, 0}, {"asinhf", -inf, 0, 0},
    {"asinhf", qnan, 0, 0}, {"asinhf", snan, 0, FE_INVALID},
    {"atanhf", 0.5f, 0, 0}, {"atanhf", 1, 0, FE_DIVBYZERO}, {"atanhf", -1, 0, FE_DIVBYZERO},
    {"atanhf", 2, 0, FE_INVALID}, {"atanhf", inf, 0, FE_INVALID}, {"atanhf", qnan, 0, 0},
    {"atanhf", snan, 0, FE_INVALID},
    {"cbrtf", 8, 0, 0}, {"cbrtf", 0x1p-149f, 0, 0}, {"cbrtf", -inf, 0, 0}, {"cbrtf", qnan, 0, 0},
    {"cbrtf", snan, 0, FE_INVALID},
    {"erff", 0.5f, 0, 0}, {"erff", 0x1p-140f, 0, 0}, {"erff", -inf, 0, 0}, {"erff", qnan, 0, 0},
    {"erff", snan, 0, FE_INVALID},
    {"erfcf", 0.5f, 0, 0}, {"erfcf", 9.5f, 0, 0}, {"erfcf", 30, 0, 0}, {"erfcf", -30, 0, 0},
    {"erfcf", -inf, 0, 0}, {"erfcf", qnan, 0, 0}, {"erfcf", snan, 0, FE_INVALID},
    {"expm1f", 1, 0, 0}, {"expm1f", 100, 0, FE_OVERFLOW}, {"expm1f", 0x1p-140f, 0, 0},
    {"expm1f", inf, 0, 0}, {"expm1f", -inf, 0, 0}, {"expm1f", qnan, 0, 0},
    {"expm1f", snan, 0, FE_INVALID},
    {"lgammaf", 3, 0, 0}, {"lgammaf", 0, 0, FE_DIVBYZERO}, {"lgammaf", -2, 0, FE_DIVBYZERO},
    {"lgammaf", 0x1p126f, 0, FE_OVERFLOW}, {"lgammaf", inf, 0, 0}, {"lgammaf", -inf, 0, 0},
    {"lgammaf", qnan, 0, 0}, {"lgammaf", snan, 0, FE_INVALID},
    {"tgammaf", 3, 0, 0}, {"tgammaf", 0, 0, FE_DIVBYZERO}, {"tgammaf", -2, 0, FE_DIVBYZERO},
    {"tgammaf", 36, 0, FE_OVERFLOW}, {"tgammaf", -50.5f, 0, 0}, {"tgammaf", inf, 0, 0},
    {"tgammaf", -inf, 0, 0}, {"tgammaf", qnan, 0, 0}, {"tgammaf", snan, 0, FE_INVALID},
    {"log1pf", 1, 0, 0}, {"log1pf", 0x1p-140f, 0, 0}, {"log1pf", -1, 0, FE_DIVBYZERO},
    {"log1pf", -2, 0, FE_INVALID}, {"log1pf", -inf, 0, FE_INVALID}, {"log1pf", inf, 0, 0},
    {"log1pf", qnan, 0, 0}, {"log1pf", snan, 0, FE_INVALID},
    {"lroundf", 2.5f, 0, 0}, {"lroundf", 1e30f, 0, FE_INVALID}, {"lroundf", inf, 0, FE_INVALID},
    {"lroundf", qnan, 0, FE_INVALID},
    {"llroundf", 2.5f, 0, 0}, {"llroundf", -1e30f, 0, FE_INVALID}, {"llroundf", qnan, 0, FE_INVALID},
    {"roundf", 2.5f, 0, 0}, {"roundf", inf, 0, 0}, {"roundf", qnan, 0, 0},
    {"roundf", snan, 0, FE_INVALID},
    {"truncf", 2.5f, 0, 0}, {"truncf", -inf, 0, 0}, {"truncf", qnan, 0, 0},
    {"truncf", snan, 0, FE_INVALID},
    {"tr1::fpclassify", snan, 0, 0}, {"tr1::isfinite", snan, 0, 0}, {"tr1::isinf", snan, 0, 0},
    {"tr1::isnan", snan, 0, 0}, {"tr1::isnormal", snan, 0, 0}, {"tr1::signbit", snan, 0, 0},
    {"tr1::isnormal", qnan, 0, 0},
    {"copysignf", snan, -1, 0}, {"copysignf", 1, qnan, 0},
    {"fmaxf", 1, 2, 0}, {"fmaxf", qnan, 1, 0}, {"fmaxf", 1, snan, FE_INVALID},
    {"fminf", 1, 2, 0}, {"fminf", 1, qnan, 0}, {"fminf", snan, 1, FE_INVALID},
    {"hypotf", 3, 4, 0}, {"hypotf", 1, qnan, 0}, {"hypotf", inf, qnan, 0}, {"hypotf", inf, 1, 0},
    {"hypotf", 0x1p-140f, 0x1p-141f, 0}, {"hypotf", FLT_MAX, FLT_MAX, FE_OVERFLOW},
    {"hypotf", 1, snan, FE_INVALID},
    {"nextafterf", 1, 2, 0}, {"nextafterf", 0, 1, 0}, {"nextafterf", 0x1p-149f, 0, 0},
    {"nextafterf", qnan, 1, 0}, {"nextafterf", 1, qnan, 0}, {"nextafterf", inf, 0, 0},
    {"nextafterf", FLT_MAX, inf, FE_OVERFLOW}, {"nextafterf", snan, 1, FE_INVALID},
    {"nexttowardf", 1, 2, 0}, {"nexttowardf", 0, -1, 0}, {"nexttowardf", qnan, 1, 0},
    {"nexttowardf", 1, qnan, 0}, {"nexttowardf", -FLT_MAX, -inf, FE_OVERFLOW},
    {"nexttowardf", snan, 1, FE_INVALID},
};
// clang-format on

TEST(Traps, EachClassTrapsExactlyWithItsFlag)
{
    if (!traps_work()) GTEST_SKIP() << "floating-point traps are not delivered here";
    for (const trap_case& c : cases)
    {
        const auto* e = vexal_tools::find_export(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        void* fn = vexal_tools::linked_address(c.name);
        // The arguments are made before the traps go on: widening a
        // signaling NaN would trap in the test.
        const float x = c.x, y = c.y;
        const long double yl = std::isnan(y) ? static_cast<long double>(qnan) : y;
        const int got = trap_of([&] { vexal_tools::call(e->kind, fn, x, y, yl); });
        EXPECT_EQ(got, c.flag) << c.name << "(" << std::hexfloat << x << ", " << y << ")";
    }
}

// One input of each class: quiet NaNs, infinities, zeros, a subnormal,
// ordinary and large numbers; for the binary functions every pair of them.
std::vector<std::pair<float, float>> mixed_classes(bool binary)
{
    const float classes[] = {qnan, -qnan, inf, -inf, 0.0f, -0.0f, 0x1p-140f, 0.75f, -2.5f, 1e30f};
    std::vector<std::pair<float, float>> v;
    for (const float x : classes)
        if (binary)
            for (const float y : classes) v.emplace_back(x, y);
        else
            v.emplace_back(x, 0.0f);
    return v;
}

TEST(Traps, VectorFormsTrapNowhereTheScalarExportDoesNot)
{
    if (!traps_work()) GTEST_SKIP() << "floating-point traps are not delivered here";
    for (const auto& f : vexal_tools::vector_functions)
    {
        const auto* e = vexal_tools::find_export(f.name);
        ASSERT_NE(e, nullptr) << f.name;
        std::vector<float> x, y;
        for (const auto& p : mixed_classes(f.binary))
        {
            const auto scalar_call = [&] {
                vexal_tools::call(e->kind, f.scalar, p.first, p.second, p.second);
            };
            if (trap_of(scalar_call) == 0)
            {
                x.push_back(p.first);
                y.push_back(p.second);
            }
        }
        // Every input in some lane of every width, the lanes filled in turn
        // up to whole vectors of sixteen (and two of them at least, for the
        // array form's loop).
        const std::size_t n = std::max<std::size_t>((x.size() + 15) / 16 * 16, 32);
        for (std::size_t i = x.size(); i < n; ++i)
        {
            x.push_back(x[i % x.size()]);
            y.push_back(y[i % y.size()]);
        }
        std::vector<float> r(n);
        const auto array_call = [&] {
            vexal_tools::call_array(f, n, x.data(), y.data(), r.data());
        };
        EXPECT_EQ(trap_of(array_call), 0) << "vexal_v" << f.name;
        for (const auto& s : vector_proof::instruction_sets())
        {
            if (!s.runnable) continue;
            const std::string name =
                std::string(s.prefix) + (f.binary ? "vv_vexal_" : "v_vexal_") + f.name;
            void* form = dlsym(RTLD_DEFAULT, name.c_str());
            ASSERT_NE(form, nullptr) << name;
            const auto call = f.binary ? s.binary : s.unary;
            const auto w = static_cast<std::size_t>(s.width);
            for (std::size_t i = 0; i + w <= n; i += w)
                EXPECT_EQ(trap_of([&] { call(form, &x[i], &y[i], &r[i]); }), 0)
                    << name << " from lane x " << std::hexfloat << x[i] << ", y " << y[i];
        }
    }
}

} // namespace
