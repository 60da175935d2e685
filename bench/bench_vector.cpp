// Per-element time over arrays of 4096 floats, for every function with
// vector forms on each of its ranges (ranges.hpp, the scalar benchmarks'
// inputs): our vector forms beside the system's vector library (glibc's
// libmvec.so.1, loaded with dlopen) under the same ABI names where it has
// the function, our array form and our scalar export called in a loop.
// Each vector form is called through a pointer from a loop compiled for its
// instruction set; a form this processor lacks, or libmvec lacks, is left
// out.  Names: "<function>/<range>/<who>[/<set>]".  The counter
// "per_element" is seconds per element.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "array_forms.hpp"
#include "ranges.hpp"

namespace {

using vexal_bench::input_count;

// One pass over the array through a vector form, in a loop compiled for its
// instruction set.
using pass = void (*)(void* fn, bool binary, const float* x, const float* y, float* r);

#define VEXAL_BENCH_PASS(set, isa, bytes)                                                          \
    __attribute__((target(isa))) void set##_pass(void* fn, bool binary, const float* x,            \
                                                 const float* y, float* r)                         \
    {                                                                                              \
        typedef float lanes __attribute__((vector_size(bytes)));                                   \
        for (std::size_t i = 0; i < input_count; i += sizeof(lanes) / sizeof(float))               \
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
    const char* prefix;
    const char* feature;
    pass run;
};

const instruction_set sets[] = {
    {"sse", "_ZGVbN4", "sse2", sse_pass},
    {"avx2", "_ZGVdN8", "avx2", avx2_pass},
    {"avx512", "_ZGVeN16", "avx512f", avx512_pass},
};

bool has(const char* feature)
{
    __builtin_cpu_init();
    if (std::strcmp(feature, "sse2") == 0) return __builtin_cpu_supports("sse2");
    if (std::strcmp(feature, "avx2") == 0) return __builtin_cpu_supports("avx2");
    return __builtin_cpu_supports("avx512f");
}

void per_element(benchmark::State& state)
{
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(input_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Registers a benchmark timing one pass over the range's arrays.
template <class Pass> void add(const std::string& name, const Pass& pass)
{
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        std::vector<float> r(input_count);
        for (auto _ : state)
        {
            pass(r.data());
            benchmark::DoNotOptimize(r.data());
        }
        per_element(state);
    });
}

void register_all()
{
    void* ours = RTLD_DEFAULT;
    void* mvec = dlopen("libmvec.so.1", RTLD_NOW | RTLD_LOCAL);
    for (const vexal_tools::vector_function& f : vexal_tools::vector_functions)
    {
        const std::string params = f.binary ? "vv_" : "v_";
        for (const auto& [range, x, y_or_none] :
             vexal_bench::draw_ranges(vexal_bench::ranges_of(f.name, f.binary)))
        {
            // The unary forms read no y; x stands in so every pass has one.
            const vexal_bench::inputs y = y_or_none ? y_or_none : x;
            const std::string base = std::string(f.name) + "/" + range + "/";
            add(base + "scalar", [=, &f](float* r) {
                vexal_tools::call_scalar(f, input_count, x->data(), y->data(), r);
            });
            add(base + "array", [=, &f](float* r) {
                vexal_tools::call_array(f, input_count, x->data(), y->data(), r);
            });
            for (const instruction_set& s : sets)
            {
                if (!has(s.feature)) continue;
                const std::pair<const char*, void*> forms[] = {
                    {"vexal", dlsym(ours, (s.prefix + params + "vexal_" + f.name).c_str())},
                    {"libmvec", mvec ? dlsym(mvec, (s.prefix + params + f.name).c_str()) : nullptr},
                };
                for (const auto& [who, fn] : forms)
                    if (fn != nullptr)
                        add(base + who + "/" + s.name, [=, run = s.run, fn = fn](float* r) {
                            run(fn, f.binary, x->data(), y->data(), r);
                        });
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
