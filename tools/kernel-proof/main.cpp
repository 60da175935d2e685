// vexal-kernel-proof: compares each special function's export with its
// reference evaluation on every float input (or every stride-th one, or a
// range of bit patterns) and prints the mismatches per function.  Result
// bits and errno must both agree; every NaN counts as one NaN, and NaN
// results that differ only in their payload are counted on their own line.
// Beside the mismatches it counts the inputs the kernel hands to the
// reference evaluation (where the kernel's contract returns false), the
// NaNs and the domain errors apart from the rest, and, counted where the
// calls happen, the inputs on which the export called the platform's
// mathematical library: only those can depend on the C library's version.
// Where an export has variants (libs/math/src/tr1/kernel_variants.hpp) it
// proves each that this processor runs: the export for the one chosen here,
// the proof's own build of the others from the same header (rows
// "name:variant"), and it names the variants it cannot run; --fused-stride
// takes every N-th input for the fused ones.
// Exits with 1 when any result or errno differs.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "command_line.hpp"
#include "errno_names.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "parallel.hpp"
#include "reference_functions.hpp"
#include "variants.hpp"

extern "C" unsigned long vexal_libm_calls_so_far(); // libm_calls.c

namespace {

struct options
{
    std::uint64_t stride = 1;
    std::uint64_t fused_stride = 0;     // 0: the stride
    std::uint64_t first = 0;            // first bit pattern
    std::uint64_t last = 0xffffffffull; // last bit pattern
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    unsigned examples = 8;
    std::vector<std::string> only;
};

struct mismatch
{
    std::uint32_t input;
    std::uint32_t got, want;
    int got_errno, want_errno;
};

struct tally
{
    std::uint64_t inputs = 0, results = 0, errnos = 0, payloads = 0, libm = 0;
    // Handed to the reference: NaNs, domain errors (EDOM) of numbers, the rest.
    std::uint64_t handed_nan = 0, handed_domain = 0, handed_rest = 0;
    std::vector<mismatch> examples;
};

tally prove(float (*exported)(float), bool (*kernel_decides)(float),
            const vexal_tools::reference_entry& r, const options& o, std::uint64_t stride)
{
    const std::uint64_t n = (o.last - o.first) / stride + 1;
    tally total = vexal_tools::reduce_blocks<tally>(
        n, o.threads, nullptr,
        [&](std::uint64_t first, std::uint64_t last, tally& t) {
            for (std::uint64_t i = first; i < last; ++i)
            {
                const auto input = static_cast<std::uint32_t>(o.first + i * stride);
                const float x = std::bit_cast<float>(input);
                errno = 0;
                const unsigned long calls_before = vexal_libm_calls_so_far();
                const float got = exported(x);
                const int got_errno = errno;
                if (vexal_libm_calls_so_far() != calls_before) ++t.libm;
                errno = 0;
                const float want = r.fn(x);
                const int want_errno = errno;
                if (!kernel_decides(x))
                {
                    if (std::isnan(x))
                        ++t.handed_nan;
                    else if (want_errno == EDOM)
                        ++t.handed_domain;
                    else
                        ++t.handed_rest;
                }
                const auto gb = std::bit_cast<std::uint32_t>(got);
                const auto wb = std::bit_cast<std::uint32_t>(want);
                const bool both_nan = std::isnan(got) && std::isnan(want);
                const bool result_differs = gb != wb && !both_nan;
                if (both_nan && gb != wb) ++t.payloads;
                if (result_differs) ++t.results;
                if (got_errno != want_errno) ++t.errnos;
                if ((result_differs || got_errno != want_errno) && t.examples.size() < o.examples)
                    t.examples.push_back({input, gb, wb, got_errno, want_errno});
            }
            t.inputs = last - first;
        },
        [&](tally& sum, const tally& t) {
            sum.inputs += t.inputs;
            sum.results += t.results;
            sum.errnos += t.errnos;
            sum.payloads += t.payloads;
            sum.libm += t.libm;
            sum.handed_nan += t.handed_nan;
            sum.handed_domain += t.handed_domain;
            sum.handed_rest += t.handed_rest;
            for (const auto& m : t.examples)
                if (sum.examples.size() < o.examples) sum.examples.push_back(m);
        });
    std::sort(total.examples.begin(), total.examples.end(),
              [](const mismatch& a, const mismatch& b) { return a.input < b.input; });
    return total;
}

[[noreturn]] void usage()
{
    std::fprintf(
        stderr,
        "usage: vexal-kernel-proof [--stride N] [--fused-stride N] [--from BITS] [--to BITS]\n"
        "                          [--threads N] [--examples N] [function ...]\n"
        "functions: acoshf asinhf atanhf cbrtf erfcf erff expm1f lgammaf log1pf "
        "tgammaf (default: all)\n");
    std::exit(2);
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
        else if (args.takes("--fused-stride"))
            o.fused_stride = args.number();
        else if (args.takes("--from"))
            o.first = args.number();
        else if (args.takes("--to"))
            o.last = args.number();
        else if (args.takes("--threads"))
            o.threads = static_cast<unsigned>(args.number());
        else if (args.takes("--examples"))
            o.examples = static_cast<unsigned>(args.number());
        else if (args.plain() && vexal_tools::find_reference(args.word()) != nullptr)
            o.only.push_back(args.word());
        else
            usage();
    }
    if (o.first > o.last || o.last > 0xffffffffull) usage();

