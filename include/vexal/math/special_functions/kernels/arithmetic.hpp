// Exact and correctly rounded operations the float kernels build on, as
// processor instructions rather than calls into the platform's library.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ARITHMETIC_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ARITHMETIC_HPP

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace vexal::math::detail::kernels {

// Added to a double t with |t| < 2^51 in round-to-nearest, 1.5 * 2^52 leaves
// the nearest integer to t in the sum's low bits; subtracted again, it gives
// that integer as a double, exactly.
inline constexpr double round_shift = 0x1.8p52;

inline double nearest_integer(double t) { return (t + round_shift) - round_shift; }

// The correctly rounded square root of x >= 0.  std::sqrt (and
// __builtin_sqrt) would keep a call to the library for negative arguments,
// only to set errno; the intrinsics are sqrtsd and fsqrt alone.  The other
// lane is left undefined, so that nothing copies or clears it.
[[gnu::always_inline]] inline double sqrt_rounded(double x)
{
#if defined(__SSE2__)
    __m128d v = _mm_undefined_pd();
    v[0] = x;
    return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#elif defined(__aarch64__) && defined(__ARM_NEON)
    return vget_lane_f64(vsqrt_f64(vdup_n_f64(x)), 0);
#else
    return __builtin_sqrt(x);
#endif
}

} // namespace vexal::math::detail::kernels

#endif
