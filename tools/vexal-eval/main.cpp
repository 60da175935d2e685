// vexal-eval: evaluates an exported function on arguments given in decimal,
// hex-float or raw bits, and prints each argument as read, the result with
// its bits and errno.  Without arguments it prints a table of every function
// on telling inputs.  `--compare` sets the result beside the system
// library's float function and the correctly rounded value (MPFR, when the
// tool was built with it), with the error of each in ulps and its errno.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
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

#ifdef VEXAL_EVAL_HAS_MPFR
#include <mpfr.h>

#include "mpfr_binary32.hpp"
#endif

#include <vexal/math_c99f.h>

#include "bit_patterns.hpp"
#include "errno_names.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "system_functions.hpp"

namespace {

using vexal_tools::bits;
using vexal_tools::errno_name;
using vexal_tools::float_steps;
using vexal_tools::from_bits;
using vexal_tools::returns_float;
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

// An argument as read, with a note when the text did not name that float
// exactly.
struct argument
{
    float value = 0;
    long double wide = 0; // nexttowardf's direction
    std::string note;
};

// The text without the blanks around it: strtof would skip them in front
// only, and "1.0 " is as much a number as " 1.0".
std::string trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// "bits:0x3f800000" is a raw bit pattern (hex digits right after the
// colon); anything else is read by strtof (decimal, hex-float, inf, nan),
// correctly rounded, and by strtold to tell whether the float is the text's
// value.  Only a fully consumed text is a number.
std::optional<argument> parse_float(std::string_view text)
{
    const std::string s = trimmed(text);
    char* end = nullptr;
    argument a;
    if (s.rfind("bits:", 0) == 0)
    {
        errno = 0;
        const char* digits = s.c_str() + 5;
        if (std::isxdigit(static_cast<unsigned char>(*digits)) == 0) return std::nullopt;
        const unsigned long long b = std::strtoull(digits, &end, 16);
        if (*end != '\0' || errno != 0 || b > 0xffffffffull) return std::nullopt;
        a.value = from_bits(static_cast<std::uint32_t>(b));
        a.wide = a.value;
        return a;
    }
    errno = 0;
    a.value = std::strtof(s.c_str(), &end);
    const bool range_error = errno == ERANGE;
    if (s.empty() || *end != '\0') return std::nullopt;
    a.wide = std::strtold(s.c_str(), nullptr);
    if (std::isnan(a.value)) return a;
    if (std::isinf(a.value) && (range_error || !std::isinf(a.wide)))
        a.note = "out of float range: read as infinity";
    else if (a.value == 0 && (range_error || a.wide != 0))
        a.note = "below the smallest float: read as zero";
    else if (static_cast<long double>(a.value) != a.wide)
        a.note = std::fpclassify(a.value) == FP_SUBNORMAL ? "rounded to a subnormal float"
                                                          : "rounded to float";
    return a;
}

std::optional<argument> parse_long_double(std::string_view text)
{
    const std::string s = trimmed(text);
    if (s.rfind("bits:", 0) == 0) return parse_float(text);
    char* end = nullptr;
    errno = 0;
    argument a;
    a.wide = std::strtold(s.c_str(), &end);
    const bool range_error = errno == ERANGE;
    if (s.empty() || *end != '\0') return std::nullopt;
    if (range_error && std::isinf(a.wide))
        a.note = "out of long double range: read as infinity";
    else if (range_error && a.wide == 0)
        a.note = "below the smallest long double: read as zero";
    return a;
}

std::string show_float(float r)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.9g (%a, bits 0x%08x)", static_cast<double>(r),
                  static_cast<double>(r), bits(r));
    return buf;
}

std::string show_long_double(long double v)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.21Lg (%La)", v, v);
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
    default: return show_float(from_bits(static_cast<std::uint32_t>(bits)));
    }
}

// The arguments of one call, read and checked against the function.
struct call_arguments
{
    argument x, y;
    std::vector<std::string> shown; // "x = ...", with the note
};

