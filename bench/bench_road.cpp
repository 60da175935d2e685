// The cost of the road (exported function, forwarding, generic function,
// narrowing) over the core's own work: each export beside a plain function
// that calls the same core on the widened argument and converts the result
// without checks.  Both are called through a function pointer.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <vexal/math_c99f.h>

#include "cores.hpp"

namespace {

using namespace vexal_bench;

std::vector<float> inputs(float lo, float hi)
{
    std::mt19937_64 rng(7);
    std::vector<float> v(4096);
    for (float& x : v) x = std::uniform_real_distribution<float>(lo, hi)(rng);
    return v;
}

void run(benchmark::State& state, float (*f)(float), std::vector<float> xs)
{
    float (*volatile fp)(float) = f;
    for (auto _ : state)
        for (const float x : xs) benchmark::DoNotOptimize(fp(x));
    state.SetItemsProcessed(state.iterations() * std::int64_t(xs.size()));
}

struct pair_spec
{
    const char* name;
    float (*exported)(float);
    float (*core)(float);
    float lo, hi;
};

const pair_spec specs[] = {
    {"erff", vexal_erff, core_erf, 0.5f, 5.8f},
    {"expm1f", vexal_expm1f, core_expm1, -0.5f, 0.5f},
    {"acoshf", vexal_acoshf, core_acosh, 1.5f, 1e4f},
    {"tgammaf", vexal_tgammaf, core_tgamma, 0.1f, 35.0f},
    {"lgammaf", vexal_lgammaf, core_lgamma, 0.1f, 15.0f},
};

} // namespace

int main(int argc, char** argv)
{
    for (const auto& s : specs)
    {
        const auto xs = inputs(s.lo, s.hi);
        benchmark::RegisterBenchmark((std::string(s.name) + "/exported").c_str(), run, s.exported,
                                     xs);
        benchmark::RegisterBenchmark((std::string(s.name) + "/core").c_str(), run, s.core, xs);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
