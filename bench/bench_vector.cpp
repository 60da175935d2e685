// Per-element time over arrays of 4096 floats: our vector forms beside the
// system's vector library (glibc's libmvec.so.1, loaded with dlopen) under
// the same ABI names, our array form and our scalar export called in a
// loop, for the functions libmvec has and the gamma functions, which it
// lacks (several ranges each, as in bench_functions.cpp).  Each vector form
// is called through a pointer from a loop compiled for its instruction
// set; a form this processor lacks, or libmvec lacks, is left out.
// Inputs as in bench_functions.cpp: a fixed seed, ranges where the
// function does real work.  The counter "per_element" is seconds per element.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "array_forms.hpp"

namespace {

// Has to stay a multiple of 16, the widest vector's lane count: the passes below step by whole
// vectors and have no tail loop, so 4096 elements are exactly 1024, 512 or 256 vector calls.
constexpr std::size_t count = 4096;

struct function
{
    const char* name; // without our prefix
    float lo, hi;
    // A logarithmic row needs lo above zero, since draw takes its log. A binary row draws both
    // arguments from the same lo and hi.
    bool logarithmic, binary;
    const char* range = ""; // in the benchmark's name, where a function has several
};

// Rows may repeat a name as long as range tells them apart, because the two are joined directly in
// the benchmark's name: "lgammaf[3,15)/array" beside "erff/array". Inserting or moving a row
// changes the seeds, and so the inputs, of the rows after it.
const function functions[] = {
    {"acoshf", 1.5f, 1e4f, true, false},     {"asinhf", 0.5f, 1e4f, true, false},
    {"atanhf", -0.5f, 0.5f, false, false},   {"cbrtf", 1e-6f, 1e6f, true, false},
    {"erff", -5.8f, 5.8f, false, false},     {"erfcf", 0.5f, 10.0f, false, false},
    {"expm1f", -88.0f, 88.0f, false, false}, {"log1pf", 0.5f, 1e30f, true, false},
    {"hypotf", -1e3f, 1e3f, false, true},
    {"lgammaf", 0.0f, 3.0f, false, false, "(0,3)"},
    {"lgammaf", 3.0f, 15.0f, false, false, "[3,15)"},
    {"lgammaf", 15.0f, 100.0f, false, false, "[15,100)"},
    {"lgammaf", 100.0f, 1e30f, true, false, "[100,1e30)"},
    {"lgammaf", -20.0f, 0.0f, false, false, "(-20,0)"},
    {"tgammaf", 0.0f, 35.0f, false, false, "(0,35)"},
    {"tgammaf", -20.0f, 0.0f, false, false, "(-20,0)"},
    {"tgammaf", -35.0f, -20.0f, false, false, "(-35,-20)"},
};

// The logarithmic case draws uniformly between the logs and takes the exponential, so each decade
// is equally likely. For cbrtf, over 1e-6 to 1e6, about half the values fall below 1; a plain
// uniform draw would put roughly one in a million there.
std::vector<float> draw(const function& f, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<float> v(count);
    for (float& x : v)
        x = f.logarithmic ? std::exp(std::uniform_real_distribution<float>(std::log(f.lo),
                                                                           std::log(f.hi))(rng))
                          : std::uniform_real_distribution<float>(f.lo, f.hi)(rng);
    return v;
}

// One pass over the array through a vector form, in a loop compiled for its
// instruction set.
using pass = void (*)(void* fn, bool binary, const float* x, const float* y, float* r);

// The target attribute lets the loop pass and return lanes in the registers of that instruction
// set, as the called form expects. Loads and stores go through memcpy because a vector<float>
// buffer need not be aligned to 32 or 64 bytes. The second argument is loaded even when binary is
// false, so y must hold count floats in either case; binary must match the real arity of fn, which
// arrives as an untyped pointer.
#define VEXAL_BENCH_PASS(set, isa, bytes)                                                          \
    __attribute__((target(isa))) void set##_pass(void* fn, bool binary, const float* x,            \
                                                 const float* y, float* r)                         \
    {                                                                                              \
        typedef float lanes __attribute__((vector_size(bytes)));                                   \
        for (std::size_t i = 0; i < count; i += sizeof(lanes) / sizeof(float))                     \
        {                                                                                          \
            lanes a, b;                                                                            \
            std::memcpy(&a, x + i, sizeof a);                                                      \
            std::memcpy(&b, y + i, sizeof b);                                                      \
            a = binary ? reinterpret_cast<lanes (*)(lanes, lanes)>(fn)(a, b)                       \
                       : reinterpret_cast<lanes (*)(lanes)>(fn)(a);                                \
            std::memcpy(r + i, &a, sizeof a);                                                      \
        }                                                                                          \
    }