std::optional<call_arguments> read_arguments(const vexal_tools::export_entry& f,
                                             const std::vector<std::string_view>& args,
                                             std::string& error)
{
    const std::size_t want = vexal_tools::is_binary(f.kind) ? 2 : 1;
    if (args.size() != want)
    {
        error = std::string(f.name) + " takes " + std::to_string(want) + " argument" +
                (want == 1 ? "" : "s") + ", got " + std::to_string(args.size());
        return std::nullopt;
    }
    call_arguments c;
    const auto x = parse_float(args[0]);
    if (!x)
    {
        error = "cannot read '" + std::string(args[0]) + "' as a float";
        return std::nullopt;
    }
    c.x = *x;
    c.shown.push_back("x = " + show_float(c.x.value) + (c.x.note.empty() ? "" : ": " + c.x.note));
    if (f.kind == signature::f_ff)
    {
        const auto y = parse_float(args[1]);
        if (!y)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a float";
            return std::nullopt;
        }
        c.y = *y;
        c.shown.push_back("y = " + show_float(c.y.value) +
                          (c.y.note.empty() ? "" : ": " + c.y.note));
    }
    else if (f.kind == signature::f_fld)
    {
        const auto y = parse_long_double(args[1]);
        if (!y)
        {
            error = "cannot read '" + std::string(args[1]) + "' as a long double";
            return std::nullopt;
        }
        c.y = *y;
        c.shown.push_back("y = " + show_long_double(c.y.wide) +
                          (c.y.note.empty() ? "" : ": " + c.y.note));
    }
    return c;
}

vexal_tools::outcome call_with(const vexal_tools::export_entry& f, void* fn,
                               const call_arguments& c)
{
    return vexal_tools::call(f.kind, fn, c.x.value, c.y.value, c.y.wide);
}

// Evaluates one call for the table; returns false with a message when the
// arguments do not fit the function.
bool evaluate(const vexal_tools::export_entry& f, const std::vector<std::string_view>& args,
              std::string& result, std::string& error)
{
    const auto c = read_arguments(f, args, error);
    if (!c) return false;
    const auto o = call_with(f, vexal_tools::linked_address(f.name), *c);
    result = show_result(f.kind, o.bits) + "  errno " + errno_name(o.error);
    return true;
}

// The names a function answers to, exactly: "erff" and "vexal_erff"; a
// classification function as "isnan", "tr1::isnan" or
// "vexal::math::tr1::isnan".
const vexal_tools::export_entry* find(std::string_view name)
{
    for (const auto& e : vexal_tools::exports())
    {
        const std::string listed = e.name;
        const bool tr1 = listed.rfind("tr1::", 0) == 0;
        const std::string other_names[] = {tr1 ? listed.substr(5) : "vexal_" + listed,
                                           tr1 ? "vexal::math::" + listed : listed};
        if (name == listed || name == other_names[0] || name == other_names[1]) return &e;
    }
    return nullptr;
}

// A name in lower case without the prefixes a user may put before it, for
// suggestions: "VEXAL_ERFF" and "vexal_tr1::isnan" come near "erff" and
// "isnan".
std::string bare_name(std::string_view name)
{
    std::string s;
    for (const char c : name) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view prefix : {"vexal::math::", "vexal::", "vexal_", "tr1::"})
        if (s.rfind(prefix, 0) == 0) s.erase(0, prefix.size());
    return s;
}

std::size_t edit_distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1u : 0u)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The exports nearest to a name that is none, whatever its case: the float
// form of a C library name (erfc: erfcf) alone, else all those at the least
// edit distance, up to max_suggestions of them in the list's order, so that
// an unknown name always gets a suggestion.
std::vector<const char*> nearest_names(std::string_view name)
{
    constexpr std::size_t max_suggestions = 3;
    const std::string wanted = bare_name(name);
    if (const auto* e = vexal_tools::find_export(wanted + "f")) return {e->name};
    std::vector<const char*> best;
    std::size_t best_distance = std::numeric_limits<std::size_t>::max();
    for (const auto& e : vexal_tools::exports())
    {
        const std::size_t d = edit_distance(wanted, bare_name(e.name));
        if (d < best_distance)
        {
            best.clear();
            best_distance = d;
        }
        if (d == best_distance && best.size() < max_suggestions) best.push_back(e.name);
    }
    return best;
}

