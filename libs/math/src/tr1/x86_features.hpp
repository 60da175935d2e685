// What the processor and the operating system offer beyond the x86-64
// baseline, for the exports that choose an instruction sequence while the
// library loads (load_time_dispatch.hpp; ifunc resolvers run while the
// dynamic linker is still relocating, so these keep to cpuid and xgetbv).
#ifndef VEXAL_MATH_SRC_TR1_X86_FEATURES_HPP
#define VEXAL_MATH_SRC_TR1_X86_FEATURES_HPP

#if defined(__x86_64__) && defined(__GNUC__)
#define VEXAL_MATH_X86_DISPATCH 1
#if defined(__ELF__)
#define VEXAL_MATH_X86_IFUNC 1
#endif
#include <cpuid.h>

namespace vexal_x86 {

// CPUID leaf 1, ECX bit 19.
inline bool has_sse41()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_1) != 0;
}

// AVX-512F and the extensions in `leaf7_ebx` (CPUID leaf 7, EBX bits, e.g.
// bit_AVX512VL), usable only if the operating system saves the vector, mask
// and upper ZMM registers: CPUID leaf 1, ECX bit 27 (XGETBV usable), XCR0
// bits 1, 2, 5, 6 and 7.
inline bool has_avx512(unsigned leaf7_ebx)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0) return false;
    unsigned xcr0_low = 0, xcr0_high = 0;
    asm("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    constexpr unsigned saved = 0x2 | 0x4 | 0x20 | 0x40 | 0x80;
    if ((xcr0_low & saved) != saved) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    const unsigned wanted = bit_AVX512F | leaf7_ebx;
    return (b & wanted) == wanted;
}

// x86-64-v3 (AVX2, FMA, BMI1, BMI2, F16C, LZCNT, MOVBE and the levels
// below), what the kernels' fused variants are compiled for, usable only if
// the operating system saves the YMM registers: XCR0 bits 1 and 2.
inline bool has_x86_64_v3()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    constexpr unsigned leaf1_ecx = bit_SSE3 | bit_SSSE3 | bit_FMA | bit_CMPXCHG16B | bit_SSE4_1 |
                                   bit_SSE4_2 | bit_MOVBE | bit_POPCNT | bit_OSXSAVE | bit_AVX |
                                   bit_F16C;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & leaf1_ecx) != leaf1_ecx) return false;
    unsigned xcr0_low = 0, xcr0_high = 0;
    asm("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    if ((xcr0_low & 0x6) != 0x6) return false;
    if (!__get_cpuid(0x80000001, &a, &b, &c, &d) ||
        (c & (bit_LAHF_LM | bit_ABM)) != (bit_LAHF_LM | bit_ABM))
        return false;
    constexpr unsigned leaf7_ebx = bit_BMI | bit_AVX2 | bit_BMI2;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & leaf7_ebx) == leaf7_ebx;
}

} // namespace vexal_x86

#endif

#endif
