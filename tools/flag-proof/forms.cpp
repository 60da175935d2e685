// The flag rule for the vector and array forms (vexal-flag-proof --forms).
// One call of a form computes many lanes, and the flags it raises are
// judged against the union of what the rule asks of its lanes' scalar
// calls: every flag that some lane must raise is raised, and none of
// FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW that no lane asks for.  So a quiet
// NaN in one lane may not make the vector raise FE_INVALID, nor a lane
// whose value the form throws away FE_OVERFLOW.  What the rule asks of a
// lane is read from the scalar export's outcome for its input in the same
// rounding mode (the vector proof shows the lanes equal to it).  Inputs,
// in each rounding mode:
//   all    the unary functions on every float (or every stride-th one),
//          consecutive inputs in consecutive lanes
//   pairs  the binary functions on the scalar check's pairs (pairs_for),
//          consecutive pairs in consecutive lanes
//   mixed  vectors of lanes drawn at random, half from the special values
//          (the binary functions: the special values crossed), half from
//          random patterns, so special lanes meet ordinary ones everywhere
// Every vector form this processor runs gets the inputs vector by vector;
// the array form gets them in runs whose length varies from 1 to twice the
// widest vector's lanes along the elements, so that its whole vectors and
// its tail (through the scalar export) both come up.
#include <dlfcn.h>

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "array_forms.hpp"
#include "bit_patterns.hpp"
#include "callers.hpp"
#include "exception_flags.hpp"
#include "exports.hpp"
#include "parallel.hpp"
#include "proof.hpp"
#include "proof_inputs.hpp"
#include "rule.hpp"

namespace vexal_flag_proof {

namespace {

using vexal_tools::bits;

struct form
{
    std::string name; // the instruction set, or "array"
    int width;        // lanes; 0 for the array form
    void* fn;
    vector_proof::caller call;
};

struct tally
{
    counts c;
    std::vector<std::string> examples;
};
using tallies = std::vector<tally>;

void merge(tallies& total, const tallies& t, unsigned examples)
{
    total.resize(t.size());
    for (std::size_t k = 0; k < t.size(); ++k)
    {
        total[k].c.add(t[k].c);
        for (const auto& e : t[k].examples)
            if (total[k].examples.size() < examples) total[k].examples.push_back(e);
    }
}

// The function checked, with its export's signature and rule.
struct function
{
    const vexal_tools::vector_function& fn;
    const vexal_tools::export_entry& entry;
    vexal_flags::rule_kind kind;
};

// Lanes, and what the rule asks of each lane's scalar call.
struct batch
{
    std::vector<float> x, y, out;
    std::vector<vexal_flags::expectation> want;

