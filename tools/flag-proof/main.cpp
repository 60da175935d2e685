// vexal-flag-proof: checks the library's rule for the floating-point
// exception flags (rule.hpp, README.md's table) under each rounding mode:
// the one-argument exports on every float input (or every stride-th one),
// the two-argument ones on every pair of special and boundary values, on
// pairs near the largest float (hypotf), on every subnormal and
// normal-boundary x stepped both ways (nextafterf, nexttowardf) and on
// random pairs.  For each export it prints the calls checked, the calls
// that miss a flag the rule asks for, those that raise one it forbids,
// and the FE_UNDERFLOW raised where no tiny inexact result asks for it
// (allowed; README.md says where).  Exits with 1 on any violation.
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

#include "bit_patterns.hpp"
#include "command_line.hpp"
#include "exception_flags.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "parallel.hpp"
#include "rule.hpp"

namespace {

using vexal_tools::bits;
using vexal_tools::from_bits;

struct options
{
    std::uint64_t stride = 1;
    std::uint64_t random = 1 << 24;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    unsigned examples = 4;
    std::vector<std::string> only;
    std::vector<int> modes; // all four when empty
};

struct violation
{
    float x, y;
    int mode, raised, wanted;
};

struct tally
{
    std::uint64_t calls = 0, missing = 0, forbidden = 0, extra_underflow = 0;
    std::vector<violation> examples;
};

constexpr int all_modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

const char* mode_name(int mode)
{
    switch (mode)
    {
    case FE_UPWARD: return "upward";
    case FE_DOWNWARD: return "downward";
    case FE_TOWARDZERO: return "toward zero";
    default: return "to nearest";
    }
}

void merge(tally& sum, const tally& t, unsigned examples)
{
    sum.calls += t.calls;
    sum.missing += t.missing;
    sum.forbidden += t.forbidden;
    sum.extra_underflow += t.extra_underflow;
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
    ++t.calls;
    const int strict = raised & vexal_flags::strict;
    const bool missing = (want.strict_flags & ~strict) != 0 ||
                         (want.underflow && (raised & FE_UNDERFLOW) == 0);
    const bool forbidden = (strict & ~want.strict_flags) != 0;
    if (missing) ++t.missing;
    if (forbidden) ++t.forbidden;
    if (!want.underflow && (raised & FE_UNDERFLOW) != 0) ++t.extra_underflow;
    if ((missing || forbidden) && t.examples.size() < examples)
        t.examples.push_back(
            {x, y, mode, raised, want.strict_flags | (want.underflow ? FE_UNDERFLOW : 0)});
}

// Special values and the ends of each range, both signs, NaNs of both kinds.
std::vector<float> special_values()
{
    std::vector<float> v;
    for (const std::uint32_t b :
         {0x00000000u, 0x00000001u, 0x00000002u, 0x007fffffu, 0x00800000u, 0x00800001u,
          0x0c000000u, 0x1f800000u, 0x33800000u, 0x3f000000u, 0x3f7fffffu, 0x3f800000u,
          0x3f800001u, 0x3fc00000u, 0x40000000u, 0x40490fdbu, 0x4b000000u, 0x5f000000u,
          0x5f800000u, 0x7e800000u, 0x7f000000u, 0x7f3504f3u, 0x7f7ffffeu, 0x7f7fffffu,
          0x7f800000u, 0x7f800001u, 0x7fa00000u, 0x7fbfffffu, 0x7fc00000u, 0x7fc00001u,
          0x7fffffffu})
    {
        v.push_back(from_bits(b));
        v.push_back(from_bits(b | 0x80000000u));
    }
    return v;
}

struct pair
{
    float x, y;
};

// The two-argument exports' pairs: specials crossed; hypotf's pairs with
// both magnitudes in [2^127, FLT_MAX] (where its overflow classes lie);
// every subnormal and normal-boundary x of the next-value functions toward
// both infinities and zeros; random patterns.  Every stride-th of the
// structured ones.
std::vector<pair> pairs_for(const std::string& name, const options& o)
{
    std::vector<pair> p;
    const auto s = special_values();
    for (const float x : s)
        for (const float y : s) p.push_back({x, y});
    std::mt19937_64 random(0x5eed + name.size());
    if (name == "hypotf")
        for (std::uint64_t i = 0; i < o.random; ++i)
        {
            const auto x = static_cast<std::uint32_t>(0x7f000000u + random() % 0x800000u);
            const auto y = static_cast<std::uint32_t>(0x7f000000u + random() % 0x800000u);
            p.push_back({from_bits(x), from_bits(y | (random() & 1) << 31)});
        }
    if (name == "nextafterf" || name == "nexttowardf")
        for (std::uint64_t b = 0; b <= 0x00800001u; b += o.stride)
            for (const std::uint32_t sign : {0u, 0x80000000u})
                for (const float y : {INFINITY, -INFINITY, 0.0f, -0.0f})
                    p.push_back({from_bits(static_cast<std::uint32_t>(b) | sign), y});
    for (std::uint64_t i = 0; i < o.random; ++i)
        p.push_back({from_bits(static_cast<std::uint32_t>(random())),
                     from_bits(static_cast<std::uint32_t>(random()))});
    return p;
}

tally check_export(const vexal_tools::export_entry& e, const options& o)
{
    void* fn = vexal_tools::linked_address(e.name);
    const vexal_flags::rule_kind kind = vexal_flags::kind_of(e.name);
    tally total;
    for (const int mode : all_modes)
    {
        if (!o.modes.empty() && std::find(o.modes.begin(), o.modes.end(), mode) == o.modes.end())
            continue;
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

std::string flag_names(int f)
{
    std::string s;
    const auto add = [&](int bit, const char* name) {
        if (f & bit) s += s.empty() ? name : std::string("|") + name;
    };
    add(FE_INVALID, "INVALID");
    add(FE_DIVBYZERO, "DIVBYZERO");
    add(FE_OVERFLOW, "OVERFLOW");
    add(FE_UNDERFLOW, "UNDERFLOW");
    return s.empty() ? "none" : s;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: vexal-flag-proof [--stride N] [--random N] [--threads N]\n"
                         "                        [--examples N]\n"
                         "                        [--mode nearest|upward|downward|towardzero]...\n"
                         "                        [export ...]\n");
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
    bool clean = true;
    std::printf("%-16s %12s %10s %10s %12s %8s\n", "export", "calls", "missing", "forbidden",
                "extra UNDERFLOW", "time (s)");
    for (const auto& e : vexal_tools::exports())
    {
        if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), e.name) == o.only.end())
            continue;
        const auto start = std::chrono::steady_clock::now();
        const tally t = check_export(e, o);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-16s %12llu %10llu %10llu %15llu %8.2f\n", e.name,
                    static_cast<unsigned long long>(t.calls),
                    static_cast<unsigned long long>(t.missing),
                    static_cast<unsigned long long>(t.forbidden),
                    static_cast<unsigned long long>(t.extra_underflow), seconds);
        for (const auto& v : t.examples)
        {
            std::printf("  %s(0x%08x", e.name, bits(v.x));
            if (vexal_tools::is_binary(e.kind)) std::printf(", 0x%08x", bits(v.y));
            std::printf(") %s: raised %s, the rule asks %s\n", mode_name(v.mode),
                        flag_names(v.raised).c_str(), flag_names(v.wanted).c_str());
        }
        clean = clean && t.missing == 0 && t.forbidden == 0;
        std::fflush(stdout);
    }
    return clean ? 0 : 1;
}