    bool all_agree = true;
    const std::uint64_t fused_stride = o.fused_stride != 0 ? o.fused_stride : o.stride;
    // The exports choose the fused variants where this processor runs them.
    const bool fused_runs = kernel_variants::fused_runs();
#if defined(VEXAL_MATH_FUSED_VARIANT)
    if (fused_runs)
        std::printf("variants: baseline, %s (the exports' choice here)\n",
                    kernel_variants::fused_name);
    else
        std::printf("variants: baseline (the exports' choice here); not run: %s, which this "
                    "processor lacks\n",
                    kernel_variants::fused_name);
#endif
    std::printf("%-17s %11s %8s %6s %8s | %-30s | %7s %8s\n", "", "", "", "", "",
                "handed to the reference", "reached", "");
    std::printf("%-17s %11s %8s %6s %8s | %10s %10s %8s | %7s %8s\n", "function", "inputs",
                "results", "errno", "NaN bits", "NaN", "domain", "rest", "libm", "time (s)");
    const auto all_start = std::chrono::steady_clock::now();
    unsigned functions = 0;
    const auto row = [&](const std::string& name, float (*fn)(float), bool (*decides)(float),
                         const vexal_tools::reference_entry& r, std::uint64_t stride) {
        const auto start = std::chrono::steady_clock::now();
        const tally t = prove(fn, decides, r, o, stride);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto u = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
        std::printf("%-17s %11llu %8llu %6llu %8llu | %10llu %10llu %8llu | %7llu %8.2f\n",
                    name.c_str(), u(t.inputs), u(t.results), u(t.errnos), u(t.payloads),
                    u(t.handed_nan), u(t.handed_domain), u(t.handed_rest), u(t.libm), seconds);
        for (const auto& m : t.examples)
            std::printf("  at 0x%08x (%a): export 0x%08x errno %s, reference 0x%08x errno %s\n",
                        m.input, static_cast<double>(std::bit_cast<float>(m.input)), m.got,
                        vexal_tools::errno_name(m.got_errno), m.want,
                        vexal_tools::errno_name(m.want_errno));
        all_agree = all_agree && t.results == 0 && t.errnos == 0;
        std::fflush(stdout);
    };
    for (const auto& r : vexal_tools::kernel_references())
    {
        if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), r.name) == o.only.end())
            continue;
        auto* exported = reinterpret_cast<float (*)(float)>(vexal_tools::linked_address(r.name));
        const auto variants = vexal_tools::variants_of(r.name);
        if (variants.empty()) row(r.name, exported, r.kernel_decides, r, o.stride);
        // The export for the variant it runs, the proof's own build for the
        // others it can run.
        for (const auto& v : variants)
            if (v.fused == fused_runs)
                row(r.name, exported, v.kernel_decides, r, v.fused ? fused_stride : o.stride);
        for (const auto& v : variants)
            if (fused_runs && !v.fused)
                row(std::string(r.name) + ":" + v.name, v.fn, v.kernel_decides, r,
                    v.fused ? fused_stride : o.stride);
        ++functions;
    }
    std::printf("%u functions, %s in %.0f s on %u threads: %s\n", functions,
                o.stride == 1 && fused_stride == 1 && o.first == 0 && o.last == 0xffffffffull
                    ? "every input"
                    : "the inputs chosen",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - all_start).count(),
                o.threads, all_agree ? "all agree" : "MISMATCHES");
    return all_agree ? 0 : 1;
}
