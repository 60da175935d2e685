// Exact and correctly rounded operations the float kernels build on, as
// processor instructions rather than calls into the platform's library.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ARITHMETIC_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_ARITHMETIC_HPP

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vexal::math::detail::kernels {

// The correctly rounded square root of x >= 0.  std::sqrt would keep a call
// to the library for negative arguments, only to set errno.
inline double sqrt_rounded(double x)
{
#ifdef __SSE2__
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#else
    return __builtin_sqrt(x);
#endif
}

} // namespace vexal::math::detail::kernels

#endif
