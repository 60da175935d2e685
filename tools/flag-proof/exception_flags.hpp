// The calling thread's floating-point exception flags, cleared and read
// once per call of an export: on x86-64 straight from MXCSR and the x87
// status word (nexttowardf compares in long double), whose low bits are the
// FE_* bits, at a few cycles instead of the C library's environment save
// and restore; elsewhere through <fenv.h>.
#ifndef VEXAL_TOOLS_FLAG_PROOF_EXCEPTION_FLAGS_HPP
#define VEXAL_TOOLS_FLAG_PROOF_EXCEPTION_FLAGS_HPP

#include <cfenv>

namespace vexal_flags {

// The five IEEE 754 flags.
constexpr int all = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

#if defined(__x86_64__) && defined(__GNUC__)
static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08 &&
              FE_UNDERFLOW == 0x10 && FE_INEXACT == 0x20);

inline void clear()
{
    unsigned csr;
    asm volatile("stmxcsr %0" : "=m"(csr)::"memory");
    csr &= ~0x3fu;
    asm volatile("ldmxcsr %0\n\tfnclex" ::"m"(csr) : "memory");
}

inline int raised()
{
    unsigned csr;
    unsigned short status;
    asm volatile("stmxcsr %0\n\tfnstsw %1" : "=m"(csr), "=m"(status)::"memory");
    return static_cast<int>(csr | status) & all;
}
#else
inline void clear() { std::feclearexcept(FE_ALL_EXCEPT); }
inline int raised() { return std::fetestexcept(all); }
#endif

} // namespace vexal_flags

#endif
