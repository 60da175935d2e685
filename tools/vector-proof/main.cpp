// vexal-vector-proof: compares every vector form this processor runs, and
// each array form, with the scalar export, lane by lane and element by
// element, bits and errno, without flushing and under each flush mode the
// processor offers:
//   all      the unary functions on every float (or every stride-th one),
//            consecutive inputs in consecutive lanes, so each input sits in
//            some lane of every form
//   mixed    vectors whose lanes are drawn at random from three pools per
//            function: inputs that report (errno), edge values (zeros,
//            subnormals, infinities, NaNs, range ends, a value of every
//            exponent) and ordinary inputs, so every kind of lane meets
//            every other in every lane position
//   specials the binary functions on every special value crossed with a
//            value of every exponent and sign, both orders
//   random   the binary functions on random pairs, half of them close
// errno is preset to a value the library never sets before every vector
// call and every array call; afterwards it must be what the scalar calls in
// order leave: the last reporting element's, or the preset.  The array
// forms run on each batch out of place, then in place on a length that
// leaves a partial vector.
// Prints the mismatches per form and the forms this processor cannot run;
// exits with 1 when anything differs.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "array_forms.hpp"
#include "bit_patterns.hpp"
#include "callers.hpp"
#include "command_line.hpp"
#include "parallel.hpp"
#include "proof_inputs.hpp"

namespace {

using vexal_tools::bits;
using vexal_tools::from_bits;
using vexal_tools::splitmix;

using function_info = vexal_tools::vector_function;
const auto& functions = vexal_tools::vector_functions;

struct form
{
    std::string name; // the instruction set, or "array"
    int width;        // lanes; 0 for the array form
    void* fn;
    vector_proof::caller call;
};

// A value errno never takes from the library, preset before every call.
constexpr int preset = 0x7e57;

struct tally
{
    std::uint64_t calls = 0, lanes = 0, results = 0, errnos = 0;
    std::vector<std::string> examples;
    void add(const tally& t)
    {
        calls += t.calls;
        lanes += t.lanes;
        results += t.results;
        errnos += t.errnos;
        for (const auto& e : t.examples)
            if (examples.size() < 6) examples.push_back(e);
    }
};
using tallies = std::vector<tally>;

// Inputs and what the scalar export gives for each: its result and the
// errno its call set (0: none).
struct batch
{
    std::vector<float> x, y, want, out;
    std::vector<int> error;
    void resize(std::size_t n)
    {
        x.resize(n);
        y.resize(n);
        want.resize(n);
        out.resize(n);
        error.resize(n);
    }
};

void reference(const function_info& fn, batch& b)
{
    for (std::size_t i = 0; i < b.x.size(); ++i)
    {
        errno = 0;
        vexal_tools::call_scalar(fn, 1, &b.x[i], &b.y[i], &b.want[i]);
        b.error[i] = errno;
    }
}

// errno after the scalar calls on [first, last) in order, from the preset.
int errno_after(const batch& b, std::size_t first, std::size_t last)
{
    int e = preset;
    for (std::size_t i = first; i < last; ++i)
        if (b.error[i] != 0) e = b.error[i];
    return e;
}

void compare(const char* what, const batch& b, std::size_t first, std::size_t last, int got_errno,
             tally& t)
{
    ++t.calls;
    t.lanes += last - first;
    bool differs = false;
    for (std::size_t i = first; i < last; ++i)
        if (bits(b.out[i]) != bits(b.want[i]))
        {
            ++t.results;
            if (!differs && t.examples.size() < 6)
            {
                char line[160];
                std::snprintf(line, sizeof line, "%s lane %zu: x %08x y %08x: got %08x, want %08x",
                              what, i - first, bits(b.x[i]), bits(b.y[i]), bits(b.out[i]),
                              bits(b.want[i]));
                t.examples.emplace_back(line);
            }
            differs = true;
        }
    const int want_errno = errno_after(b, first, last);
    if (got_errno != want_errno)
    {
        ++t.errnos;
        if (t.examples.size() < 6)
        {
            char line[160];
            std::snprintf(line, sizeof line, "%s from x %08x: errno %d, want %d", what,
                          bits(b.x[first]), got_errno, want_errno);
            t.examples.emplace_back(line);
        }
    }
}

// An array call on [0, n), out of place or in place on a copy of x.
void check_array(const function_info& fn, batch& b, std::size_t n, bool in_place, tally& t)
{
    const float* x = b.x.data();
    if (in_place)
    {
        std::copy(b.x.begin(), b.x.begin() + static_cast<std::ptrdiff_t>(n), b.out.begin());
        x = b.out.data();
    }
    errno = preset;
    vexal_tools::call_array(fn, n, x, b.y.data(), b.out.data());
    compare(in_place ? "in place" : "array", b, 0, n, errno, t);
}

// Every form of the function on the batch against its reference.
void check_forms(const function_info& fn, const std::vector<form>& forms, batch& b, tallies& t)
{
    t.resize(forms.size());
    const std::size_t n = b.x.size();
    for (std::size_t k = 0; k < forms.size(); ++k)
    {
        const form& f = forms[k];
        if (f.width == 0)
        {
            check_array(fn, b, n, false, t[k]);
            // In place, on a length that leaves a partial vector of every
            // width.
            if (n > 31) check_array(fn, b, n - 1 - n % 31, true, t[k]);
            continue;
        }
        const auto w = static_cast<std::size_t>(f.width);
        for (std::size_t i = 0; i + w <= n; i += w)
        {
            errno = preset;
            f.call(f.fn, &b.x[i], &b.y[i], &b.out[i]);
            compare("vector", b, i, i + w, errno, t[k]);
        }
    }
}

struct options
{
    std::uint64_t stride = 1;
    std::uint64_t mixed = 100000000;
    std::uint64_t random = 1000000000;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> parts, only, modes;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: vexal-vector-proof [--stride N] [--mixed VECTORS] [--random N]\n"
                         "         [--threads N] [--part all|mixed|specials|random]...\n"
                         "         [--mode default|ftz|daz|ftz+daz|fz]... [function ...]\n");
    std::exit(2);
}

