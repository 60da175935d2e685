// vexal-manipulation-proof: compares the rounding, sign, fmax/fmin,
// next-value and hypot exports with the reference forms (reference.hpp), or
// with the same exports of another build of the library loaded with dlopen
// (--baseline, e.g. one built from an earlier commit), without flushing and
// under each flush mode the processor offers (x86-64: flush-to-zero,
// denormals-are-zero, both; AArch64: flush-to-zero):
//   unary       roundf truncf lroundf llroundf on every float (or every
//               stride-th one)
//   specials    the binary ones on every special value crossed with a value
//               of every exponent and sign, both orders
//   neighbours  the binary ones on every float (or every stride-th) against
//               itself and its two neighbouring patterns, both orders; for
//               nexttowardf also the long double directions halfway to them
//   random      the binary ones on random pairs (half of them close)
//   encodings   nexttowardf on every special value and a value of every
//               exponent, crossed with long double directions by their x87
//               encoding (zeros, pseudo-subnormals, unnormals,
//               pseudo-infinities, NaNs with the payload in the low bits,
//               ...) and with x itself with one significand bit or the
//               exponent changed; where long double is not x87's, the same
//               bytes are merely other directions
// Where an export chooses its code while the library loads, the forms it
// chooses between that live in the headers are checked beside it the same
// way, so that every form is proven whichever this processor takes.
// Result bits and errno must agree; every NaN counts as one NaN (payload
// differences are counted apart).  Exits with 1 when anything differs.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>
#include <vexal/math_c99f.h>

#include "bit_patterns.hpp"
#include "command_line.hpp"
#include "exports.hpp"
#include "parallel.hpp"
#include "proof_inputs.hpp"
#include "reference.hpp"
#include "x86_features.hpp"

