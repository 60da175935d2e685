// The inputs of every benchmark: for each function the ranges where it does
// real work, several where its cost differs by branch, drawn with fixed
// seeds, so that the scalar benchmarks (bench_functions.cpp) and the vector
// ones (bench_vector.cpp) time the same arrays and their tables line up.
#ifndef VEXAL_BENCH_RANGES_HPP
#define VEXAL_BENCH_RANGES_HPP

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vexal_bench {

inline constexpr std::size_t input_count = 4096; // a power of two

enum class spread
{
    uniform,     // uniform in [lo, hi)
    logarithmic, // uniform in log|x| over [lo, hi), 0 < lo
    integers,    // the integers in [lo, hi)
};

struct range
{
    const char* name;
    float lo, hi;
    spread how = spread::uniform;
};

// A function's ranges; for two arguments the second is y's (its name
// unused), for one it is absent.
struct function_ranges
{
    const char* function;
    std::vector<std::pair<range, range>> ranges;
    bool binary = false;
};

inline const std::vector<function_ranges>& all_ranges()
{
    using enum spread;
    constexpr range none{"", 0, 0};
    static const std::vector<function_ranges> table = {
        // The floor: a function that only returns its argument.
        {"call", {{{"one argument", -1e6f, 1e6f}, none}}},
        {"call", {{{"two arguments", -1e6f, 1e6f}, {"", -1e6f, 1e6f}}}, true},
        {"acoshf",
         {{{"[1,1.5)", 1.0f, 1.5f}, none},
          {{"[1.5,1e4)", 1.5f, 1e4f, logarithmic}, none},
          {{"[1e8,1e30)", 1e8f, 1e30f, logarithmic}, none}}},
        {"asinhf",
         {{{"(-0.5,0.5)", -0.5f, 0.5f}, none},
          {{"[0.5,1e4)", 0.5f, 1e4f, logarithmic}, none},
          {{"[1e8,1e30)", 1e8f, 1e30f, logarithmic}, none}}},
        {"atanhf", {{{"(-0.5,0.5)", -0.5f, 0.5f}, none}, {{"[0.5,1)", 0.5f, 1.0f}, none}}},
        {"cbrtf",
         {{{"(1e-6,1e6)", 1e-6f, 1e6f, logarithmic}, none},
          {{"(-1e30,1e30)", -1e30f, 1e30f}, none}}},
        {"erff",
         {{{"(0,0.5)", 0.0f, 0.5f}, none},
          {{"[0.5,5.8)", 0.5f, 5.8f}, none},
          {{"(-5.8,5.8)", -5.8f, 5.8f}, none}}},
        {"erfcf",
         {{{"(0,0.5)", 0.0f, 0.5f}, none},
          {{"[0.5,1.5)", 0.5f, 1.5f}, none},
          {{"[1.5,4.5)", 1.5f, 4.5f}, none},
          {{"[4.5,10)", 4.5f, 10.0f}, none},
          {{"[4.5,28)", 4.5f, 28.0f}, none},
          {{"(-4,-0.5)", -4.0f, -0.5f}, none}}},
        {"expm1f",
         {{{"(-0.5,0.5)", -0.5f, 0.5f}, none},
          {{"[0.5,88)", 0.5f, 88.0f}, none},
          {{"(-88,-0.5)", -88.0f, -0.5f}, none}}},
        {"lgammaf",
         {{{"(0,3)", 0.0f, 3.0f}, none},
          {{"[3,15)", 3.0f, 15.0f}, none},
          {{"[15,100)", 15.0f, 100.0f}, none},
          {{"[100,1e30)", 100.0f, 1e30f, logarithmic}, none},
          {{"(-20,0)", -20.0f, 0.0f}, none}}},
        {"log1pf",
         {{{"(-0.5,0.5)", -0.5f, 0.5f}, none},
          {{"(-1,-0.5)", -0.99999994f, -0.5f}, none},
          {{"[0.5,1e30)", 0.5f, 1e30f, logarithmic}, none}}},
        {"tgammaf",
         {{{"integers[1,35)", 1.0f, 35.0f, integers}, none},
          {{"(0,35)", 0.0f, 35.0f}, none},
          {{"(-20,0)", -20.0f, 0.0f}, none},
          {{"(-35,-20)", -35.0f, -20.0f}, none}}},
        {"roundf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, none}}},
        {"truncf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, none}}},
        {"lroundf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, none}}},
        {"llroundf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, none}}},
        {"copysignf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, {"", -1.0f, 1.0f}}}, true},
        {"fmaxf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, {"", -1e6f, 1e6f}}}, true},
        {"fminf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, {"", -1e6f, 1e6f}}}, true},
        {"hypotf",
         {{{"(-1e3,1e3)", -1e3f, 1e3f}, {"", -1e3f, 1e3f}},
          {{"(1e-30,1e30)", 1e-30f, 1e30f, logarithmic}, {"", 1e-30f, 1e30f, logarithmic}}},
         true},
        {"nextafterf",
         {{{"(-1e6,1e6)", -1e6f, 1e6f}, {"", -1e6f, 1e6f}},
          {{"[2^-126,2^-101)", 0x1p-126f, 0x1p-101f, logarithmic}, {"", -1.0f, 1.0f}}},
         true},
        {"nexttowardf", {{{"(-1e6,1e6)", -1e6f, 1e6f}, {"", -1e6f, 1e6f}}}, true},
    };
    return table;
}

// One array per range, read by every benchmark of that range, so that all
// libraries and forms run on the same memory.
using inputs = std::shared_ptr<const std::vector<float>>;

inline inputs draw(const range& r, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<float> v(input_count);
    for (float& x : v)
    {
        switch (r.how)
        {
        case spread::uniform: x = std::uniform_real_distribution<float>(r.lo, r.hi)(rng); break;
        case spread::logarithmic:
            x = std::exp(
                std::uniform_real_distribution<float>(std::log(r.lo), std::log(r.hi))(rng));
            break;
        case spread::integers:
            x = static_cast<float>(
                std::uniform_int_distribution<int>(int(r.lo), int(r.hi) - 1)(rng));
            break;
        }
        if (x >= r.hi) x = std::nextafter(r.hi, r.lo);
    }
    return std::make_shared<const std::vector<float>>(std::move(v));
}

// A function's ranges drawn: x from seeds 1, 2, ... (one argument) or x and
// y from 100, 101, ... (two).
struct drawn_range
{
    std::string name;
    inputs x, y;
};

inline std::vector<drawn_range> draw_ranges(const function_ranges& f)
{
    std::vector<drawn_range> out;
    std::uint64_t seed = f.binary ? 100 : 1;
    for (const auto& [rx, ry] : f.ranges)
    {
        drawn_range d{rx.name, draw(rx, seed++), nullptr};
        if (f.binary) d.y = draw(ry, seed++);
        out.push_back(std::move(d));
    }
    return out;
}

// The ranges of the named function, by its arity.
inline const function_ranges& ranges_of(const char* function, bool binary = false)
{
    for (const function_ranges& f : all_ranges())
        if (std::strcmp(f.function, function) == 0 && f.binary == binary) return f;
    std::abort();
}

} // namespace vexal_bench

#endif