std::string prototype(const vexal_tools::export_entry& e)
{
    const std::string name = e.name;
    const bool tr1 = name.rfind("tr1::", 0) == 0;
    const std::string full = tr1 ? "vexal::math::" + name : "vexal_" + name;
    switch (e.kind)
    {
    case signature::f_f: return "float " + full + "(float x)";
    case signature::l_f: return "long " + full + "(float x)";
    case signature::ll_f: return "long long " + full + "(float x)";
    case signature::b_f: return "bool " + full + "(float x)";
    case signature::i_f: return "int " + full + "(float x)";
    case signature::f_ff: return "float " + full + "(float x, float y)";
    case signature::f_fld: return "float " + full + "(float x, long double y)";
    }
    return full;
}

void usage(std::FILE* out)
{
    std::fprintf(out,
                 "usage: vexal-eval                          print a table of every function\n"
                 "       vexal-eval FUNCTION ARG...          evaluate one call\n"
                 "       vexal-eval --compare FUNCTION ARG... the call beside the system's float\n"
                 "                                           function and the correctly rounded\n"
                 "                                           value, with errors in ulps and errno\n"
                 "       vexal-eval --version | --help\n"
                 "ARG is decimal (0.5), hex-float (0x1p-3), inf, nan, or raw float bits\n"
                 "(bits:0x3f800000); it is rounded to float (nexttowardf's Y: long double) and\n"
                 "shown as read; blanks around it are ignored.  FUNCTION is a name below, the\n"
                 "C functions also with vexal_, the others also as vexal::math::tr1::NAME or\n"
                 "without tr1::.  -- ends the options (before a FUNCTION or ARG with a '-').\n"
                 "functions:\n");
    for (const auto& e : vexal_tools::exports())
    {
        const std::string name = e.name;
        const std::string args = vexal_tools::is_binary(e.kind) ? " X Y" : " X";
        std::fprintf(out, "  %-22s %s\n", (name + args).c_str(), prototype(e).c_str());
    }
}

