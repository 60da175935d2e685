// The calling thread's flush-to-zero state, the one part of the processor's
// floating-point control the library reads (the next-value functions' smallest
// step), and what the tests and proofs set to exercise it.  Each thread has its
// own control register, so it is read on every call, never cached.
//  - x86-64: MXCSR; flush-to-zero (bit 15) flushes subnormal results,
//    denormals-are-zero (bit 6) reads subnormal inputs as zero.  Either one
//    makes the smallest step FLT_MIN.
//  - AArch64: FPCR.FZ (bit 24) flushes subnormal inputs and results alike.
//  - elsewhere: no register is read; a subnormal that does not survive a
//    multiplication by one is being flushed.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FLUSH_TO_ZERO_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FLUSH_TO_ZERO_HPP

#include <array>
#include <cstdint>
#include <limits>

#if defined(__x86_64__) || defined(__SSE__)
#include <immintrin.h>
#endif

namespace vexal::math::detail::flush_to_zero {

// One way of flushing the processor offers, by the name the proofs print.
template <class Word> struct named_mode
{
    const char* name;
    Word bits;
};

#if defined(__x86_64__) || defined(__SSE__)

using control_word = unsigned;
inline control_word read_control() { return _mm_getcsr(); }
inline void write_control(control_word w) { _mm_setcsr(w); }

constexpr control_word flush_results = 0x8000; // FTZ
constexpr control_word flush_inputs = 0x0040;  // DAZ
constexpr control_word flush_bits = flush_results | flush_inputs;
// Bits 6-15 are control (flush modes, exception masks, rounding); bits 0-5
// are sticky status flags that arithmetic raises.
constexpr control_word control_bits = 0xffc0;
inline constexpr std::array<named_mode<control_word>, 3> modes{
    {{"ftz", flush_results}, {"daz", flush_inputs}, {"ftz+daz", flush_bits}}};

#elif defined(__aarch64__)

using control_word = std::uint64_t;
inline control_word read_control()
{
    control_word w;
    asm volatile("mrs %0, fpcr" : "=r"(w));
    return w;
}
inline void write_control(control_word w) { asm volatile("msr fpcr, %0" : : "r"(w) : "memory"); }

constexpr control_word flush_bits = control_word(1) << 24; // FZ
// FPCR holds control only (rounding, flush, default NaN, trap enables); the
// status flags live in FPSR.
constexpr control_word control_bits = ~control_word(0);
inline constexpr std::array<named_mode<control_word>, 1> modes{{{"fz", flush_bits}}};

#else

using control_word = unsigned;
inline control_word read_control() { return 0; }
inline void write_control(control_word) {}
constexpr control_word flush_bits = 0;
constexpr control_word control_bits = 0;
inline constexpr std::array<named_mode<control_word>, 0> modes{};

#endif

// True when this thread flushes subnormal results to zero or reads subnormal
// inputs as zero.
inline bool active()
{
    if constexpr (flush_bits != 0)
        return (read_control() & flush_bits) != 0;
    else
    {
        volatile float probe = std::numeric_limits<float>::denorm_min();
        return probe * 1 == 0;
    }
}

} // namespace vexal::math::detail::flush_to_zero

#endif
