// Each C export beside the system C library's float function of the same
// name, on the same inputs: reciprocal throughput (independent calls over an
// array) and latency (each argument depends on the previous result).  Both
// are called through a function pointer, straight into their shared
// libraries; so is a function that only returns its argument ("call"), the
// floor under every measurement.  Inputs come from ranges.hpp: a fixed
// seed, ranges where the function does real work, several per function
// where its cost differs by branch.  Peer libraries given with
// --peer NAME=PATH:PREFIX are loaded with dlopen and measured beside both,
// on the functions they define as PREFIX followed by the C name.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <vexal/math_c99f.h>

#include "c_library.hpp"
#include "ranges.hpp"

extern "C" float vexal_bench_first_of_one(float x);
extern "C" float vexal_bench_first_of_two(float x, float y);

namespace {

using vexal_bench::input_count;
using vexal_bench::inputs;

// A zero the compiler cannot see through, to chain calls for latency.
volatile std::uint32_t opaque_zero = 0;

template <class R> std::uint32_t dependency_bits(R r)
{
    if constexpr (std::is_same_v<R, float>)
        return std::bit_cast<std::uint32_t>(r);
    else
        return static_cast<std::uint32_t>(r);
}

template <class R> void throughput_unary(benchmark::State& state, R (*f)(float), const inputs& in)
{
    const std::vector<float>& xs = *in;
    for (auto _ : state)
        for (const float x : xs) benchmark::DoNotOptimize(f(x));
    state.SetItemsProcessed(state.iterations() * std::int64_t(xs.size()));
}

template <class R> void latency_unary(benchmark::State& state, R (*f)(float), const inputs& in)
{
    const std::vector<float>& xs = *in;
    const std::uint32_t zero = opaque_zero;
    std::uint32_t dep = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const R r = f(xs[(i ^ dep) & (input_count - 1)]);
            dep = dependency_bits(r) & zero;
        }
    }
    benchmark::DoNotOptimize(dep);
    state.SetItemsProcessed(state.iterations() * std::int64_t(xs.size()));
}

template <class Y>
void throughput_binary(benchmark::State& state, float (*f)(float, Y), const inputs& in_x,
                       const inputs& in_y)
{
    const std::vector<float>&xs = *in_x, &ys = *in_y;
    for (auto _ : state)
        for (std::size_t i = 0; i < xs.size(); ++i) benchmark::DoNotOptimize(f(xs[i], Y(ys[i])));
    state.SetItemsProcessed(state.iterations() * std::int64_t(xs.size()));
}

template <class Y>
void latency_binary(benchmark::State& state, float (*f)(float, Y), const inputs& in_x,
                    const inputs& in_y)
{
    const std::vector<float>&xs = *in_x, &ys = *in_y;
    const std::uint32_t zero = opaque_zero;
    std::uint32_t dep = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const std::size_t j = (i ^ dep) & (input_count - 1);
            dep = std::bit_cast<std::uint32_t>(f(xs[j], Y(ys[j]))) & zero;
        }
    }
    benchmark::DoNotOptimize(dep);
    state.SetItemsProcessed(state.iterations() * std::int64_t(xs.size()));
}

struct peer
{
    std::string name, prefix;
    void* handle;
};
std::vector<peer> peers;

// NAME=PATH:PREFIX; the library stays loaded until the process ends.
bool load_peer(const char* option)
{
    const char* eq = std::strchr(option, '=');
    const char* colon = eq ? std::strrchr(eq, ':') : nullptr;
    if (!eq || !colon || eq == option) return false;
    const std::string path(eq + 1, colon);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        std::fprintf(stderr, "vexal-bench: %s\n", dlerror());
        return false;
    }
    peers.push_back({std::string(option, eq), colon + 1, handle});
    return true;
}

// The peer's form of fn, or null where it has none.
template <class F> F* peer_function(const peer& p, const char* fn)
{
    void* found = dlsym(p.handle, (p.prefix + fn).c_str());
    F* f = nullptr;
    std::memcpy(&f, &found, sizeof f);
    return f;
}