VEXAL_BENCH_PASS(sse, "sse2", 16)
VEXAL_BENCH_PASS(avx2, "avx2", 32)
VEXAL_BENCH_PASS(avx512, "avx512f", 64)
#undef VEXAL_BENCH_PASS

struct instruction_set
{
    const char* name;
    // The start of the symbol name, ending in the lane count. Lanes times four bytes must equal
    // the vector size of run: 8 lanes and 32 bytes for avx2.
    const char* prefix;
    const char* feature;
    pass run;
};

const instruction_set sets[] = {
    {"sse", "_ZGVbN4", "sse2", sse_pass},
    {"avx2", "_ZGVdN8", "avx2", avx2_pass},
    {"avx512", "_ZGVeN16", "avx512f", avx512_pass},
};

// The builtin takes only a string literal, hence one branch per feature. A name other than the
// first two is answered as avx512f, so a new instruction set needs its own branch here.
bool has(const char* feature)
{
    __builtin_cpu_init();
    if (std::strcmp(feature, "sse2") == 0) return __builtin_cpu_supports("sse2");
    if (std::strcmp(feature, "avx2") == 0) return __builtin_cpu_supports("avx2");
    return __builtin_cpu_supports("avx512f");
}

// The rate is count times iterations over the measured time, and kInvert turns it over into time
// per element: a pass of 8.192 microseconds over 4096 elements reports 2e-9.
void per_element(benchmark::State& state)
{
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void register_all()
{
    // Searches the program and the libraries linked into it, so our vector forms are found without
    // opening a library by path.
    void* ours = RTLD_DEFAULT;
    // Never closed, since the registered benchmarks keep pointers into it. If loading fails, only
    // the libmvec rows drop out.
    void* mvec = dlopen("libmvec.so.1", RTLD_NOW | RTLD_LOCAL);
    std::uint64_t seed = 1;
    for (const function& f : functions)
    {
        // Shared pointers, because the lambdas below run after register_all has returned; their
        // copies keep one pair of arrays alive, and all forms of a row read that same memory.
        auto x = std::make_shared<std::vector<float>>(draw(f, seed++));
        auto y = std::make_shared<std::vector<float>>(draw(f, seed++));
        const std::string ours_name = std::string("vexal_") + f.name;
        // Both lambdas below dereference this pointer, so each name in functions needs an entry in
        // vector_functions.
        const vexal_tools::vector_function* linked = nullptr;
        for (const auto& v : vexal_tools::vector_functions)
            if (std::strcmp(v.name, f.name) == 0) linked = &v;
        benchmark::RegisterBenchmark(
            (std::string(f.name) + f.range + "/scalar").c_str(), [=](benchmark::State& state) {
                // Allocated before the timed loop, so that the allocation is not measured.
                std::vector<float> r(count);
                for (auto _ : state)
                {
                    vexal_tools::call_scalar(*linked, count, x->data(), y->data(), r.data());
                    benchmark::DoNotOptimize(r.data());
                }
                per_element(state);
            });
        benchmark::RegisterBenchmark(
            (std::string(f.name) + f.range + "/array").c_str(), [=](benchmark::State& state) {
                std::vector<float> r(count);
                for (auto _ : state)
                {
                    vexal_tools::call_array(*linked, count, x->data(), y->data(), r.data());
                    benchmark::DoNotOptimize(r.data());
                }
                per_element(state);
            });
        for (const instruction_set& s : sets)
        {
            // Checked before registering, as running a pass on a processor without its
            // instructions would end the whole program.
            if (!has(s.feature)) continue;
            // One letter per vector argument. For erff under avx2 the lookups become
            // _ZGVdN8v_vexal_erff and _ZGVdN8v_erff; for hypotf the middle part is vv_.
            const std::string params = f.binary ? "vv_" : "v_";
            const std::pair<const char*, void*> forms[] = {
                {"vexal", dlsym(ours, (s.prefix + params + ours_name).c_str())},
                {"libmvec",
                 mvec ? dlsym(mvec, (s.prefix + params + std::string(f.name)).c_str()) : nullptr},
            };
            for (const auto& [who, fn] : forms)
            {
                if (fn == nullptr) continue;
                benchmark::RegisterBenchmark(
                    (std::string(f.name) + f.range + "/" + who + "/" + s.name).c_str(),
                    [=, run = s.run, fn = fn](benchmark::State& state) {
                        std::vector<float> r(count);
                        for (auto _ : state)
                        {
                            run(fn, f.binary, x->data(), y->data(), r.data());
                            benchmark::DoNotOptimize(r.data());
                        }
                        per_element(state);
                    });
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before RunSpecifiedBenchmarks, which sees only what is already registered.
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
