// Which of the x86-64 vector forms the processor and the operating system
// can run, for the array forms' choice while the library loads (in ifunc
// resolvers: cpuid and xgetbv only).  AVX and AVX2 need the ymm state saved
// by the operating system (CPUID leaf 1 ECX bits 27 and 28, XCR0 bits 1
// and 2); AVX-512F is x86_features.hpp's test.
#ifndef VEXAL_MATH_SRC_VECTOR_X86_VECTOR_FEATURES_HPP
#define VEXAL_MATH_SRC_VECTOR_X86_VECTOR_FEATURES_HPP

#include "x86_features.hpp"

#if defined(VEXAL_MATH_X86_IFUNC)
namespace vexal_x86 {

inline bool has_avx()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
    unsigned xcr0_low = 0, xcr0_high = 0;
    asm("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    constexpr unsigned saved = 0x2 | 0x4;
    return (xcr0_low & saved) == saved;
}

inline bool has_avx2()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return has_avx() && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) != 0;
}

inline bool has_avx512f() { return has_avx512(0); }

} // namespace vexal_x86
#endif

#endif