namespace {

namespace ref = manipulation_reference;
namespace ftz = vexal::math::detail::flush_to_zero;

using vexal_tools::all_modes;
using vexal_tools::every_exponent;
using vexal_tools::mode;
using vexal_tools::mode_scope;
using vexal_tools::special_values;
using vexal_tools::splitmix;

using vexal_tools::bits;
using vexal_tools::from_bits;
using vexal_tools::signature;

struct function
{
    const vexal_tools::export_entry* entry;
    // The export, or one of the forms it chooses between.
    void* exported;
    void* reference;
    const char* form; // nullptr for the export itself
};

// clang-format off
std::vector<function> functions()
{
    using vexal::math::policies::c_policy;
    namespace detail = vexal::math::detail;
    const auto e = [](const char* name) { return vexal_tools::find_export(name); };
    std::vector<function> table = {
        {e("roundf"), reinterpret_cast<void*>(vexal_roundf), reinterpret_cast<void*>(+[](float x) { return ref::roundf(x); }), nullptr},
        {e("truncf"), reinterpret_cast<void*>(vexal_truncf), reinterpret_cast<void*>(+[](float x) { return ref::truncf(x); }), nullptr},
        {e("truncf"), reinterpret_cast<void*>(+[](float x) { return c_policies::trunc(x); }), reinterpret_cast<void*>(+[](float x) { return ref::truncf(x); }), "bits"},
        {e("lroundf"), reinterpret_cast<void*>(vexal_lroundf), reinterpret_cast<void*>(+[](float x) { return ref::lroundf(x); }), nullptr},
        {e("llroundf"), reinterpret_cast<void*>(vexal_llroundf), reinterpret_cast<void*>(+[](float x) { return ref::llroundf(x); }), nullptr},
        {e("copysignf"), reinterpret_cast<void*>(vexal_copysignf), reinterpret_cast<void*>(+[](float x, float y) { return ref::copysignf(x, y); }), nullptr},
        {e("copysignf"), reinterpret_cast<void*>(+[](float x, float y) { return vexal::math::copysign(x, y); }), reinterpret_cast<void*>(+[](float x, float y) { return ref::copysignf(x, y); }), "bits"},
        {e("fmaxf"), reinterpret_cast<void*>(vexal_fmaxf), reinterpret_cast<void*>(+[](float x, float y) { return ref::fmaxf(x, y); }), nullptr},
        {e("fminf"), reinterpret_cast<void*>(vexal_fminf), reinterpret_cast<void*>(+[](float x, float y) { return ref::fminf(x, y); }), nullptr},
        {e("nextafterf"), reinterpret_cast<void*>(vexal_nextafterf), reinterpret_cast<void*>(+[](float x, float y) { return ref::nextafterf(x, y); }), nullptr},
        {e("nexttowardf"), reinterpret_cast<void*>(vexal_nexttowardf), reinterpret_cast<void*>(+[](float x, long double y) { return ref::nexttowardf(x, y); }), nullptr},
        {e("hypotf"), reinterpret_cast<void*>(vexal_hypotf), reinterpret_cast<void*>(+[](float x, float y) { return ref::hypotf(x, y); }), nullptr},
        {e("hypotf"), reinterpret_cast<void*>(+[](float x, float y) { return detail::hypot_imp(x, y, c_policy(), detail::order_by_max_and_min()); }), reinterpret_cast<void*>(+[](float x, float y) { return ref::hypotf(x, y); }), "max-min"},
    };
#if defined(VEXAL_MATH_X86_IFUNC)
    if (vexal_x86::has_avx512(bit_AVX512DQ))
        table.push_back({e("hypotf"), reinterpret_cast<void*>(+[](float x, float y) { return detail::hypot_imp(x, y, c_policy(), detail::order_by_vrangess()); }), reinterpret_cast<void*>(+[](float x, float y) { return ref::hypotf(x, y); }), "vrangess"});
#endif
    return table;
}
// clang-format on

// Whether an outcome is a NaN: every NaN counts as one NaN.
bool is_nan(signature kind, const vexal_tools::outcome& o)
{
    return vexal_tools::returns_float(kind) &&
           std::isnan(from_bits(static_cast<std::uint32_t>(o.bits)));
}

struct tally
{
    std::uint64_t checks = 0, results = 0, errnos = 0, payloads = 0;
    std::vector<std::string> examples;
    void add(const tally& t)
    {
        checks += t.checks;
        results += t.results;
        errnos += t.errnos;
        payloads += t.payloads;
        for (const auto& e : t.examples)
            if (examples.size() < 8) examples.push_back(e);
    }
};

void check(const function& f, void* want_fn, float x, long double y, tally& t)
{
    const signature kind = f.entry->kind;
    const auto got = vexal_tools::call(kind, f.exported, x, static_cast<float>(y), y);
    const auto want = vexal_tools::call(kind, want_fn, x, static_cast<float>(y), y);
    ++t.checks;
    const bool both_nan = is_nan(kind, got) && is_nan(kind, want);
    const bool result_differs = got.bits != want.bits && !both_nan;
    if (both_nan && got.bits != want.bits) ++t.payloads;
    if (result_differs) ++t.results;
    if (got.error != want.error) ++t.errnos;
    if ((result_differs || got.error != want.error) && t.examples.size() < 8)
    {
        char line[160];
        std::snprintf(line, sizeof line, "x %08x y %La: got %llx errno %d, want %llx errno %d",
                      bits(x), y, static_cast<unsigned long long>(got.bits), got.error,
                      static_cast<unsigned long long>(want.bits), want.error);
        t.examples.emplace_back(line);
    }
}

long double from_x87_bits(std::uint64_t significand, std::uint16_t sign_exponent)
{
    long double v = 0;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &sign_exponent, 2);
    return v;
}

// Directions by their x87 encoding, both signs of each.
std::vector<long double> extended_encodings()
{
    struct encoding
    {
        std::uint64_t significand;
        std::uint16_t exponent;
    };
    const encoding list[] = {
        {0, 0},                          // zero
        {1, 0},                          // smallest subnormal
        {0x7fffffffffffffffull, 0},      // largest subnormal
        {0x8000000000000000ull, 0},      // pseudo-subnormal
        {0xffffffffffffffffull, 0},      // pseudo-subnormal
        {0x8000000000000000ull, 1},      // smallest normal
        {0, 1},                          // unnormal, zero significand
        {0x4000000000000000ull, 0x3fff}, // unnormal near 0.5
        {0x7fffffffffffffffull, 0x407f}, // unnormal near 2^128
        {0x8000000000000000ull, 0x3fff}, // 1
        {0x8000000000000000ull, 0x407f}, // 2^128
        {0xffffffffffffffffull, 0x7ffe}, // largest finite
        {0x8000000000000000ull, 0x7fff}, // infinity
        {0, 0x7fff},                     // pseudo-infinity
        {0x4000000000000000ull, 0x7fff}, // pseudo-NaN
        {0xc000000000000000ull, 0x7fff}, // quiet NaN
        {0x8000000000000001ull, 0x7fff}, // NaN, payload in bit 0
        {0x8000000000010000ull, 0x7fff}, // NaN, payload in bit 16
    };
    std::vector<long double> v;
    for (const encoding& e : list)
        for (const std::uint16_t sign : {0, 0x8000})
            v.push_back(
                from_x87_bits(e.significand, static_cast<std::uint16_t>(e.exponent | sign)));
    return v;
}

