// A plain loop of calls for instruction counting under callgrind:
//   count_calls LIBRARY FUNCTION LO HI CALLS
// LIBRARY is vexal or system; the arguments are spread evenly over [LO, HI).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vexal/math_c99f.h>

namespace {

struct entry
{
    const char* name;
    float (*ours)(float);
    float (*system)(float);
};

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

const entry entries[] = {
    {"acoshf", vexal_acoshf, sys_acoshf}, {"asinhf", vexal_asinhf, sys_asinhf},
    {"atanhf", vexal_atanhf, sys_atanhf}, {"cbrtf", vexal_cbrtf, sys_cbrtf},
    {"erff", vexal_erff, sys_erff},       {"erfcf", vexal_erfcf, sys_erfcf},
    {"expm1f", vexal_expm1f, sys_expm1f}, {"lgammaf", vexal_lgammaf, sys_lgammaf},
    {"log1pf", vexal_log1pf, sys_log1pf}, {"tgammaf", vexal_tgammaf, sys_tgammaf},
};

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
        std::fprintf(stderr, "usage: count_calls vexal|system FUNCTION LO HI CALLS\n");
        return 2;
    }
    for (const entry& e : entries)
    {
        if (std::string_view(argv[2]) != e.name) continue;
        const bool ours = std::string_view(argv[1]) == "vexal";
        const float r = measured_loop(ours ? e.ours : e.system, std::strtof(argv[3], nullptr),
                                      std::strtof(argv[4], nullptr), std::atol(argv[5]));
        std::printf("%g\n", static_cast<double>(r));
        return 0;
    }
    std::fprintf(stderr, "count_calls: unknown function %s\n", argv[2]);
    return 2;
}
