// vexal-eval: evaluates an exported function on arguments given in decimal,
// hex-float or raw bits, and prints the result with its bits and errno.
// Without arguments it prints a table of every function on telling inputs.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vexal/math_c99f.h>

#include "exports.hpp"
#include "linked_exports.hpp"

namespace {

using vexal_tools::signature;

// Telling inputs per export, for the table printed without arguments.
struct samples
{
    const char* name;
    std::vector<std::vector<const char*>> arguments;
};

const std::vector<samples>& table_samples()
{
    // clang-format off
    static const std::vector<samples> table = {
        {"acoshf", {{"1"}, {"1.5"}, {"0.5"}, {"inf"}}},
        {"asinhf", {{"-0"}, {"1e-5"}, {"1"}, {"-inf"}, {"1e-40"}}},
        {"atanhf", {{"0.5"}, {"1"}, {"-1"}, {"2"}, {"nan"}}},
        {"cbrtf", {{"8"}, {"-27"}, {"2"}, {"nan"}}},
        {"copysignf", {{"1", "-0"}, {"-2", "0"}, {"nan", "-1"}}},
        {"erff", {{"0.5"}, {"-1"}, {"5.8"}, {"1e-45"}, {"nan"}}},
        {"erfcf", {{"0.5"}, {"-1"}, {"9.5"}, {"20"}, {"28"}, {"-inf"}}},
        {"expm1f", {{"0.5"}, {"1e-40"}, {"88.72"}, {"89"}, {"-inf"}}},
        {"fmaxf", {{"nan", "3"}, {"0", "-0"}, {"-0", "0"}, {"-inf", "1"}}},
        {"fminf", {{"nan", "3"}, {"0", "-0"}, {"-0", "0"}, {"-inf", "1"}}},
        {"hypotf", {{"3", "4"}, {"inf", "nan"}, {"nan", "1"}, {"3.4028235e38", "3.4028235e38"}}},
        {"lgammaf", {{"1"}, {"0.5"}, {"-0.5"}, {"-2"}, {"0"}, {"100"}, {"inf"}}},
        {"llroundf", {{"-2.5"}, {"0x1p63"}, {"-0x1p63"}, {"nan"}}},
        {"log1pf", {{"-1"}, {"-1.5"}, {"1e-7"}, {"inf"}}},
        {"lroundf", {{"2.5"}, {"0x1p63"}, {"inf"}}},
        {"nextafterf", {{"1", "2"}, {"0", "1"}, {"0x1p-126", "0"}, {"3.4028235e38", "inf"}, {"1", "nan"}, {"nan", "1"}}},
        {"nexttowardf", {{"1", "1.0000000000001"}, {"-0", "1"}, {"3.4028235e38", "1e60"}}},
        {"roundf", {{"0.5"}, {"-2.5"}, {"0.49999997"}, {"nan"}}},
        {"tgammaf", {{"5"}, {"0.5"}, {"-0.5"}, {"35"}, {"36"}, {"-35.5"}, {"-40.5"}, {"0"}}},
        {"truncf", {{"2.9"}, {"-0.7"}, {"inf"}}},
        {"tr1::signbit", {{"-0"}, {"0"}, {"-nan"}}},
        {"tr1::fpclassify", {{"0"}, {"1"}, {"1e-40"}, {"inf"}, {"nan"}}},
        {"tr1::isfinite", {{"1"}, {"inf"}, {"nan"}}},
        {"tr1::isinf", {{"-inf"}, {"1"}, {"nan"}}},
        {"tr1::isnan", {{"nan"}, {"inf"}}},
        {"tr1::isnormal", {{"0x1p-126"}, {"bits:0x007fffff"}, {"0"}}},
    };
    // clang-format on
    return table;
}

std::uint32_t float_bits(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// "bits:0x3f800000" is a raw bit pattern; anything else is read by strtof /
// strtold (decimal, hex-float, inf, nan).  Only a fully consumed text is a
// number.
std::optional<float> parse_float(std::string_view text)
{
    const std::string s(text);
    char* end = nullptr;
    if (s.rfind("bits:", 0) == 0)
    {
        errno = 0;
        const unsigned long long b = std::strtoull(s.c_str() + 5, &end, 16);
        if (end == s.c_str() + 5 || *end != '\0' || errno != 0 || b > 0xffffffffull)
            return std::nullopt;
        const auto b32 = static_cast<std::uint32_t>(b);
        float x;
        std::memcpy(&x, &b32, sizeof x);
        return x;
    }
    const float x = std::strtof(s.c_str(), &end);
    if (s.empty() || *end != '\0') return std::nullopt;
    return x;
}

std::optional<long double> parse_long_double(std::string_view text)
{
    const std::string s(text);
    if (s.rfind("bits:", 0) == 0)
    {
        if (const auto f = parse_float(text)) return static_cast<long double>(*f);
        return std::nullopt;
    }
    char* end = nullptr;
    const long double x = std::strtold(s.c_str(), &end);
    if (s.empty() || *end != '\0') return std::nullopt;
    return x;
}

const char* errno_name(int e)
{
    switch (e)
    {
    case 0: return "none";
    case EDOM: return "EDOM";
    case ERANGE: return "ERANGE";
    default: return "other";
    }
}

std::string show_float(float r)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.9g (%a, bits 0x%08x)", static_cast<double>(r),
                  static_cast<double>(r), float_bits(r));
    return buf;
}