// x widened, then one significand bit flipped or the exponent moved by one.
std::vector<long double> extended_near(float x)
{
    const long double w = x;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, &w, 8);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&w) + 8, 2);
    std::vector<long double> v;
    for (int bit = 0; bit < 64; ++bit)
        v.push_back(from_x87_bits(significand ^ (std::uint64_t(1) << bit), sign_exponent));
    v.push_back(from_x87_bits(significand, static_cast<std::uint16_t>(sign_exponent + 1)));
    v.push_back(from_x87_bits(significand, static_cast<std::uint16_t>(sign_exponent - 1)));
    v.push_back(from_x87_bits(significand, static_cast<std::uint16_t>(sign_exponent ^ 0x8000)));
    return v;
}

struct options
{
    std::uint64_t stride = 1;
    std::uint64_t random = 1000000000;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> parts, only, modes;
    const char* baseline = nullptr;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: vexal-manipulation-proof [--stride N] [--random N] [--threads N]\n"
                         "         [--baseline LIBRARY.so]\n"
                         "         [--part unary|specials|neighbours|random|encodings]...\n"
                         "         [--mode default|ftz|daz|ftz+daz|fz]... [function ...]\n");
    std::exit(2);
}

bool wanted(const std::vector<std::string>& list, const std::string& name)
{
    return list.empty() || std::find(list.begin(), list.end(), name) != list.end();
}