int print_version()
{
    std::printf("vexal-eval %s (libvexal_math_c99f %d.%d.%d", VEXAL_MATH_C99F_VERSION_STRING,
                VEXAL_MATH_C99F_VERSION_MAJOR, VEXAL_MATH_C99F_VERSION_MINOR,
                VEXAL_MATH_C99F_VERSION_PATCH);
#ifdef VEXAL_EVAL_HAS_MPFR
    std::printf("; correctly rounded values from MPFR %s)\n", mpfr_get_version());
#else
    std::printf("; built without MPFR: --compare shows no correctly rounded value)\n");
#endif
    return 0;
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

// ---- --compare

// The value a call should return, as far as it is known.
struct truth
{
    bool known = false;
    std::uint64_t rounded = 0; // as outcome::bits: float bits or the integer
    bool representable = true; // lroundf/llroundf: the integer fits
    std::string exact;         // the exact value in decimal, when it is not the rounded one
    std::string source;        // "MPFR", "exact"
#ifdef VEXAL_EVAL_HAS_MPFR
    bool has_exact = false;
    mpfr_t value; // the exact value (or a 256-bit rounding of it)
#endif
};

// nextafterf and nexttowardf have an exact result: the next float after x
// in the direction of y (y itself when equal).  Computed on the bits here,
// independently of either library.
std::uint32_t next_float_bits(float x, long double y)
{
    const long double lx = x;
    if (std::isnan(x)) return bits(x);
    if (lx == y) return bits(static_cast<float>(y));
    if (x == 0) return y > 0 ? 0x00000001u : 0x80000001u;
    const std::uint32_t b = bits(x);
    const bool away = (y > lx) == (x > 0);
    return away ? b + 1 : b - 1;
}

#ifdef VEXAL_EVAL_HAS_MPFR
using vexal_tools::mpfr_lgamma_abs;
using vexal_tools::mpfr_unary;
using mpfr_binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

int mpfr_round_to_nearest(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) { return mpfr_round(r, a); }
int mpfr_trunc_to_zero(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) { return mpfr_trunc(r, a); }

mpfr_unary mpfr_unary_of(std::string_view name)
{
    struct named
    {
        std::string_view name;
        mpfr_unary fn;
    };
    static const named table[] = {
        {"acoshf", mpfr_acosh},
        {"asinhf", mpfr_asinh},
        {"atanhf", mpfr_atanh},
        {"cbrtf", mpfr_cbrt},
        {"erff", mpfr_erf},
        {"erfcf", mpfr_erfc},
        {"expm1f", mpfr_expm1},
        {"lgammaf", mpfr_lgamma_abs},
        {"log1pf", mpfr_log1p},
        {"tgammaf", mpfr_gamma},
        {"roundf", mpfr_round_to_nearest},
        {"truncf", mpfr_trunc_to_zero},
        {"lroundf", mpfr_round_to_nearest},
        {"llroundf", mpfr_round_to_nearest},
    };
    for (const auto& n : table)
        if (n.name == name) return n.fn;
    return nullptr;
}

mpfr_binary mpfr_binary_of(std::string_view name)
{
    if (name == "copysignf") return mpfr_copysign;
    if (name == "fmaxf") return mpfr_max;
    if (name == "fminf") return mpfr_min;
    if (name == "hypotf") return mpfr_hypot;
    return nullptr;
}

// Evaluates at r's precision; at 24 bits rounded as binary32, so that the
// result is the correctly rounded float.
template <class Call> int mpfr_at(mpfr_ptr r, Call call)
{
    if (mpfr_get_prec(r) != 24) return call(r);
    return vexal_tools::round_as_binary32(r, call);
}
#endif

truth find_truth(const vexal_tools::export_entry& f, const call_arguments& c)
{
    truth t;
    const std::string_view name = f.name;
    if (f.kind == signature::b_f || f.kind == signature::i_f) return t;
    if (name == "nextafterf" || name == "nexttowardf")
    {
        const long double y = name == "nextafterf" ? c.y.value : c.y.wide;
        t.known = true;
        t.rounded = next_float_bits(c.x.value, y);
        t.source = "exact";
        return t;
    }
#ifdef VEXAL_EVAL_HAS_MPFR
    const mpfr_unary unary = mpfr_unary_of(name);
    const mpfr_binary binary = mpfr_binary_of(name);
    if (unary == nullptr && binary == nullptr) return t;
    mpfr_t x, y;
    mpfr_init2(x, 24);
    mpfr_init2(y, 24);
    mpfr_set_flt(x, c.x.value, MPFR_RNDN);
    mpfr_set_flt(y, c.y.value, MPFR_RNDN);
    auto evaluate_into = [&](mpfr_ptr r) {
        return mpfr_at(r, [&](mpfr_ptr out) {
            return unary ? unary(out, x, MPFR_RNDN) : binary(out, x, y, MPFR_RNDN);
        });
    };
    mpfr_t r24;
    mpfr_init2(r24, 24);
    mpfr_clear_flags();
    evaluate_into(r24);
    mpfr_init2(t.value, 256);
    evaluate_into(t.value);
    t.has_exact = true;
    t.known = true;
    t.source = "MPFR";
    if (f.kind == signature::l_f || f.kind == signature::ll_f)
    {
        const bool fits = f.kind == signature::l_f ? mpfr_fits_slong_p(t.value, MPFR_RNDN) != 0
                                                   : mpfr_cmp_d(t.value, 0x1p63) < 0 &&
                                                         mpfr_cmp_d(t.value, -0x1p63) >= 0;
        t.representable = fits && !mpfr_nan_p(t.value);
        if (t.representable)
            t.rounded = static_cast<std::uint64_t>(mpfr_get_sj(t.value, MPFR_RNDN));
    }
    else
    {
        // Every NaN is the same NaN here.
        t.rounded = mpfr_nan_p(r24) ? 0x7fc00000u : bits(mpfr_get_flt(r24, MPFR_RNDN));
        if (!mpfr_equal_p(r24, t.value) && mpfr_number_p(t.value))
        {
            char buf[128];
            mpfr_snprintf(buf, sizeof buf, "%.25Rg", t.value);
            t.exact = buf;
        }
    }
    mpfr_clear(r24);
    mpfr_clear(x);
    mpfr_clear(y);
#endif
    return t;
}

void release(truth& t)
{
#ifdef VEXAL_EVAL_HAS_MPFR
    if (t.has_exact) mpfr_clear(t.value);
#else
    (void)t;
#endif
}

// The error of one result: in ulps of the exact value when it is known to
// MPFR, else in floats from the correctly rounded one (or from ours).
std::string error_text(const vexal_tools::export_entry& f, std::uint64_t got, const truth& t,
                       std::uint64_t ours)
{
    char buf[64];
    if (f.kind == signature::l_f || f.kind == signature::ll_f)
    {
        if (!t.known) return got == ours ? "-" : "differs";
        if (!t.representable) return "not representable";
        const long long d = static_cast<long long>(got) - static_cast<long long>(t.rounded);
        if (d == 0) return "exact";
        std::snprintf(buf, sizeof buf, "off by %lld", d);
        return buf;
    }
    if (!returns_float(f.kind)) return "-";
    const float r = from_bits(static_cast<std::uint32_t>(got));
    if (!t.known)
    {
        // Only the two libraries to compare: their distance in floats.
        const float o = from_bits(static_cast<std::uint32_t>(ours));
        if (std::isnan(r) || std::isnan(o))
            return std::isnan(r) == std::isnan(o) ? "-" : "NaN vs number";
        std::snprintf(buf, sizeof buf, "%lld floats from vexal",
                      static_cast<long long>(float_steps(r, o)));
        return buf;
    }
    const float want = from_bits(static_cast<std::uint32_t>(t.rounded));
    if (std::isnan(r) || std::isnan(want))
        return std::isnan(r) && std::isnan(want) ? "0 ulp (NaN)" : "NaN vs number";
#ifdef VEXAL_EVAL_HAS_MPFR
    if (t.has_exact && mpfr_number_p(t.value))
    {
        if (std::isinf(r)) return std::isinf(want) ? "overflow" : "inf ulp";
        // One float ulp at the exact value's binade (2^-149 below FLT_MIN,
        // that of FLT_MAX above it).
        long exponent =
            mpfr_zero_p(t.value) ? -149 : static_cast<long>(mpfr_get_exp(t.value)) - 1 - 23;
        exponent = std::max(-149L, std::min(exponent, 127L - 23));
        mpfr_t d;
        mpfr_init2(d, 256);
        mpfr_set_flt(d, r, MPFR_RNDN);
        mpfr_sub(d, d, t.value, MPFR_RNDN);
        mpfr_abs(d, d, MPFR_RNDN);
        mpfr_mul_2si(d, d, -exponent, MPFR_RNDN);
        if (mpfr_zero_p(d))
            std::snprintf(buf, sizeof buf, "0 ulp");
        else
            std::snprintf(buf, sizeof buf, "%.3f ulp", mpfr_get_d(d, MPFR_RNDN));
        mpfr_clear(d);
        return buf;
    }
#endif
    if (bits(r) == bits(want)) return "0 ulp";
    if (std::isinf(r) != std::isinf(want)) return "inf ulp";
    std::snprintf(buf, sizeof buf, "%lld ulp", static_cast<long long>(float_steps(r, want)));
    return buf;
}

// The export of that name, or null after saying there is none (and which
// one may have been meant); hint ends the message.
const vexal_tools::export_entry* find_or_say(std::string_view name, const char* hint)
{
    const vexal_tools::export_entry* f = find(name);
    if (f == nullptr)
    {
        const auto near = nearest_names(name);
        std::string suggestion;
        for (std::size_t i = 0; i < near.size(); ++i)
        {
            const char* separator = i == 0 ? "" : i + 1 == near.size() ? " or " : ", ";
            suggestion += std::string(separator) + "`" + near[i] + "`";
        }
        std::fprintf(stderr, "vexal-eval: unknown function '%.*s'; did you mean %s?%s\n",
                     static_cast<int>(name.size()), name.data(), suggestion.c_str(), hint);
    }
    return f;
}

// The arguments [first, last) of the command line for f, printed as read;
// none after saying why they do not fit it.
std::optional<call_arguments> read_and_show(const vexal_tools::export_entry& f, char** first,
                                            char** last)
{
    const std::vector<std::string_view> args(first, last);
    std::string error;
    auto c = read_arguments(f, args, error);
    if (!c)
    {
        std::fprintf(stderr, "vexal-eval: %s\n", error.c_str());
        return std::nullopt;
    }
    for (const auto& s : c->shown) std::printf("%s\n", s.c_str());
    return c;
}

// The words after --compare (and --, if given): the function and its
// arguments.
int compare(char** first, char** last)
{
    if (first == last)
    {
        std::fprintf(stderr, "vexal-eval: --compare needs a function and its arguments\n");
        return 2;
    }
    const vexal_tools::export_entry* f = find_or_say(*first, "");
    if (f == nullptr) return 2;
    const auto c = read_and_show(*f, first + 1, last);
    if (!c) return 2;
    const auto ours = call_with(*f, vexal_tools::linked_address(f->name), *c);
    const auto sys = call_with(*f, vexal_tools::system_address(f->name), *c);
    truth t = find_truth(*f, *c);
    const char* row = "%-18s %-50s %-18s %s\n";
    std::printf(row, "", "result", "error", "errno");
    std::printf(row, "vexal", show_result(f->kind, ours.bits).c_str(),
                error_text(*f, ours.bits, t, ours.bits).c_str(), errno_name(ours.error));
    std::printf(row, "system", show_result(f->kind, sys.bits).c_str(),
                error_text(*f, sys.bits, t, ours.bits).c_str(), errno_name(sys.error));
    if (!returns_float(f->kind) && f->kind != signature::l_f && f->kind != signature::ll_f)
    {
        // Classification: the answer is exact, and the system's is the reference.
        std::printf("%s\n", ours.bits == sys.bits ? "the results agree" : "the results differ");
    }
    else if (t.known && t.representable)
    {
        const std::string label = t.source == "exact" ? "exact" : "correctly rounded";
        std::printf(row, label.c_str(), show_result(f->kind, t.rounded).c_str(),
                    error_text(*f, t.rounded, t, ours.bits).c_str(), "-");
        if (!t.exact.empty())
            std::printf("%-18s %s (%s)\n", "exact value", t.exact.c_str(), t.source.c_str());
    }
    else if (t.known)
        std::printf("%-18s the exact value does not fit the result type\n", "correctly rounded");
    else
        std::printf("%-18s not known: vexal-eval was built without MPFR\n", "correctly rounded");
    release(t);
    return 0;
}

// The options come first, and -- ends them, so that the function's
// arguments may start with '-' anywhere; --help and --version stand alone.
int run(int argc, char** argv)
{
    bool comparing = false;
    int i = 1;
    for (; i < argc; ++i)
    {
        const std::string_view word = argv[i];
        if (word == "--")
        {
            ++i;
            break;
        }
        if (word == "-h" || word == "--help" || word == "--version")
        {
            if (argc != 2)
            {
                std::fprintf(stderr, "vexal-eval: %s takes no other argument\n", argv[i]);
                return 2;
            }
            if (word == "--version") return print_version();
            usage(stdout);
            return 0;
        }
        if (word == "--compare")
            comparing = true;
        else if (word.size() > 1 && word[0] == '-')
        {
            std::fprintf(stderr, "vexal-eval: unknown option '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        }
        else
            break;
    }
    if (comparing) return compare(argv + i, argv + argc);
    if (i == argc) return print_table();
    const vexal_tools::export_entry* f = find_or_say(argv[i], " (vexal-eval --help lists them)");
    if (f == nullptr) return 2;
    const auto c = read_and_show(*f, argv + i + 1, argv + argc);
    if (!c) return 2;
    const auto o = call_with(*f, vexal_tools::linked_address(f->name), *c);
    std::printf("%s  errno %s\n", show_result(f->kind, o.bits).c_str(), errno_name(o.error));
    return 0;
}

} // namespace

// Output that did not reach its file (a full disk, a closed descriptor, a
// reader gone while SIGPIPE is ignored) is a failure, said on stderr: the
// status (1 when the command itself succeeded) tells a script the output is
// missing.
int main(int argc, char** argv)
{
    const int status = run(argc, argv);
    errno = 0;
    bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    int error = errno;
    written = std::fclose(stdout) == 0 && written;
    if (written) return status;
    if (error == 0) error = errno;
    std::fprintf(stderr, "vexal-eval: cannot write the output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return status != 0 ? status : 1;
}