// Names: "<function>/<range>/<library>/<mode>", the libraries vexal, system
// and each peer that has the function.
template <class R> void add_unary(const char* fn, R (*ours)(float), R (*system)(float))
{
    std::vector<std::pair<std::string, R (*)(float)>> libraries = {{"vexal", ours},
                                                                   {"system", system}};
    for (const peer& p : peers)
        if (auto* f = peer_function<R(float)>(p, fn)) libraries.emplace_back(p.name, f);
    for (const auto& [name, xs, unused] : vexal_bench::draw_ranges(vexal_bench::ranges_of(fn)))
    {
        const std::string base = std::string(fn) + "/" + name + "/";
        for (const auto& [library, f] : libraries)
        {
            benchmark::RegisterBenchmark((base + library + "/throughput").c_str(),
                                         throughput_unary<R>, f, xs);
            benchmark::RegisterBenchmark((base + library + "/latency").c_str(), latency_unary<R>, f,
                                         xs);
        }
    }
}

template <class Y>
void add_binary(const char* fn, float (*ours)(float, Y), float (*system)(float, Y))
{
    std::vector<std::pair<std::string, float (*)(float, Y)>> libraries = {{"vexal", ours},
                                                                          {"system", system}};
    for (const peer& p : peers)
        if (auto* f = peer_function<float(float, Y)>(p, fn)) libraries.emplace_back(p.name, f);
    for (const auto& [name, xs, ys] : vexal_bench::draw_ranges(vexal_bench::ranges_of(fn, true)))
    {
        const std::string base = std::string(fn) + "/" + name + "/";
        for (const auto& [library, f] : libraries)
        {
            benchmark::RegisterBenchmark((base + library + "/throughput").c_str(),
                                         throughput_binary<Y>, f, xs, ys);
            benchmark::RegisterBenchmark((base + library + "/latency").c_str(), latency_binary<Y>,
                                         f, xs, ys);
        }
    }
}

namespace sys = vexal_bench::c_library;

// The system functions are called through the same kind of pointer as ours.
template <class F> F* opaque(F* f)
{
    F* volatile p = f;
    return p;
}

void register_all()
{
    // The floor, on the inputs of the manipulation functions: "ours" and
    // "system" are the same function.
    add_unary("call", opaque(vexal_bench_first_of_one), opaque(vexal_bench_first_of_one));
    add_binary("call", opaque(vexal_bench_first_of_two), opaque(vexal_bench_first_of_two));
    add_unary("acoshf", opaque(vexal_acoshf), opaque(sys::acoshf));
    add_unary("asinhf", opaque(vexal_asinhf), opaque(sys::asinhf));
    add_unary("atanhf", opaque(vexal_atanhf), opaque(sys::atanhf));
    add_unary("cbrtf", opaque(vexal_cbrtf), opaque(sys::cbrtf));
    add_unary("erff", opaque(vexal_erff), opaque(sys::erff));
    add_unary("erfcf", opaque(vexal_erfcf), opaque(sys::erfcf));
    add_unary("expm1f", opaque(vexal_expm1f), opaque(sys::expm1f));
    add_unary("lgammaf", opaque(vexal_lgammaf), opaque(sys::lgammaf));
    add_unary("log1pf", opaque(vexal_log1pf), opaque(sys::log1pf));
    add_unary("tgammaf", opaque(vexal_tgammaf), opaque(sys::tgammaf));
    add_unary("roundf", opaque(vexal_roundf), opaque(sys::roundf));
    add_unary("truncf", opaque(vexal_truncf), opaque(sys::truncf));
    add_unary("lroundf", opaque(vexal_lroundf), opaque(sys::lroundf));
    add_unary("llroundf", opaque(vexal_llroundf), opaque(sys::llroundf));
    add_binary("copysignf", opaque(vexal_copysignf), opaque(sys::copysignf));
    add_binary("fmaxf", opaque(vexal_fmaxf), opaque(sys::fmaxf));
    add_binary("fminf", opaque(vexal_fminf), opaque(sys::fminf));
    add_binary("hypotf", opaque(vexal_hypotf), opaque(sys::hypotf));
    add_binary("nextafterf", opaque(vexal_nextafterf), opaque(sys::nextafterf));
    add_binary("nexttowardf", opaque(vexal_nexttowardf), opaque(sys::nexttowardf));
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the --peer options out before Google Benchmark reads the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const char* option = nullptr;
        if (std::strncmp(argv[i], "--peer=", 7) == 0)
            option = argv[i] + 7;
        else if (std::strcmp(argv[i], "--peer") == 0 && i + 1 < argc)
            option = argv[++i];
        if (!option)
            argv[kept++] = argv[i];
        else if (!load_peer(option))
        {
            std::fprintf(stderr, "vexal-bench: --peer takes NAME=PATH:PREFIX, not %s\n", option);
            return 2;
        }
    }
    argc = kept;
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