std::string show_result(signature kind, std::uint64_t bits)
{
    char buf[64];
    switch (kind)
    {
    case signature::l_f:
    case signature::ll_f:
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(bits));
        return buf;
    case signature::b_f: return bits != 0 ? "true" : "false";
    case signature::i_f: {
        const int c = static_cast<int>(bits);
        const char* n = c == FP_NAN         ? "FP_NAN"
                        : c == FP_INFINITE  ? "FP_INFINITE"
                        : c == FP_ZERO      ? "FP_ZERO"
                        : c == FP_SUBNORMAL ? "FP_SUBNORMAL"
                        : c == FP_NORMAL    ? "FP_NORMAL"
                                            : "?";
        std::snprintf(buf, sizeof buf, "%d (%s)", c, n);
        return buf;
    }
    default: {
        float r;
        const auto b32 = static_cast<std::uint32_t>(bits);
        std::memcpy(&r, &b32, sizeof r);
        return show_float(r);
    }
    }
}

// Evaluates one call; returns false with a message when the arguments do
// not fit the function.
bool evaluate(const vexal_tools::export_entry& f, const std::vector<std::string_view>& args,
              std::string& result, std::string& error)
{
    const std::size_t want = vexal_tools::is_binary(f.kind) ? 2 : 1;
    if (args.size() != want)
    {
        error = std::string(f.name) + " takes " + std::to_string(want) + " argument" +
                (want == 1 ? "" : "s") + ", got " + std::to_string(args.size());
        return false;
    }
    const auto x = parse_float(args[0]);
    if (!x)
    {
        error = "cannot read '" + std::string(args[0]) + "' as a float";
        return false;
    }
    float y = 0;
    long double yl = 0;
    if (f.kind == signature::f_ff)
    {
        const auto v = parse_float(args[1]);
        if (!v)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a float";
            return false;
        }
        y = *v;
    }
    else if (f.kind == signature::f_fld)
    {
        const auto v = parse_long_double(args[1]);
        if (!v)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a long double";
            return false;
        }
        yl = *v;
    }
    const auto o = vexal_tools::call(f.kind, vexal_tools::linked_address(f.name), *x, y, yl);
    result = show_result(f.kind, o.bits) + "  errno " + errno_name(o.error);
    return true;
}

// Accepts "erff", "vexal_erff", and the classification functions with or
// without "tr1::".
const vexal_tools::export_entry* find(std::string_view name)
{
    if (name.rfind("vexal_", 0) == 0) name.remove_prefix(6);
    if (const auto* e = vexal_tools::find_export(name)) return e;
    return vexal_tools::find_export("tr1::" + std::string(name));
}

void usage(std::FILE* out)
{
    std::fprintf(out, "usage: vexal-eval                 print a table of every function\n"
                      "       vexal-eval FUNCTION ARG... evaluate one call\n"
                      "ARG is decimal (0.5), hex-float (0x1p-3), inf, nan, or raw float bits "
                      "(bits:0x3f800000).\nfunctions:");
    for (const auto& e : vexal_tools::exports()) std::fprintf(out, " %s", e.name);
    std::fprintf(out, "\n");
}

int print_table()
{
    std::printf("%-16s %-28s %s\n", "function", "arguments", "result");
    for (const auto& s : table_samples())
    {
        const auto* f = vexal_tools::find_export(s.name);
        for (const auto& sample : s.arguments)
        {
            std::vector<std::string_view> args(sample.begin(), sample.end());
            std::string shown, result, error;
            for (const auto a : args)
                shown += std::string(shown.empty() ? "" : ", ") + std::string(a);
            if (!evaluate(*f, args, result, error)) result = "error: " + error;
            std::printf("%-16s %-28s %s\n", f->name, shown.c_str(), result.c_str());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) return print_table();
    const std::string_view name = argv[1];
    if (name == "-h" || name == "--help")
    {
        usage(stdout);
        return 0;
    }
    const vexal_tools::export_entry* f = find(name);
    if (f == nullptr)
    {
        std::fprintf(stderr, "vexal-eval: unknown function '%s'\n", argv[1]);
        usage(stderr);
        return 2;
    }
    std::vector<std::string_view> args(argv + 2, argv + argc);
    std::string result, error;
    if (!evaluate(*f, args, result, error))
    {
        std::fprintf(stderr, "vexal-eval: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", result.c_str());
    return 0;
}
