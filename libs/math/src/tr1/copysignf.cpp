// copysign needs no policy: it cannot fail.  A processor with AVX-512VL
// (and an operating system that keeps its registers) takes the bitwise
// choice in one instruction, vpternlogd with the sign mask choosing between
// the arguments bit by bit, so that each argument is one operation from the
// result; the others keep the header's form (and, andn-free: two ands and
// an or).  Both give every bit of x but the sign, which is y's, whatever
// the floating-point modes.  The choice is made once, while the library
// loads (an ifunc).
#include <vexal/math_c99f.h>

#include <cstdint>

#include <vexal/math/special_functions/sign.hpp>

namespace {

float copysignf_baseline(float x, float y) { return vexal::math::copysign(x, y); }

} // namespace

#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#include <cpuid.h>

namespace {

// Set bits take x's bit, clear ones y's.
alignas(16) constexpr std::uint32_t magnitude_bits[4] = {0x7fffffffu, 0x7fffffffu, 0x7fffffffu,
                                                         0x7fffffffu};

// Truth table 0xe4: with operands (x, y, mask) as bits (a, b, c), the
// result is c ? a : b.
[[gnu::aligned(64)]] float copysignf_avx512vl(float x, float y)
{
    asm("vpternlogd $0xe4, %2, %1, %0" : "+v"(x) : "v"(y), "m"(magnitude_bits));
    return x;
}

// CPUID leaf 1, ECX bit 27: XGETBV usable; XCR0 bits 1, 2, 5, 6, 7: the
// operating system saves the vector, mask and upper ZMM registers; leaf 7,
// EBX bits 16 and 31: AVX-512F and AVX-512VL.
bool has_avx512vl()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0) return false;
    unsigned xcr0_low = 0, xcr0_high = 0;
    asm("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    constexpr unsigned saved = 0x2 | 0x4 | 0x20 | 0x40 | 0x80;
    if ((xcr0_low & saved) != saved) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return (b & bit_AVX512F) != 0 && (b & bit_AVX512VL) != 0;
}

} // namespace

extern "C" [[gnu::visibility("hidden")]] float (*vexal_resolve_copysignf())(float, float)
{
    return has_avx512vl() ? copysignf_avx512vl : copysignf_baseline;
}

extern "C" float vexal_copysignf(float x, float y)
    __attribute__((ifunc("vexal_resolve_copysignf")));
#else
extern "C" float vexal_copysignf(float x, float y) { return copysignf_baseline(x, y); }
#endif
