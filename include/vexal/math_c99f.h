/* libvexal_math_c99f: single-precision C99 mathematical functions.
 *
 * Errors are reported the C way: errno is set to EDOM or ERANGE and a
 * substitute value is returned.  Every function is reentrant and may be
 * called from any thread.
 *
 * This header is all a program needs, from C99 and from C++11 on.
 */
#ifndef VEXAL_MATH_C99F_H
#define VEXAL_MATH_C99F_H

#include <vexal/math_c99f_version.h>

#if defined(VEXAL_MATH_C99F_BUILDING) && !defined(_WIN32)
#define VEXAL_MATH_C99F_API __attribute__((visibility("default")))
#else
#define VEXAL_MATH_C99F_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

VEXAL_MATH_C99F_API float vexal_acoshf(float x);
VEXAL_MATH_C99F_API float vexal_asinhf(float x);
VEXAL_MATH_C99F_API float vexal_atanhf(float x);
VEXAL_MATH_C99F_API float vexal_cbrtf(float x);
VEXAL_MATH_C99F_API float vexal_copysignf(float x, float y);
VEXAL_MATH_C99F_API float vexal_erff(float x);
VEXAL_MATH_C99F_API float vexal_erfcf(float x);
VEXAL_MATH_C99F_API float vexal_expm1f(float x);
VEXAL_MATH_C99F_API float vexal_fmaxf(float x, float y);
VEXAL_MATH_C99F_API float vexal_fminf(float x, float y);
VEXAL_MATH_C99F_API float vexal_hypotf(float x, float y);
VEXAL_MATH_C99F_API float vexal_lgammaf(float x);
VEXAL_MATH_C99F_API long long vexal_llroundf(float x);
VEXAL_MATH_C99F_API float vexal_log1pf(float x);
VEXAL_MATH_C99F_API long vexal_lroundf(float x);
VEXAL_MATH_C99F_API float vexal_nextafterf(float x, float y);
VEXAL_MATH_C99F_API float vexal_nexttowardf(float x, long double y);
VEXAL_MATH_C99F_API float vexal_roundf(float x);
VEXAL_MATH_C99F_API float vexal_tgammaf(float x);
VEXAL_MATH_C99F_API float vexal_truncf(float x);

#ifdef __cplusplus
} /* extern "C" */

/* Float classification with C++ linkage.  The names are parenthesised so
 * that the C library's function-like macros of the same names cannot expand
 * them.  Only the float instances exist: a call with a double, a long double
 * or an integer picks one of the deleted overloads below and fails to
 * compile instead of failing to link.  Convert the argument to float. */
namespace vexal {
namespace math {
namespace tr1 {

template <class T> VEXAL_MATH_C99F_API bool(signbit)(T x);
template <class T> VEXAL_MATH_C99F_API int(fpclassify)(T x);
template <class T> VEXAL_MATH_C99F_API bool(isfinite)(T x);
template <class T> VEXAL_MATH_C99F_API bool(isinf)(T x);
template <class T> VEXAL_MATH_C99F_API bool(isnan)(T x);
template <class T> VEXAL_MATH_C99F_API bool(isnormal)(T x);

extern template bool signbit<float>(float);
extern template int fpclassify<float>(float);
extern template bool isfinite<float>(float);
extern template bool isinf<float>(float);
extern template bool isnan<float>(float);
extern template bool isnormal<float>(float);

/* vexal::math::tr1 classifies float only: convert the argument to float. */
#define VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(T)                                                   \
    bool(signbit)(T) = delete;                                                                     \
    int(fpclassify)(T) = delete;                                                                   \
    bool(isfinite)(T) = delete;                                                                    \
    bool(isinf)(T) = delete;                                                                       \
    bool(isnan)(T) = delete;                                                                       \
    bool(isnormal)(T) = delete;
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(double)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(long double)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(bool)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(char)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(signed char)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(unsigned char)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(short)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(unsigned short)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(int)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(unsigned)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(long)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(unsigned long)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(long long)
VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY(unsigned long long)
#undef VEXAL_MATH_C99F_TR1_IS_FOR_FLOAT_ONLY

} /* namespace tr1 */
} /* namespace math */
} /* namespace vexal */
#endif

#endif /* VEXAL_MATH_C99F_H */