bool wanted(const std::vector<std::string>& list, const std::string& name)
{
    return list.empty() || std::find(list.begin(), list.end(), name) != list.end();
}

void* symbol(const std::string& name) { return dlsym(RTLD_DEFAULT, name.c_str()); }

// The three pools of the mixed vectors, as input pairs (y unused for the
// unary functions).
struct pools
{
    std::vector<std::pair<float, float>> reporting, edge, ordinary;
};

pools make_pools(const function_info& fn, const std::vector<float>& specials,
                 const std::vector<float>& exponents)
{
    std::vector<std::pair<float, float>> candidates, edge;
    for (const float s : specials)
        for (const float e : exponents)
        {
            edge.emplace_back(s, e);
            if (fn.binary) edge.emplace_back(e, s);
        }
    std::uint64_t state = 0x5eed;
    for (int i = 0; i < (1 << 16); ++i)
    {
        const std::uint64_t r = splitmix(state);
        candidates.emplace_back(from_bits(static_cast<std::uint32_t>(r)),
                                from_bits(static_cast<std::uint32_t>(r >> 32)));
    }
    candidates.insert(candidates.end(), edge.begin(), edge.end());
    pools p;
    p.edge = edge;
    for (const auto& [x, y] : candidates)
    {
        float r;
        errno = 0;
        vexal_tools::call_scalar(fn, 1, &x, &y, &r);
        (errno != 0 ? p.reporting : p.ordinary).emplace_back(x, y);
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    options o;
    vexal_tools::command_line args(argc, argv, usage);
    while (args.next())
    {
        if (args.takes("--stride"))
            o.stride = std::max<std::uint64_t>(1, args.number());
        else if (args.takes("--mixed"))
            o.mixed = args.number();
        else if (args.takes("--random"))
            o.random = args.number();
        else if (args.takes("--threads"))
            o.threads = static_cast<unsigned>(args.number());
        else if (args.takes("--part"))
            o.parts.emplace_back(args.text());
        else if (args.takes("--mode"))
            o.modes.emplace_back(args.text());
        else if (args.plain())
            o.only.push_back(args.word());
        else
            usage();
    }
    for (const auto& name : o.only)
        if (std::none_of(std::begin(functions), std::end(functions),
                         [&](const function_info& f) { return name == f.name; }))
            usage();

    const auto sets = vector_proof::instruction_sets();
    std::vector<std::string> not_run;
    int widest = 1;
    for (const auto& s : sets)
        if (s.runnable)
            widest = std::max(widest, s.width);
        else
            not_run.emplace_back(s.name);

    const auto specials = vexal_tools::special_values();
    const auto exponents = vexal_tools::every_exponent();
    std::vector<std::pair<float, float>> special_pairs;
    for (const float s : specials)
    {
        for (const float e : exponents)
        {
            special_pairs.emplace_back(s, e);
            special_pairs.emplace_back(e, s);
        }
        for (const float t : specials) special_pairs.emplace_back(s, t);
    }

    bool agree = true;
    const auto started = std::chrono::steady_clock::now();
    for (const auto& m : vexal_tools::all_modes)
    {
        if (!wanted(o.modes, m.name)) continue;
        for (const function_info& fn : functions)
        {
            if (!wanted(o.only, fn.name)) continue;
            const std::string export_name = std::string("vexal_") + fn.name;
            std::vector<form> forms;
            bool missing = false;
            for (const auto& s : sets)
            {
                if (!s.runnable) continue;
                void* f = symbol(std::string(s.prefix) + (fn.binary ? "vv_" : "v_") + export_name);
                missing = missing || f == nullptr;
                forms.push_back({s.name, s.width, f, fn.binary ? s.binary : s.unary});
            }
            forms.push_back({"array", 0, fn.array, nullptr});
            if (missing)
            {
                std::printf("%s: a form is missing from the library\n", fn.name);
                agree = false;
                continue;
            }

            // Runs fill(first, last, batch) over [0, n) in blocks of 2^12 on
            // the workers, each block under the mode, and reports per form.
            const auto run = [&](const char* part, std::uint64_t n, auto fill) {
                const tallies total = vexal_tools::reduce_blocks<tallies>(
                    n, o.threads, nullptr,
                    [&](std::uint64_t first, std::uint64_t last, tallies& t) {
                        const vexal_tools::mode_scope scope(m.bits);
                        batch b;
                        constexpr std::uint64_t chunk = 4096;
                        for (std::uint64_t c = first; c < last; c += chunk)
                        {
                            b.resize(std::min(chunk, last - c));
                            fill(c, b);
                            reference(fn, b);
                            check_forms(fn, forms, b, t);
                        }
                    },
                    [](tallies& total, const tallies& t) {
                        total.resize(t.size());
                        for (std::size_t k = 0; k < t.size(); ++k) total[k].add(t[k]);
                    });
                for (std::size_t k = 0; k < total.size(); ++k)
                {
                    const tally& t = total[k];
                    std::printf("%-10s %-7s %-8s %-8s %12llu calls %13llu lanes  %llu results  "
                                "%llu errno\n",
                                fn.name, forms[k].name.c_str(), part, m.name,
                                static_cast<unsigned long long>(t.calls),
                                static_cast<unsigned long long>(t.lanes),
                                static_cast<unsigned long long>(t.results),
                                static_cast<unsigned long long>(t.errnos));
                    for (const auto& e : t.examples) std::printf("    %s\n", e.c_str());
                    if (t.results != 0 || t.errnos != 0) agree = false;
                }
                std::fflush(stdout);
            };

            if (!fn.binary && wanted(o.parts, "all"))
                run("all", 0xffffffffull / o.stride + 1, [&](std::uint64_t first, batch& b) {
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                        b.x[i] = from_bits(static_cast<std::uint32_t>((first + i) * o.stride));
                });
            if (fn.binary && wanted(o.parts, "specials"))
                run("specials", special_pairs.size(), [&](std::uint64_t first, batch& b) {
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                        std::tie(b.x[i], b.y[i]) = special_pairs[first + i];
                });
            if (fn.binary && wanted(o.parts, "random"))
                run("random", o.random, [&](std::uint64_t first, batch& b) {
                    std::uint64_t state = first * 0x2545f4914f6cdd1dull + 12345;
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                    {
                        const std::uint64_t r = splitmix(state);
                        const auto bx = static_cast<std::uint32_t>(r);
                        // Half the pairs are close: y keeps x's sign and top
                        // exponent bits.
                        const auto by =
                            (r >> 63) ? static_cast<std::uint32_t>(r >> 32)
                                      : (bx & 0xfc000000u) |
                                            (static_cast<std::uint32_t>(r >> 32) & 0x03ffffffu);
                        b.x[i] = from_bits(bx);
                        b.y[i] = from_bits(by);
                    }
                });
            if (wanted(o.parts, "mixed"))
            {
                const pools p = make_pools(fn, specials, exponents);
                const std::vector<std::pair<float, float>>* kinds[] = {&p.reporting, &p.edge,
                                                                       &p.ordinary};
                run("mixed", o.mixed * static_cast<std::uint64_t>(widest),
                    [&](std::uint64_t first, batch& b) {
                        std::uint64_t state = first * 0x9e3779b97f4a7c15ull + 777;
                        for (std::size_t i = 0; i < b.x.size(); ++i)
                        {
                            const std::uint64_t r = splitmix(state);
                            const auto* pool = kinds[r % 3];
                            if (pool->empty()) pool = &p.edge;
                            std::tie(b.x[i], b.y[i]) = (*pool)[(r >> 8) % pool->size()];
                        }
                    });
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("not run on this processor:");
    for (const auto& s : not_run) std::printf(" %s", s.c_str());
    std::printf("%s\n", not_run.empty() ? " none" : "");
    std::printf("%s in %.0f s\n", agree ? "all agree" : "MISMATCHES", seconds);
    return agree ? 0 : 1;
}
