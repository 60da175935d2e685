// A plain loop of calls for instruction counting under callgrind:
//   count_calls LIBRARY FUNCTION LO HI CALLS
// LIBRARY is vexal, system, or core (the core alone, compiled in here from its
// headers); the arguments are spread evenly over [LO, HI).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vexal/math_c99f.h>

#include "c_policy.hpp"

namespace {

struct entry
{
    const char* name;
    float (*ours)(float);
    float (*system)(float);
    float (*core)(float);  // the core alone on the widened argument, where it is measured
};

namespace detail = vexal::math::detail;
using vexal::math::policies::evaluation_policy;
const std::integral_constant<int, 53> tag53;

__attribute__((noinline)) float core_acosh(float x)
{
    return static_cast<float>(detail::acosh_imp(double(x), evaluation_policy()));
}
__attribute__((noinline)) float core_erf(float x)
{
    return static_cast<float>(detail::erf_imp(double(x), false, evaluation_policy(), tag53));
}
__attribute__((noinline)) float core_expm1(float x)
{
    return static_cast<float>(detail::expm1_imp(double(x), tag53, evaluation_policy()));
}
__attribute__((noinline)) float core_lgamma(float x)
{
    return static_cast<float>(
        detail::lgamma_imp(double(x), evaluation_policy(), vexal::math::lanczos::lanczos13m53()));
}
__attribute__((noinline)) float core_tgamma(float x)
{
    return static_cast<float>(
        detail::gamma_imp(double(x), evaluation_policy(), vexal::math::lanczos::lanczos13m53()));
}

float sys_acoshf(float x) { return ::acoshf(x); }
float sys_asinhf(float x) { return ::asinhf(x); }
float sys_atanhf(float x) { return ::atanhf(x); }
float sys_cbrtf(float x) { return ::cbrtf(x); }
float sys_erff(float x) { return ::erff(x); }
float sys_erfcf(float x) { return ::erfcf(x); }
float sys_expm1f(float x) { return ::expm1f(x); }
float sys_lgammaf(float x) { return ::lgammaf(x); }
float sys_log1pf(float x) { return ::log1pf(x); }
float sys_tgammaf(float x) { return ::tgammaf(x); }

// clang-format off
const entry entries[] = {
    {"acoshf", vexal_acoshf, sys_acoshf, core_acosh},   {"asinhf", vexal_asinhf, sys_asinhf, nullptr},
    {"atanhf", vexal_atanhf, sys_atanhf, nullptr},      {"cbrtf", vexal_cbrtf, sys_cbrtf, nullptr},
    {"erff", vexal_erff, sys_erff, core_erf},           {"erfcf", vexal_erfcf, sys_erfcf, nullptr},
    {"expm1f", vexal_expm1f, sys_expm1f, core_expm1},   {"lgammaf", vexal_lgammaf, sys_lgammaf, core_lgamma},
    {"log1pf", vexal_log1pf, sys_log1pf, nullptr},      {"tgammaf", vexal_tgammaf, sys_tgammaf, core_tgamma},
};
// clang-format on

} // namespace

__attribute__((noinline)) float measured_loop(float (*f)(float), float lo, float hi, long calls)
{
    float sink = 0;
    for (long i = 0; i < calls; ++i) sink += f(lo + (hi - lo) * (static_cast<float>(i) / calls));
    return sink;
}

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: count_calls vexal|system|core FUNCTION LO HI CALLS\n");
        return 2;
    }
    for (const entry& e : entries)
    {
        if (std::string_view(argv[2]) != e.name) continue;
        const std::string_view library = argv[1];
        float (*f)(float) = library == "vexal" ? e.ours : library == "core" ? e.core : e.system;
        if (f == nullptr)
        {
            std::fprintf(stderr, "count_calls: no core entry for %s\n", e.name);
            return 2;
        }
        const float r = measured_loop(f, std::strtof(argv[3], nullptr),
                                      std::strtof(argv[4], nullptr), std::atol(argv[5]));
        std::printf("%g\n", static_cast<double>(r));
        return 0;
    }
    std::fprintf(stderr, "count_calls: unknown function %s\n", argv[2]);
    return 2;
}
