// A plain loop of calls for instruction counting under callgrind:
//   count_calls LIBRARY FUNCTION LO HI CALLS
// LIBRARY is vexal, system, or core (the core alone, compiled in here from its
// headers); the arguments are spread evenly over [LO, HI).  The binary
// functions take their second argument from the same range, in another
// order.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vexal/math_c99f.h>

#include "cores.hpp"
#include "c_library.hpp"

namespace {

struct entry
{
    const char* name;
    float (*ours)(float);
    float (*system)(float);
    float (*core)(float); // the core alone on the widened argument, where it is measured
};

using namespace vexal_bench;

namespace sys = vexal_bench::c_library;

// clang-format off
const entry entries[] = {
    {"acoshf", vexal_acoshf, sys::acoshf, core_acosh},   {"asinhf", vexal_asinhf, sys::asinhf, nullptr},
    {"atanhf", vexal_atanhf, sys::atanhf, nullptr},      {"cbrtf", vexal_cbrtf, sys::cbrtf, nullptr},
    {"erff", vexal_erff, sys::erff, core_erf},           {"erfcf", vexal_erfcf, sys::erfcf, nullptr},
    {"expm1f", vexal_expm1f, sys::expm1f, core_expm1},   {"lgammaf", vexal_lgammaf, sys::lgammaf, core_lgamma},
    {"log1pf", vexal_log1pf, sys::log1pf, nullptr},      {"tgammaf", vexal_tgammaf, sys::tgammaf, core_tgamma},
};
// clang-format on

// The manipulation functions and hypot, which have no separate core.
template <class R, class... A> struct manipulation
{
    const char* name;
    R (*ours)(A...);
    R (*system)(A...);
};

const manipulation<float, float> float_unary[] = {
    {"roundf", vexal_roundf, sys::roundf},
    {"truncf", vexal_truncf, sys::truncf},
};
const manipulation<long, float> long_unary[] = {{"lroundf", vexal_lroundf, sys::lroundf}};
const manipulation<long long, float> long_long_unary[] = {
    {"llroundf", vexal_llroundf, sys::llroundf}};
const manipulation<float, float, float> binary[] = {
    {"copysignf", vexal_copysignf, sys::copysignf},
    {"fmaxf", vexal_fmaxf, sys::fmaxf},
    {"fminf", vexal_fminf, sys::fminf},
    {"hypotf", vexal_hypotf, sys::hypotf},
    {"nextafterf", vexal_nextafterf, sys::nextafterf},
};
const manipulation<float, float, long double> toward[] = {
    {"nexttowardf", vexal_nexttowardf, sys::nexttowardf}};

} // namespace

template <class R>
__attribute__((noinline)) double measured_loop(R (*f)(float), float lo, float hi, long calls)
{
    double sink = 0;
    for (long i = 0; i < calls; ++i)
        sink += static_cast<double>(f(lo + (hi - lo) * (static_cast<float>(i) / calls)));
    return sink;
}

template <class Y>
__attribute__((noinline)) double measured_loop(float (*f)(float, Y), float lo, float hi, long calls)
{
    double sink = 0;
    for (long i = 0; i < calls; ++i)
    {
        const float x = lo + (hi - lo) * (static_cast<float>(i) / calls);
        const float y = hi - (hi - lo) * (static_cast<float>((i * 7919) % calls) / calls);
        sink += static_cast<double>(f(x, static_cast<Y>(y)));
    }
    return sink;
}

namespace {

// Runs the loop for the named function of `table`; false if it has none.
template <class Table>
bool run_manipulation(const Table& table, std::string_view name, bool system, float lo, float hi,
                      long calls)
{
    for (const auto& e : table)
    {
        if (name != e.name) continue;
        std::printf("%g\n", measured_loop(system ? e.system : e.ours, lo, hi, calls));
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: count_calls vexal|system|core FUNCTION LO HI CALLS\n");
        return 2;
    }
    const std::string_view library = argv[1], name = argv[2];
    const float lo = std::strtof(argv[3], nullptr), hi = std::strtof(argv[4], nullptr);
    const long calls = std::atol(argv[5]);
    for (const entry& e : entries)
    {
        if (name != e.name) continue;
        float (*f)(float) = library == "vexal" ? e.ours : library == "core" ? e.core : e.system;
        if (f == nullptr)
        {
            std::fprintf(stderr, "count_calls: no core entry for %s\n", e.name);
            return 2;
        }
        std::printf("%g\n", measured_loop(f, lo, hi, calls));
        return 0;
    }
    const bool system = library == "system";
    if (run_manipulation(float_unary, name, system, lo, hi, calls) ||
        run_manipulation(long_unary, name, system, lo, hi, calls) ||
        run_manipulation(long_long_unary, name, system, lo, hi, calls) ||
        run_manipulation(binary, name, system, lo, hi, calls) ||
        run_manipulation(toward, name, system, lo, hi, calls))
        return 0;
    std::fprintf(stderr, "count_calls: unknown function %s\n", argv[2]);
    return 2;
}
