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

#include "cores.hpp"
#include "system_functions.hpp"

namespace {

struct entry
{
    const char* name;
    float (*ours)(float);
    float (*system)(float);
    float (*core)(float); // the core alone on the widened argument, where it is measured
};

using namespace vexal_bench;

namespace sys = vexal_tools::system;

// clang-format off
const entry entries[] = {
    {"acoshf", vexal_acoshf, sys::acoshf, core_acosh},   {"asinhf", vexal_asinhf, sys::asinhf, nullptr},
    {"atanhf", vexal_atanhf, sys::atanhf, nullptr},      {"cbrtf", vexal_cbrtf, sys::cbrtf, nullptr},
    {"erff", vexal_erff, sys::erff, core_erf},           {"erfcf", vexal_erfcf, sys::erfcf, nullptr},
    {"expm1f", vexal_expm1f, sys::expm1f, core_expm1},   {"lgammaf", vexal_lgammaf, sys::lgammaf, core_lgamma},
    {"log1pf", vexal_log1pf, sys::log1pf, nullptr},      {"tgammaf", vexal_tgammaf, sys::tgammaf, core_tgamma},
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
