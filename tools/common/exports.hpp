// The library's twenty-six exports as data: name, dynamic symbol and
// signature, and a uniform way to call one and read back the result bits
// and errno.  Used by the tests, the tools, the fuzzing harness and the
// benchmarks, whether the library is linked or loaded with dlopen.
#ifndef VEXAL_TOOLS_COMMON_EXPORTS_HPP
#define VEXAL_TOOLS_COMMON_EXPORTS_HPP

#include <bit>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

// The one list of the exports, a line each: the name the tools and tests
// use, the dynamic symbol, the signature, the function a program that links
// the library calls, and the system C library's function of the same name
// (in vexal_tools::system).  The last two columns are expanded only by
// linked_exports.hpp and system_functions.hpp, so that a program that loads
// the library with dlopen (contention_test) needs this header alone and
// does not link the library.
// clang-format off
#define VEXAL_TOOLS_EXPORTS(X) \
    X("acoshf", "vexal_acoshf", f_f, vexal_acoshf, acoshf) \
    X("asinhf", "vexal_asinhf", f_f, vexal_asinhf, asinhf) \
    X("atanhf", "vexal_atanhf", f_f, vexal_atanhf, atanhf) \
    X("cbrtf", "vexal_cbrtf", f_f, vexal_cbrtf, cbrtf) \
    X("copysignf", "vexal_copysignf", f_ff, vexal_copysignf, copysignf) \
    X("erfcf", "vexal_erfcf", f_f, vexal_erfcf, erfcf) \
    X("erff", "vexal_erff", f_f, vexal_erff, erff) \
    X("expm1f", "vexal_expm1f", f_f, vexal_expm1f, expm1f) \
    X("fmaxf", "vexal_fmaxf", f_ff, vexal_fmaxf, fmaxf) \
    X("fminf", "vexal_fminf", f_ff, vexal_fminf, fminf) \
    X("hypotf", "vexal_hypotf", f_ff, vexal_hypotf, hypotf) \
    X("lgammaf", "vexal_lgammaf", f_f, vexal_lgammaf, lgammaf) \
    X("llroundf", "vexal_llroundf", ll_f, vexal_llroundf, llroundf) \
    X("log1pf", "vexal_log1pf", f_f, vexal_log1pf, log1pf) \
    X("lroundf", "vexal_lroundf", l_f, vexal_lroundf, lroundf) \
    X("nextafterf", "vexal_nextafterf", f_ff, vexal_nextafterf, nextafterf) \
    X("nexttowardf", "vexal_nexttowardf", f_fld, vexal_nexttowardf, nexttowardf) \
    X("roundf", "vexal_roundf", f_f, vexal_roundf, roundf) \
    X("tgammaf", "vexal_tgammaf", f_f, vexal_tgammaf, tgammaf) \
    X("truncf", "vexal_truncf", f_f, vexal_truncf, truncf) \
    X("tr1::fpclassify", "_ZN5vexal4math3tr110fpclassifyIfEEiT_", i_f, linked_detail::tr1_fpclassify, fpclassify) \
    X("tr1::isfinite", "_ZN5vexal4math3tr18isfiniteIfEEbT_", b_f, linked_detail::tr1_isfinite, isfinite) \
    X("tr1::isinf", "_ZN5vexal4math3tr15isinfIfEEbT_", b_f, linked_detail::tr1_isinf, isinf) \
    X("tr1::isnan", "_ZN5vexal4math3tr15isnanIfEEbT_", b_f, linked_detail::tr1_isnan, isnan) \
    X("tr1::isnormal", "_ZN5vexal4math3tr18isnormalIfEEbT_", b_f, linked_detail::tr1_isnormal, isnormal) \
    X("tr1::signbit", "_ZN5vexal4math3tr17signbitIfEEbT_", b_f, linked_detail::tr1_signbit, signbit)
// clang-format on

namespace vexal_tools {

enum class signature
{
    f_f,   // float f(float)
    l_f,   // long f(float)
    ll_f,  // long long f(float)
    b_f,   // bool f(float)
    i_f,   // int f(float)
    f_ff,  // float f(float, float)
    f_fld, // float f(float, long double)
};

struct export_entry
{
    const char* name;
    const char* symbol;
    signature kind;
};

inline const std::vector<export_entry>& exports()
{
    using enum signature;
#define VEXAL_TOOLS_EXPORT_ENTRY(name, symbol, kind, linked, system) {name, symbol, kind},
    static const std::vector<export_entry> table = {VEXAL_TOOLS_EXPORTS(VEXAL_TOOLS_EXPORT_ENTRY)};
#undef VEXAL_TOOLS_EXPORT_ENTRY
    return table;
}

inline const export_entry* find_export(std::string_view name)
{
    for (const auto& e : exports())
        if (name == e.name) return &e;
    return nullptr;
}

inline bool is_binary(signature kind)
{
    return kind == signature::f_ff || kind == signature::f_fld;
}

// Whether the result is a float (its outcome bits a float's 32 bits), not an
// integer or a bool.
inline bool returns_float(signature kind) { return kind == signature::f_f || is_binary(kind); }

// What one call produced: the result's bits (floats as their 32 bits,
// integers and bools as their value) and errno afterwards.
struct outcome
{
    std::uint64_t bits;
    int error;
    bool operator==(const outcome&) const = default;
};

// Calls fn with errno preset to `preset`; binary functions take y (or the
// long double direction yl).
inline outcome call(signature kind, void* fn, float x, float y, long double yl, int preset = 0)
{
    std::uint64_t r = 0;
    errno = preset;
    switch (kind)
    {
    case signature::f_f:
        r = std::bit_cast<std::uint32_t>(reinterpret_cast<float (*)(float)>(fn)(x));
        break;
    case signature::l_f:
        r = static_cast<std::uint64_t>(reinterpret_cast<long (*)(float)>(fn)(x));
        break;
    case signature::ll_f:
        r = static_cast<std::uint64_t>(reinterpret_cast<long long (*)(float)>(fn)(x));
        break;
    case signature::b_f: r = reinterpret_cast<bool (*)(float)>(fn)(x) ? 1 : 0; break;
    case signature::i_f:
        r = static_cast<std::uint64_t>(reinterpret_cast<int (*)(float)>(fn)(x));
        break;
    case signature::f_ff:
        r = std::bit_cast<std::uint32_t>(reinterpret_cast<float (*)(float, float)>(fn)(x, y));
        break;
    case signature::f_fld:
        r = std::bit_cast<std::uint32_t>(
            reinterpret_cast<float (*)(float, long double)>(fn)(x, yl));
        break;
    }
    return {r, errno};
}

} // namespace vexal_tools

#endif
