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

namespace {

enum class shape
{
    float_of_float,
    float_of_two_floats,
    float_of_float_and_long_double,
    long_of_float,
    long_long_of_float,
    bool_of_float,
    int_of_float,
};

struct function_entry
{
    const char* name;
    shape kind;
    void* fn;
    std::vector<std::vector<const char*>> samples;
};

template <class F> void* erase(F* f) { return reinterpret_cast<void*>(f); }

bool tr1_signbit(float x) { return vexal::math::tr1::signbit(x); }
int tr1_fpclassify(float x) { return vexal::math::tr1::fpclassify(x); }
bool tr1_isfinite(float x) { return vexal::math::tr1::isfinite(x); }
bool tr1_isinf(float x) { return vexal::math::tr1::isinf(x); }
bool tr1_isnan(float x) { return vexal::math::tr1::isnan(x); }
bool tr1_isnormal(float x) { return vexal::math::tr1::isnormal(x); }

const std::vector<function_entry>& functions()
{
    using enum shape;
    // clang-format off
    static const std::vector<function_entry> table = {
        {"acoshf", float_of_float, erase(vexal_acoshf), {{"1"}, {"1.5"}, {"0.5"}, {"inf"}}},
        {"asinhf", float_of_float, erase(vexal_asinhf), {{"-0"}, {"1e-5"}, {"1"}, {"-inf"}, {"1e-40"}}},
        {"atanhf", float_of_float, erase(vexal_atanhf), {{"0.5"}, {"1"}, {"-1"}, {"2"}, {"nan"}}},
        {"cbrtf", float_of_float, erase(vexal_cbrtf), {{"8"}, {"-27"}, {"2"}, {"nan"}}},
        {"copysignf", float_of_two_floats, erase(vexal_copysignf),
         {{"1", "-0"}, {"-2", "0"}, {"nan", "-1"}}},
        {"erff", float_of_float, erase(vexal_erff), {{"0.5"}, {"-1"}, {"5.8"}, {"1e-45"}, {"nan"}}},
        {"erfcf", float_of_float, erase(vexal_erfcf),
         {{"0.5"}, {"-1"}, {"9.5"}, {"20"}, {"28"}, {"-inf"}}},
        {"expm1f", float_of_float, erase(vexal_expm1f),
         {{"0.5"}, {"1e-40"}, {"88.72"}, {"89"}, {"-inf"}}},
        {"fmaxf", float_of_two_floats, erase(vexal_fmaxf),
         {{"nan", "3"}, {"0", "-0"}, {"-0", "0"}, {"-inf", "1"}}},
        {"fminf", float_of_two_floats, erase(vexal_fminf),
         {{"nan", "3"}, {"0", "-0"}, {"-0", "0"}, {"-inf", "1"}}},
        {"hypotf", float_of_two_floats, erase(vexal_hypotf),
         {{"3", "4"}, {"inf", "nan"}, {"nan", "1"}, {"3.4028235e38", "3.4028235e38"}}},
        {"lgammaf", float_of_float, erase(vexal_lgammaf),
         {{"1"}, {"0.5"}, {"-0.5"}, {"-2"}, {"0"}, {"100"}, {"inf"}}},
        {"llroundf", long_long_of_float, erase(vexal_llroundf),
         {{"-2.5"}, {"0x1p63"}, {"-0x1p63"}, {"nan"}}},
        {"log1pf", float_of_float, erase(vexal_log1pf), {{"-1"}, {"-1.5"}, {"1e-7"}, {"inf"}}},
        {"lroundf", long_of_float, erase(vexal_lroundf), {{"2.5"}, {"0x1p63"}, {"inf"}}},
        {"nextafterf", float_of_two_floats, erase(vexal_nextafterf),
         {{"1", "2"}, {"0", "1"}, {"0x1p-126", "0"}, {"3.4028235e38", "inf"}, {"1", "nan"},
          {"nan", "1"}}},
        {"nexttowardf", float_of_float_and_long_double, erase(vexal_nexttowardf),
         {{"1", "1.0000000000001"}, {"-0", "1"}, {"3.4028235e38", "1e60"}}},
        {"roundf", float_of_float, erase(vexal_roundf), {{"0.5"}, {"-2.5"}, {"0.49999997"}, {"nan"}}},
        {"tgammaf", float_of_float, erase(vexal_tgammaf),
         {{"5"}, {"0.5"}, {"-0.5"}, {"35"}, {"36"}, {"-35.5"}, {"-40.5"}, {"0"}}},
        {"truncf", float_of_float, erase(vexal_truncf), {{"2.9"}, {"-0.7"}, {"inf"}}},
        {"signbit", bool_of_float, erase(tr1_signbit), {{"-0"}, {"0"}, {"-nan"}}},
        {"fpclassify", int_of_float, erase(tr1_fpclassify),
         {{"0"}, {"1"}, {"1e-40"}, {"inf"}, {"nan"}}},
        {"isfinite", bool_of_float, erase(tr1_isfinite), {{"1"}, {"inf"}, {"nan"}}},
        {"isinf", bool_of_float, erase(tr1_isinf), {{"-inf"}, {"1"}, {"nan"}}},
        {"isnan", bool_of_float, erase(tr1_isnan), {{"nan"}, {"inf"}}},
        {"isnormal", bool_of_float, erase(tr1_isnormal),
         {{"0x1p-126"}, {"bits:0x007fffff"}, {"0"}}},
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

// Evaluates one call; returns false with a message when the arguments do
// not fit the function.
bool evaluate(const function_entry& f, const std::vector<std::string_view>& args,
              std::string& result, std::string& error)
{
    const std::size_t want =
        f.kind == shape::float_of_two_floats || f.kind == shape::float_of_float_and_long_double ? 2
                                                                                                : 1;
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
    char buf[64];
    errno = 0;
    switch (f.kind)
    {
    case shape::float_of_float:
        result = show_float(reinterpret_cast<float (*)(float)>(f.fn)(*x));
        break;
    case shape::float_of_two_floats: {
        const auto y = parse_float(args[1]);
        if (!y)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a float";
            return false;
        }
        errno = 0;
        result = show_float(reinterpret_cast<float (*)(float, float)>(f.fn)(*x, *y));
        break;
    }
    case shape::float_of_float_and_long_double: {
        const auto y = parse_long_double(args[1]);
        if (!y)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a long double";
            return false;
        }
        errno = 0;
        result = show_float(reinterpret_cast<float (*)(float, long double)>(f.fn)(*x, *y));
        break;
    }
    case shape::long_of_float:
        std::snprintf(buf, sizeof buf, "%ld", reinterpret_cast<long (*)(float)>(f.fn)(*x));
        result = buf;
        break;
    case shape::long_long_of_float:
        std::snprintf(buf, sizeof buf, "%lld", reinterpret_cast<long long (*)(float)>(f.fn)(*x));
        result = buf;
        break;
    case shape::bool_of_float:
        result = reinterpret_cast<bool (*)(float)>(f.fn)(*x) ? "true" : "false";
        break;
    case shape::int_of_float: {
        const int c = reinterpret_cast<int (*)(float)>(f.fn)(*x);
        const char* n = c == FP_NAN         ? "FP_NAN"
                        : c == FP_INFINITE  ? "FP_INFINITE"
                        : c == FP_ZERO      ? "FP_ZERO"
                        : c == FP_SUBNORMAL ? "FP_SUBNORMAL"
                        : c == FP_NORMAL    ? "FP_NORMAL"
                                            : "?";
        std::snprintf(buf, sizeof buf, "%d (%s)", c, n);
        result = buf;
        break;
    }
    }
    const int e = errno;
    result += std::string("  errno ") + errno_name(e);
    return true;
}

const function_entry* find(std::string_view name)
{
    for (const auto& f : functions())
    {
        // Accept both "erff" and "vexal_erff".
        if (name == f.name || (name.rfind("vexal_", 0) == 0 && name.substr(6) == f.name)) return &f;
    }
    return nullptr;
}

void usage(std::FILE* out)
{
    std::fprintf(out, "usage: vexal-eval                 print a table of every function\n"
                      "       vexal-eval FUNCTION ARG... evaluate one call\n"
                      "ARG is decimal (0.5), hex-float (0x1p-3), inf, nan, or raw float bits "
                      "(bits:0x3f800000).\nfunctions:");
    for (const auto& f : functions()) std::fprintf(out, " %s", f.name);
    std::fprintf(out, "\n");
}

int print_table()
{
    std::printf("%-12s %-28s %s\n", "function", "arguments", "result");
    for (const auto& f : functions())
    {
        for (const auto& sample : f.samples)
        {
            std::vector<std::string_view> args(sample.begin(), sample.end());
            std::string shown, result, error;
            for (const auto a : args)
                shown += std::string(shown.empty() ? "" : ", ") + std::string(a);
            if (!evaluate(f, args, result, error)) result = "error: " + error;
            std::printf("%-12s %-28s %s\n", f.name, shown.c_str(), result.c_str());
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
    const function_entry* f = find(name);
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