// Runs body(first, last, tally) over [0, n) in blocks on the worker threads,
// each block under the mode.
template <class Body>
tally run_blocks(std::uint64_t n, unsigned threads, ftz::control_word mode_bits, Body body)
{
    return vexal_tools::reduce_blocks<tally>(
        n, threads, nullptr,
        [&](std::uint64_t first, std::uint64_t last, tally& t) {
            const mode_scope scope(mode_bits);
            body(first, last, t);
        },
        [](tally& total, const tally& t) { total.add(t); });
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
        else if (args.takes("--baseline"))
            o.baseline = args.text();
        else if (args.takes("--part"))
            o.parts.emplace_back(args.text());
        else if (args.takes("--mode"))
            o.modes.emplace_back(args.text());
        else if (args.plain())
            o.only.push_back(args.word());
        else
            usage();
    }
    auto table = functions();
    for (const auto& name : o.only)
        if (std::none_of(table.begin(), table.end(),
                         [&](const function& f) { return name == f.entry->name; }))
            usage();
    if (o.baseline != nullptr)
    {
        void* lib = dlopen(o.baseline, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr)
        {
            std::fprintf(stderr, "vexal-manipulation-proof: %s\n", dlerror());
            return 2;
        }
        for (auto& f : table)
        {
            // A form is compared with the earlier build's export.
            const char* symbol = f.entry->symbol;
            f.reference = dlsym(lib, symbol);
            if (f.reference == nullptr || f.reference == f.exported)
            {
                std::fprintf(stderr, "vexal-manipulation-proof: no separate %s in %s\n", symbol,
                             o.baseline);
                return 2;
            }
        }
    }

    const auto specials = special_values();
    const auto exponents = every_exponent();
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
    std::vector<float> encoding_xs = specials;
    encoding_xs.insert(encoding_xs.end(), exponents.begin(), exponents.end());
    const auto encodings = extended_encodings();
    const std::uint64_t sweep = (0xffffffffull) / o.stride + 1;

    bool agree = true;
    const auto started = std::chrono::steady_clock::now();
    for (const mode& m : all_modes)
    {
        if (!wanted(o.modes, m.name)) continue;
        for (const function& f : table)
        {
            if (!wanted(o.only, f.entry->name)) continue;
            const std::string label =
                f.form != nullptr ? std::string(f.entry->name) + "[" + f.form + "]" : f.entry->name;
            const auto report = [&](const char* part, const tally& t) {
                std::printf("%-20s %-10s %-8s %12llu checks  %llu results  %llu errno  (%llu NaN "
                            "payloads)\n",
                            label.c_str(), part, m.name, static_cast<unsigned long long>(t.checks),
                            static_cast<unsigned long long>(t.results),
                            static_cast<unsigned long long>(t.errnos),
                            static_cast<unsigned long long>(t.payloads));
                for (const auto& e : t.examples) std::printf("    %s\n", e.c_str());
                std::fflush(stdout);
                if (t.results != 0 || t.errnos != 0) agree = false;
            };
            const bool ld = f.entry->kind == signature::f_fld;
            if (!vexal_tools::is_binary(f.entry->kind))
            {
                if (!wanted(o.parts, "unary")) continue;
                report("unary",
                       run_blocks(sweep, o.threads, m.bits, [&](auto first, auto last, tally& t) {
                           for (std::uint64_t i = first; i < last; ++i)
                               check(f, f.reference,
                                     from_bits(static_cast<std::uint32_t>(i * o.stride)), 0, t);
                       }));
                continue;
            }
            if (wanted(o.parts, "specials"))
                report("specials", run_blocks(special_pairs.size(), o.threads, m.bits,
                                              [&](auto first, auto last, tally& t) {
                                                  for (std::uint64_t i = first; i < last; ++i)
                                                      check(f, f.reference, special_pairs[i].first,
                                                            special_pairs[i].second, t);
                                              }));
            if (wanted(o.parts, "neighbours"))
                report("neighbours",
                       run_blocks(sweep, o.threads, m.bits, [&](auto first, auto last, tally& t) {
                           for (std::uint64_t i = first; i < last; ++i)
                           {
                               const auto b = static_cast<std::uint32_t>(i * o.stride);
                               const float x = from_bits(b), up = from_bits(b + 1),
                                           down = from_bits(b - 1);
                               check(f, f.reference, x, x, t);
                               check(f, f.reference, x, up, t);
                               check(f, f.reference, x, down, t);
                               // With every pattern swept these two pairs are the
                               // neighbours' own (x, down) and (x, up).
                               if (o.stride != 1)
                               {
                                   check(f, f.reference, up, x, t);
                                   check(f, f.reference, down, x, t);
                               }
                               if (ld)
                               {
                                   const long double lx = x;
                                   check(f, f.reference, x, (lx + static_cast<long double>(up)) / 2,
                                         t);
                                   check(f, f.reference, x,
                                         (lx + static_cast<long double>(down)) / 2, t);
                               }
                           }
                       }));
            if (ld && wanted(o.parts, "encodings"))
                report("encodings", run_blocks(encoding_xs.size(), o.threads, m.bits,
                                               [&](auto first, auto last, tally& t) {
                                                   for (std::uint64_t i = first; i < last; ++i)
                                                   {
                                                       const float x = encoding_xs[i];
                                                       for (const long double y : encodings)
                                                           check(f, f.reference, x, y, t);
                                                       for (const long double y : extended_near(x))
                                                           check(f, f.reference, x, y, t);
                                                   }
                                               }));
            if (wanted(o.parts, "random"))
                report(
                    "random",
                    run_blocks(o.random, o.threads, m.bits, [&](auto first, auto last, tally& t) {
                        std::uint64_t state = first * 0x2545f4914f6cdd1dull + 12345;
                        for (std::uint64_t i = first; i < last; ++i)
                        {
                            const std::uint64_t r = splitmix(state);
                            const auto bx = static_cast<std::uint32_t>(r);
                            // Half the pairs are close: y keeps x's sign and top exponent bits.
                            const auto by =
                                (r >> 63) ? static_cast<std::uint32_t>(r >> 32)
                                          : (bx & 0xfc000000u) |
                                                (static_cast<std::uint32_t>(r >> 32) & 0x03ffffffu);
                            const float x = from_bits(bx), y = from_bits(by);
                            if (ld && (i & 1))
                                check(f, f.reference, x,
                                      static_cast<long double>(y) * (1 + 0x1p-40L), t);
                            else
                                check(f, f.reference, x, y, t);
                        }
                    }));
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s against %s in %.0f s\n", agree ? "all agree" : "MISMATCHES",
                o.baseline != nullptr ? o.baseline : "the reference forms", seconds);
    return agree ? 0 : 1;
}