    explicit batch(std::size_t n) : x(n), y(n), out(n), want(n) {}
};

void expect(const function& f, batch& b)
{
    for (std::size_t i = 0; i < b.x.size(); ++i)
    {
        const vexal_tools::outcome got =
            vexal_tools::call(f.entry.kind, f.fn.scalar, b.x[i], b.y[i], b.y[i]);
        b.want[i] = f.fn.binary ? vexal_flags::binary(f.kind, b.x[i], b.y[i], got)
                                : vexal_flags::unary(f.kind, b.x[i], got);
    }
}

struct place
{
    const char* part;
    int mode;
    unsigned examples;
};

// One call on the lanes [first, first + n), judged against their union.
template <class Call>
void check_call(const function& f, const batch& b, std::size_t first, std::size_t n,
                const place& where, tally& t, Call call)
{
    vexal_flags::expectation any;
    for (std::size_t i = first; i < first + n; ++i)
    {
        any.strict_flags |= b.want[i].strict_flags;
        any.underflow = any.underflow || b.want[i].underflow;
    }
    vexal_flags::clear();
    call();
    const int raised = vexal_flags::raised();
    if (!t.c.judge(raised, any) || t.examples.size() >= where.examples) return;
    std::string line = std::string(where.part) + ", " + mode_name(where.mode) + ": raised " +
                       flag_names(raised) + ", the lanes ask " + flag_names(wanted_flags(any)) +
                       "; x";
    const auto add_lanes = [&](const std::vector<float>& v) {
        for (std::size_t i = first; i < first + n; ++i)
        {
            char word[16];
            std::snprintf(word, sizeof word, " %08x", bits(v[i]));
            line += word;
        }
    };
    add_lanes(b.x);
    if (f.fn.binary)
    {
        line += "; y";
        add_lanes(b.y);
    }
    t.examples.push_back(line);
}

// Every form on the batch.
void check_batch(const function& f, const std::vector<form>& forms, int widest, batch& b,
                 const place& where, tallies& t)
{
    t.resize(forms.size());
    const std::size_t n = b.x.size();
    for (std::size_t k = 0; k < forms.size(); ++k)
    {
        const form& m = forms[k];
        if (m.width == 0)
        {
            std::size_t run = 0;
            for (std::size_t i = 0; i < n; i += run)
            {
                run = std::min<std::size_t>(1 + (i / 7) % (2 * widest), n - i);
                check_call(f, b, i, run, where, t[k], [&] {
                    vexal_tools::call_array(f.fn, run, &b.x[i], &b.y[i], &b.out[i]);
                });
            }
            continue;
        }
        const auto w = static_cast<std::size_t>(m.width);
        for (std::size_t i = 0; i + w <= n; i += w)
            check_call(f, b, i, w, where, t[k], [&] { m.call(m.fn, &b.x[i], &b.y[i], &b.out[i]); });
    }
}

} // namespace

bool check_forms(const options& o)
{
    const auto sets = vector_proof::instruction_sets();
    std::vector<std::string> not_run;
    int widest = 4;
    for (const auto& s : sets)
        if (s.runnable)
            widest = std::max(widest, s.width);
        else
            not_run.emplace_back(s.name);
    const std::vector<pair> specials = special_pairs();
    const std::vector<float> special_floats = special_values();

    bool clean = true;
    const auto started = std::chrono::steady_clock::now();
    std::printf("%-11s %-7s %12s %10s %10s %15s %8s\n", "function", "form", "calls", "missing",
                "forbidden", "extra UNDERFLOW", "time (s)");
    for (const auto& fn : vexal_tools::vector_functions)
    {
        if (!o.checks(fn.name)) continue;
        const function f{fn, *vexal_tools::find_export(fn.name), vexal_flags::kind_of(fn.name)};
        std::vector<form> forms;
        bool missing = false;
        for (const auto& s : sets)
        {
            if (!s.runnable) continue;
            const std::string symbol =
                std::string(s.prefix) + (fn.binary ? "vv_vexal_" : "v_vexal_") + fn.name;
            void* address = dlsym(RTLD_DEFAULT, symbol.c_str());
            missing = missing || address == nullptr;
            forms.push_back({s.name, s.width, address, fn.binary ? s.binary : s.unary});
        }
        forms.push_back({"array", 0, nullptr, nullptr});
        if (missing)
        {
            std::printf("%s: a form is missing from the library\n", fn.name);
            clean = false;
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::vector<pair> pairs = fn.binary ? pairs_for(fn.name, o) : std::vector<pair>{};
        tallies total(forms.size());
        for (const int mode : all_modes)
        {
            if (!o.runs(mode)) continue;
            // fill(first, batch) sets the lanes of [first, first + size).
            const auto run = [&](const char* part, std::uint64_t n, auto fill) {
                const place where{part, mode, o.examples};
                merge(total,
                      vexal_tools::reduce_blocks<tallies>(
                          n, o.threads, nullptr,
                          [&](std::uint64_t first, std::uint64_t last, tallies& t) {
                              batch b(last - first);
                              fill(first, b);
                              std::fesetround(mode);
                              expect(f, b);
                              check_batch(f, forms, widest, b, where, t);
                              std::fesetround(FE_TONEAREST);
                          },
                          [&](tallies& sum, const tallies& t) { merge(sum, t, o.examples); }),
                      o.examples);
            };
            if (fn.binary)
                run("pairs", pairs.size(), [&](std::uint64_t first, batch& b) {
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                    {
                        b.x[i] = pairs[first + i].x;
                        b.y[i] = pairs[first + i].y;
                    }
                });
            else
                run("all", 0xffffffffull / o.stride + 1, [&](std::uint64_t first, batch& b) {
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                        b.x[i] = from_bits(static_cast<std::uint32_t>((first + i) * o.stride));
                });
            run("mixed", o.mixed * static_cast<std::uint64_t>(widest),
                [&](std::uint64_t first, batch& b) {
                    std::uint64_t state = first * 0x9e3779b97f4a7c15ull + mode;
                    for (std::size_t i = 0; i < b.x.size(); ++i)
                    {
                        const std::uint64_t r = vexal_tools::splitmix(state);
                        if (r & 1)
                        {
                            b.x[i] = fn.binary ? specials[(r >> 1) % specials.size()].x
                                               : special_floats[(r >> 1) % special_floats.size()];
                            b.y[i] = fn.binary ? specials[(r >> 1) % specials.size()].y : 0;
                        }
                        else
                        {
                            b.x[i] = from_bits(static_cast<std::uint32_t>(r >> 32));
                            b.y[i] =
                                from_bits(static_cast<std::uint32_t>(vexal_tools::splitmix(state)));
                        }
                    }
                });
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (std::size_t k = 0; k < forms.size(); ++k)
        {
            const counts& c = total[k].c;
            // The function's name and time on its first row.
            char time[16] = "";
            if (k == 0) std::snprintf(time, sizeof time, "%8.2f", seconds);
            std::printf("%-11s %-7s %12llu %10llu %10llu %15llu %s\n", k == 0 ? fn.name : "",
                        forms[k].name.c_str(), static_cast<unsigned long long>(c.calls),
                        static_cast<unsigned long long>(c.missing),
                        static_cast<unsigned long long>(c.forbidden),
                        static_cast<unsigned long long>(c.extra_underflow), time);
            for (const auto& e : total[k].examples) std::printf("    %s\n", e.c_str());
            clean = clean && c.clean();
        }
        std::fflush(stdout);
    }
    std::printf("not run on this processor:");
    for (const auto& s : not_run) std::printf(" %s", s.c_str());
    std::printf("%s\n", not_run.empty() ? " none" : "");
    std::printf("%s in %.0f s\n", clean ? "every form keeps the rule" : "VIOLATIONS",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return clean;
}

} // namespace vexal_flag_proof
