// Where the library's result or errno differs from the system C library's
// float function of the same name, by class: the function, the kind of
// input (NaN, an infinity, a zero, a subnormal, a negative integer, any
// other finite value) and what differs (NaN against a number, the sign of a
// zero, a value more than two floats away, the last place of a value,
// errno).  The README's table of
// differences lists every class; --check fails on a class it does not list.
// Beside the random pairs, the binary functions' classes that live in narrow
// places come from structured pairs: hypotf's near the overflow threshold,
// the next-value functions' subnormal and normal-boundary steps in every
// rounding and flush mode (a class found away from the default mode names
// it: "... under FE_UPWARD", "... under daz").
#ifndef VEXAL_ACCURACY_DIFFERENCES_HPP
#define VEXAL_ACCURACY_DIFFERENCES_HPP

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>

#include "bit_patterns.hpp"
#include "digest.hpp"
#include "errno_names.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "parallel.hpp"
#include "system_functions.hpp"

namespace vexal_accuracy {

inline bool is_signaling(float x)
{
    return std::isnan(x) && (vexal_tools::bits(x) & 0x00400000u) == 0;
}

// The kind of a unary function's argument; negative integers are told
// apart only for the gamma functions, whose poles they are.
inline const char* input_class(float x, bool gamma)
{
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "+inf" : "-inf";
    if (x == 0) return std::signbit(x) ? "-0" : "+0";
    if (!std::isnormal(x)) return "subnormal";
    if (gamma && x < 0 && std::nearbyint(x) == x) return "negative integer";
    return "finite";
}

// The kind of one argument of a binary function, coarser; signaling NaNs
// are told apart only for fmax and fmin, where they alone make a difference.
// Told from the bits, which read alike in every flush mode.
inline const char* pair_input_class(float x, bool signaling_apart)
{
    if (std::isnan(x)) return signaling_apart && is_signaling(x) ? "signaling NaN" : "NaN";
    if (std::isinf(x)) return "inf";
    if ((vexal_tools::bits(x) & 0x7fffffffu) == 0) return "zero";
    return "finite";
}

using difference_key = std::tuple<std::string, std::string, std::string>;

struct difference_count
{
    std::uint64_t count = 0;
    std::string example;
};

using difference_table = std::map<difference_key, difference_count>;

// The kinds of difference between two results of one function.
inline std::vector<std::string> differences(bool float_result, const vexal_tools::outcome& ours,
                                            const vexal_tools::outcome& system)
{
    std::vector<std::string> out;
    if (ours.bits != system.bits)
    {
        if (!float_result)
        {
            out.push_back("value");
        }
        else
        {
            const float a = vexal_tools::from_bits(static_cast<std::uint32_t>(ours.bits));
            const float b = vexal_tools::from_bits(static_cast<std::uint32_t>(system.bits));
            if (std::isnan(a) && std::isnan(b))
            {}
            else if (std::isnan(a))
                out.push_back("NaN where the system gives a number");
            else if (std::isnan(b))
                out.push_back("a number where the system gives NaN");
            else if (a == 0 && b == 0)
                out.push_back("zero of the other sign");
            else if (std::isfinite(a) && std::isfinite(b) && std::signbit(a) == std::signbit(b) &&
                     std::abs(std::int64_t(ours.bits) - std::int64_t(system.bits)) <= 2)
                out.push_back("last place");
            else
                out.push_back("value");
        }
    }
    if (ours.error != system.error)
        out.push_back(std::string("errno ") + vexal_tools::errno_name(ours.error) + " (system " +
                      vexal_tools::errno_name(system.error) + ")");
    return out;
}

struct difference_options
{
    std::uint64_t stride = 1;      // unary inputs
    std::uint64_t pairs = 1 << 24; // random binary inputs
    unsigned threads = 1;
    std::string only; // one export, or all when empty
};

inline std::vector<float> difference_specials()
{
    std::vector<float> v;
    for (const float x : {0.0f, 0x1p-149f, 0x1p-130f, 0x1p-126f, 0x1p-100f, 0.5f, 1.0f, 1.5f, 2.0f,
                          1e10f, 0x1p127f, 3.4028235e38f, INFINITY, NAN})
    {
        v.push_back(x);
        v.push_back(-x);
    }
    return v;
}

// A floating-point environment the structured pairs run in, and the tag
// its classes carry.
struct environment
{
    std::string tag;
    int rounding;
    vexal::math::detail::flush_to_zero::control_word flush;
};

// The default environment; for the next-value functions, whose smallest
// step and subnormal reports follow the modes, also each other rounding mode
// and each flush mode of the processor.
inline std::vector<environment> environments_for(std::string_view name)
{
    std::vector<environment> e = {{"", FE_TONEAREST, 0}};
    if (name != "nextafterf" && name != "nexttowardf") return e;
    e.push_back({" under FE_UPWARD", FE_UPWARD, 0});
    e.push_back({" under FE_DOWNWARD", FE_DOWNWARD, 0});
    e.push_back({" under FE_TOWARDZERO", FE_TOWARDZERO, 0});
    for (const auto& m : vexal::math::detail::flush_to_zero::modes)
        e.push_back({std::string(" under ") + m.name, FE_TONEAREST, m.bits});
    return e;
}

// The structured pairs, every stride-th: hypotf's larger magnitudes x from
// FLT_MAX / sqrt(2) up, each with the 33 floats y around sqrt(T^2 - x^2),
// T = 2^128 - 2^103 the threshold between rounding to FLT_MAX and to
// infinity, where the float formula's last-place error meets it; every
// subnormal x (and the range's ends, whatever the stride), of both signs, toward both
// infinities and both zeros, for the next-value functions.
inline std::vector<std::pair<float, float>> structured_pairs(std::string_view name,
                                                             std::uint64_t stride)
{
    std::vector<std::pair<float, float>> p;
    if (name == "hypotf")
    {
        constexpr std::uint32_t root_half_max_bits = 0x7f3504f3u, max_bits = 0x7f7fffffu;
        constexpr int around = 16;
        const long double threshold = 0x1p128L - 0x1p103L;
        for (std::uint64_t b = root_half_max_bits; b <= max_bits; b += stride)
        {
            const long double x = vexal_tools::from_bits(static_cast<std::uint32_t>(b));
            const float centre = static_cast<float>(std::sqrt(threshold * threshold - x * x));
            for (int k = -around; k <= around; ++k)
                p.push_back({static_cast<float>(x),
                             vexal_tools::from_bits(vexal_tools::bits(centre) + k)});
        }
    }
    if (name == "nextafterf" || name == "nexttowardf")
    {
        // The ends of the subnormal range whatever the stride: the smallest
        // subnormal, the largest, the smallest normal and the next.
        std::vector<std::uint32_t> xs;
        for (const std::uint32_t end : {0x00000001u, 0x007fffffu, 0x00800000u, 0x00800001u})
            if (end % stride != 0) xs.push_back(end);
        for (std::uint64_t b = 0; b <= 0x00800001u; b += stride)
            xs.push_back(static_cast<std::uint32_t>(b));
        for (const std::uint32_t b : xs)
            for (const std::uint32_t sign : {0u, 0x80000000u})
                for (const float y : {INFINITY, -INFINITY, 0.0f, -0.0f})
                    p.push_back({vexal_tools::from_bits(b | sign), y});
    }
    return p;
}

// Adds part's counts to total's, keeping total's example where it has one.
inline void merge_differences(difference_table& total, const difference_table& part)
{
    for (const auto& [k, v] : part)
    {
        auto& t = total[k];
        if (t.count == 0) t.example = v.example;
        t.count += v.count;
    }
}

// Counts the classes of one call's differences into local.
inline void count_differences(const vexal_tools::export_entry& f, void* ours, void* sys, float x,
                              float y, long double yl, const std::string& tag,
                              difference_table& local)
{
    const bool binary = vexal_tools::is_binary(f.kind);
    const std::string_view name = f.name;
    const bool gamma = name == "lgammaf" || name == "tgammaf";
    const bool max_min = name == "fmaxf" || name == "fminf";
    const auto a = vexal_tools::call(f.kind, ours, x, y, yl);
    const auto s = vexal_tools::call(f.kind, sys, x, y, yl);
    if (a == s) return;
    const std::string inputs = binary ? std::string(pair_input_class(x, max_min)) + ", " +
                                            pair_input_class(y, max_min)
                                      : input_class(x, gamma);
    for (const auto& what : differences(vexal_tools::returns_float(f.kind), a, s))
    {
        auto& c = local[{f.name, inputs, what + tag}];
        if (c.count++ == 0)
        {
            char buf[96];
            if (binary)
                std::snprintf(buf, sizeof buf, "%a, %a", static_cast<double>(x),
                              static_cast<double>(y));
            else
                std::snprintf(buf, sizeof buf, "%a", static_cast<double>(x));
            c.example = buf;
        }
    }
}

// The structured pairs of a binary function in each of its environments.
inline difference_table find_structured_differences(const vexal_tools::export_entry& f, void* ours,
                                                    void* sys, const difference_options& o)
{
    namespace ftz = vexal::math::detail::flush_to_zero;
    difference_table total;
    const auto pairs = structured_pairs(f.name, o.stride);
    for (const environment& env : environments_for(f.name))
        merge_differences(total, vexal_tools::reduce_blocks<difference_table>(
                                     pairs.size(), o.threads, nullptr,
                                     [&](std::uint64_t first, std::uint64_t last,
                                         difference_table& local) {
                                         const auto saved = ftz::read_control();
                                         std::fesetround(env.rounding);
                                         ftz::write_control(ftz::read_control() | env.flush);
                                         for (std::uint64_t i = first; i < last; ++i)
                                             count_differences(f, ours, sys, pairs[i].first,
                                                               pairs[i].second, pairs[i].second,
                                                               env.tag, local);
                                         ftz::write_control(saved);
                                         std::fesetround(FE_TONEAREST);
                                     },
                                     merge_differences));
    return total;
}

inline difference_table find_differences(const difference_options& o)
{
    difference_table total;
    const auto specials = difference_specials();
    for (const auto& f : vexal_tools::exports())
    {
        // The classification functions are macros in C: the C library has
        // no function of theirs to compare with.
        if (f.kind == vexal_tools::signature::b_f || f.kind == vexal_tools::signature::i_f)
            continue;
        if (!o.only.empty() && o.only != f.name) continue;
        void* sys = vexal_tools::system_address(f.name);
        void* ours = vexal_tools::linked_address(f.name);
        const bool binary = vexal_tools::is_binary(f.kind);
        const std::uint64_t special_pairs = binary ? specials.size() * specials.size() : 0;
        const std::uint64_t n =
            binary ? special_pairs + o.pairs : (0x100000000ull + o.stride - 1) / o.stride;
        const auto found = vexal_tools::reduce_blocks<difference_table>(
            n, o.threads, nullptr,
            [&](std::uint64_t first, std::uint64_t last, difference_table& local) {
                for (std::uint64_t i = first; i < last; ++i)
                {
                    float x, y = 0;
                    long double yl = 0;
                    if (!binary)
                    {
                        x = vexal_tools::from_bits(static_cast<std::uint32_t>(i * o.stride));
                    }
                    else if (i < special_pairs)
                    {
                        x = specials[i / specials.size()];
                        y = specials[i % specials.size()];
                        yl = y;
                    }
                    else
                    {
                        std::tie(x, y) = pair_from(0xd1ffull, i);
                        yl = direction_for(i, x, y);
                    }
                    count_differences(f, ours, sys, x, y, yl, "", local);
                }
            },
            merge_differences);
        merge_differences(total, found);
        if (binary) merge_differences(total, find_structured_differences(f, ours, sys, o));
    }
    return total;
}

inline void print_differences(const difference_table& t)
{
    std::printf("| function | inputs | difference | count | example |\n|---|---|---|--:|---|\n");
    for (const auto& [k, v] : t)
        std::printf("| %s | %s | %s | %llu | %s |\n", std::get<0>(k).c_str(),
                    std::get<1>(k).c_str(), std::get<2>(k).c_str(),
                    static_cast<unsigned long long>(v.count), v.example.c_str());
}

// Every class found must be covered by a row of the table in `path` that
// follows the marker <!-- differences -->: its first cell lists function
// names separated by spaces, its second the kind of input (alternatives
// separated by " / ", "any" for every kind; a binary function's two kinds
// separated by ", "), its third what differs, for a class found away from
// the default mode followed by " under " and the modes it covers, separated
// by " / " ("default" among them for the class in the default mode).
struct listed_difference
{
    std::vector<std::string> functions;
    std::vector<std::vector<std::string>> inputs; // per argument, the alternatives
    std::string what;
};

inline std::vector<std::string> split(const std::string& text, const std::string& by)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
        if (at > start) parts.push_back(text.substr(start, at - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// What differs without its mode, and the mode ("" for the default).
inline std::pair<std::string, std::string> what_and_mode(const std::string& what)
{
    const std::string under = " under ";
    const auto at = what.find(under);
    if (at == std::string::npos) return {what, ""};
    return {what.substr(0, at), what.substr(at + under.size())};
}

inline bool covers(const listed_difference& row, const difference_key& k)
{
    const auto& [function, inputs, what] = k;
    const auto [found_what, found_mode] = what_and_mode(what);
    const auto [listed_what, listed_modes] = what_and_mode(row.what);
    if (found_what != listed_what) return false;
    const auto modes = split(listed_modes, " / ");
    const std::string mode = found_mode.empty() ? "default" : found_mode;
    if (modes.empty() ? !found_mode.empty()
                      : std::find(modes.begin(), modes.end(), mode) == modes.end())
        return false;
    if (std::find(row.functions.begin(), row.functions.end(), function) == row.functions.end())
        return false;
    const auto kinds = split(inputs, ", ");
    if (kinds.size() != row.inputs.size()) return false;
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        const auto& alternatives = row.inputs[i];
        if (std::find(alternatives.begin(), alternatives.end(), "any") == alternatives.end() &&
            std::find(alternatives.begin(), alternatives.end(), kinds[i]) == alternatives.end())
            return false;
    }
    return true;
}

inline int check_differences(const difference_table& t, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "vexal-accuracy: cannot read %s\n", path.c_str());
        return 2;
    }
    std::vector<listed_difference> listed;
    bool in_table = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("<!-- differences -->") != std::string::npos) in_table = true;
        if (!in_table || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::size_t start = 1;
        for (std::size_t bar; (bar = line.find(" |", start)) != std::string::npos; start = bar + 2)
        {
            std::string cell = line.substr(start, bar - start);
            while (!cell.empty() && cell.front() == ' ') cell.erase(cell.begin());
            // Cells may be set in code style.
            std::erase(cell, '`');
            cells.push_back(cell);
        }
        if (cells.size() < 3) continue;
        listed_difference row{split(cells[0], " "), {}, cells[2]};
        for (const auto& argument : split(cells[1], ", "))
            row.inputs.push_back(split(argument, " / "));
        listed.push_back(row);
    }
    int missing = 0;
    for (const auto& [k, v] : t)
    {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const difference_key& key = k;
        if (std::any_of(listed.begin(), listed.end(),
                        [&](const listed_difference& row) { return covers(row, key); }))
            continue;
        std::fprintf(stderr, "not in %s: | %s | %s | %s | (%llu, e.g. %s)\n", path.c_str(),
                     std::get<0>(k).c_str(), std::get<1>(k).c_str(), std::get<2>(k).c_str(),
                     static_cast<unsigned long long>(v.count), v.example.c_str());
        ++missing;
    }
    return missing == 0 ? 0 : 1;
}

} // namespace vexal_accuracy

#endif
