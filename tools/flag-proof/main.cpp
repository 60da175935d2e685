// vexal-flag-proof: checks the library's rule for the floating-point
// exception flags (rule.hpp, README.md's table) under each rounding mode:
// the one-argument exports on every float input (or every stride-th one),
// the two-argument ones on every pair of special and boundary values, on
// pairs near the largest float (hypotf), on every subnormal and
// normal-boundary x stepped both ways (nextafterf, nexttowardf) and on
// random pairs.  For each export it prints the calls checked, the calls
// that miss a flag the rule asks for, those that raise one it forbids,
// and the FE_UNDERFLOW raised where no tiny inexact result asks for it
// (allowed; README.md says where).  With --forms it checks the vector and
// array forms instead, per function (forms.cpp).  Exits with 1 on any
// violation.
#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "array_forms.hpp"
#include "bit_patterns.hpp"
#include "command_line.hpp"
#include "exception_flags.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "parallel.hpp"
#include "proof.hpp"
#include "rule.hpp"

namespace {

using namespace vexal_flag_proof;
using vexal_tools::bits;

struct violation
{
    float x, y;
    int mode, raised, wanted;
};

struct tally
{
    counts c;
    std::vector<violation> examples;
};

void merge(tally& sum, const tally& t, unsigned examples)
{
    sum.c.add(t.c);
    for (const auto& v : t.examples)
        if (sum.examples.size() < examples) sum.examples.push_back(v);
}

// One call: flags cleared before, read after, judged by the rule.
void check_call(const vexal_tools::export_entry& e, vexal_flags::rule_kind kind, void* fn, float x,
                float y, long double yl, int mode, tally& t, unsigned examples)
{
    vexal_flags::clear();
    const vexal_tools::outcome got = vexal_tools::call(e.kind, fn, x, y, yl);
    const int raised = vexal_flags::raised();
    const vexal_flags::expectation want = vexal_tools::is_binary(e.kind)
                                              ? vexal_flags::binary(kind, x, y, got)
                                              : vexal_flags::unary(kind, x, got);
    if (t.c.judge(raised, want) && t.examples.size() < examples)
        t.examples.push_back({x, y, mode, raised, wanted_flags(want)});
}

tally check_export(const vexal_tools::export_entry& e, const options& o)
{
    void* fn = vexal_tools::linked_address(e.name);
    const vexal_flags::rule_kind kind = vexal_flags::kind_of(e.name);
    tally total;
    for (const int mode : all_modes)
    {
        if (!o.runs(mode)) continue;
        tally part;
        if (vexal_tools::is_binary(e.kind))
        {
            const std::vector<pair> p = pairs_for(e.name, o);
            part = vexal_tools::reduce_blocks<tally>(
                p.size(), o.threads, nullptr,
                [&](std::uint64_t first, std::uint64_t last, tally& t) {
                    std::fesetround(mode);
                    for (std::uint64_t i = first; i < last; ++i)
                    {
                        const long double yl = p[i].y;
                        check_call(e, kind, fn, p[i].x, p[i].y, yl, mode, t, o.examples);
                    }
                    std::fesetround(FE_TONEAREST);
                },
                [&](tally& sum, const tally& t) { merge(sum, t, o.examples); });
        }
        else
        {
            const std::uint64_t n = 0xffffffffull / o.stride + 1;
            part = vexal_tools::reduce_blocks<tally>(
                n, o.threads, nullptr,
                [&](std::uint64_t first, std::uint64_t last, tally& t) {
                    std::fesetround(mode);
                    for (std::uint64_t i = first; i < last; ++i)
                        check_call(e, kind, fn, from_bits(static_cast<std::uint32_t>(i * o.stride)),
                                   0, 0, mode, t, o.examples);
                    std::fesetround(FE_TONEAREST);
                },
                [&](tally& sum, const tally& t) { merge(sum, t, o.examples); });
        }
        merge(total, part, o.examples);
    }
    return total;
}

// The scalar exports' table; whether every export kept the rule.
bool check_exports(const options& o)
{
    bool clean = true;
    std::printf("%-16s %12s %10s %10s %12s %8s\n", "export", "calls", "missing", "forbidden",
                "extra UNDERFLOW", "time (s)");
    for (const auto& e : vexal_tools::exports())
    {
        if (!o.checks(e.name)) continue;
        const auto start = std::chrono::steady_clock::now();
        const tally t = check_export(e, o);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-16s %12llu %10llu %10llu %15llu %8.2f\n", e.name,
                    static_cast<unsigned long long>(t.c.calls),
                    static_cast<unsigned long long>(t.c.missing),
                    static_cast<unsigned long long>(t.c.forbidden),
                    static_cast<unsigned long long>(t.c.extra_underflow), seconds);
        for (const auto& v : t.examples)
        {
            std::printf("  %s(0x%08x", e.name, bits(v.x));
            if (vexal_tools::is_binary(e.kind)) std::printf(", 0x%08x", bits(v.y));
            std::printf(") %s: raised %s, the rule asks %s\n", mode_name(v.mode),
                        flag_names(v.raised).c_str(), flag_names(v.wanted).c_str());
        }
        clean = clean && t.c.clean();
        std::fflush(stdout);
    }
    return clean;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: vexal-flag-proof [--stride N] [--random N] [--threads N]\n"
                         "                        [--examples N]\n"
                         "                        [--mode nearest|upward|downward|towardzero]...\n"
                         "                        [export ...]\n"
                         "       vexal-flag-proof --forms [--mixed VECTORS] [other options]\n"
                         "                        [function ...]\n");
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
        else if (args.takes("--random"))
            o.random = args.number();
        else if (args.takes("--mixed"))
            o.mixed = args.number();
        else if (args.word() == "--forms")
            o.forms = true;
        else if (args.takes("--threads"))
            o.threads = static_cast<unsigned>(args.number());
        else if (args.takes("--examples"))
            o.examples = static_cast<unsigned>(args.number());
        else if (args.takes("--mode"))
        {
            const std::string m = args.text();
            const int mode = m == "nearest"      ? FE_TONEAREST
                             : m == "upward"     ? FE_UPWARD
                             : m == "downward"   ? FE_DOWNWARD
                             : m == "towardzero" ? FE_TOWARDZERO
                                                 : -1;
            if (mode == -1) usage();
            o.modes.push_back(mode);
        }
        else if (args.plain() && vexal_tools::find_export(args.word()) != nullptr)
            o.only.push_back(args.word());
        else
            usage();
    }
    // The forms are by function: the names of vector_functions.
    for (const auto& name : o.only)
        if (o.forms && std::none_of(std::begin(vexal_tools::vector_functions),
                                    std::end(vexal_tools::vector_functions),
                                    [&](const auto& f) { return name == f.name; }))
            usage();
#if defined(_WIN32)
    // The forms are found by name (dlsym), which Windows lacks; it has no
    // vector forms under the ABI's names either.
    if (o.forms)
    {
        std::fprintf(stderr, "vexal-flag-proof: --forms needs dlsym, which this platform lacks\n");
        return 2;
    }
    return check_exports(o) ? 0 : 1;
#else
    return (o.forms ? check_forms(o) : check_exports(o)) ? 0 : 1;
#endif
}
