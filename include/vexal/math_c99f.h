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

#include <stddef.h>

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

/* Vector and array forms of the seventeen float functions of floats.
 *
 * Array forms, one per function, named as in vector math libraries (the
 * function's name with a v after the prefix, element count first, then the
 * inputs, then the output): vexal_verff(n, x, y) sets y[i] = vexal_erff(x[i])
 * for i < n, vexal_vhypotf(n, x, y, r) sets r[i] = vexal_hypotf(x[i], y[i]).
 * The output may be an input array itself.  Each element is the scalar
 * function's result bit for bit, and errno ends as the scalar calls in
 * order leave it.
 *
 * Vector forms: on x86-64 and AArch64 (ELF) the library also has forms under
 * the vector function ABI's names (_ZGVdN8v_vexal_erff, _ZGVnN4vv_vexal_hypotf,
 * ...), with the same results lane by lane.  GCC is told of them below, so
 * that a loop it vectorises calls them: a loop under `#pragma omp simd`
 * (-fopenmp-simd), keeping errno, or any loop when the program does not read
 * errno from math functions (-fno-math-errno, -ffast-math), where the
 * functions are declared const as GCC then takes the C library's.  They are
 * declared nothrow too (they throw nothing), which C++ loops need.  Other
 * compilers see OpenMP's `declare simd` when OpenMP is on.  Define
 * VEXAL_MATH_C99F_NO_VECTOR_DECLARATIONS to leave these declarations out. */
#if !defined(VEXAL_MATH_C99F_BUILDING) && !defined(VEXAL_MATH_C99F_NO_VECTOR_DECLARATIONS) &&      \
    defined(__ELF__) && defined(__LP64__) &&                                                       \
    (defined(__x86_64__) || (defined(__aarch64__) && !defined(__ARM_FEATURE_SVE)))
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 6
#if defined(__NO_MATH_ERRNO__)
#define VEXAL_MATH_C99F_VECTOR __attribute__((__simd__("notinbranch"), __nothrow__, __const__))
#else
#define VEXAL_MATH_C99F_VECTOR __attribute__((__simd__("notinbranch"), __nothrow__))
#endif
#elif defined(_OPENMP) && _OPENMP >= 201307
#define VEXAL_MATH_C99F_VECTOR _Pragma("omp declare simd notinbranch")
#endif
#endif
#if defined(VEXAL_MATH_C99F_VECTOR)
VEXAL_MATH_C99F_VECTOR float vexal_acoshf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_asinhf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_atanhf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_cbrtf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_copysignf(float x, float y);
VEXAL_MATH_C99F_VECTOR float vexal_erff(float x);
VEXAL_MATH_C99F_VECTOR float vexal_erfcf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_expm1f(float x);
VEXAL_MATH_C99F_VECTOR float vexal_fmaxf(float x, float y);
VEXAL_MATH_C99F_VECTOR float vexal_fminf(float x, float y);
VEXAL_MATH_C99F_VECTOR float vexal_hypotf(float x, float y);
VEXAL_MATH_C99F_VECTOR float vexal_lgammaf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_log1pf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_nextafterf(float x, float y);
VEXAL_MATH_C99F_VECTOR float vexal_roundf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_tgammaf(float x);
VEXAL_MATH_C99F_VECTOR float vexal_truncf(float x);
#endif

VEXAL_MATH_C99F_API void vexal_vacoshf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vasinhf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vatanhf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vcbrtf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vcopysignf(size_t n, const float *x, const float *y, float *r);
VEXAL_MATH_C99F_API void vexal_verff(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_verfcf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vexpm1f(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vfmaxf(size_t n, const float *x, const float *y, float *r);
VEXAL_MATH_C99F_API void vexal_vfminf(size_t n, const float *x, const float *y, float *r);
VEXAL_MATH_C99F_API void vexal_vhypotf(size_t n, const float *x, const float *y, float *r);
VEXAL_MATH_C99F_API void vexal_vlgammaf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vlog1pf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vnextafterf(size_t n, const float *x, const float *y, float *r);
VEXAL_MATH_C99F_API void vexal_vroundf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vtgammaf(size_t n, const float *x, float *y);
VEXAL_MATH_C99F_API void vexal_vtruncf(size_t n, const float *x, float *y);

#ifdef __cplusplus
} /* extern "C" */

/* Float classification with C++ linkage.  The names are parenthesised so
 * that the C library's function-like macros of the same names cannot expand
 * them.  Only the float specialisations exist (in the library): a call with
 * anything else, a double, an integer, a class that converts to float, or
 * an explicit template argument such as isnan<double>, instantiates the
 * template below, whose static assertion stops the compilation with its
 * message instead of failing to link.  Convert the argument to float. */
namespace vexal {
namespace math {
namespace tr1 {

namespace detail {
/* false, but known only once T is: the assertion fires on instantiation */
template <class T> struct float_only
{
    static const bool value = false;
};
} /* namespace detail */

#define VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(R, name)                                                \
    template <class T> R(name)(T)                                                                  \
    {                                                                                              \
        static_assert(detail::float_only<T>::value,                                                \
                      "vexal::math::tr1 classifies float only: convert the argument to float");    \
        return R();                                                                                \
    }                                                                                              \
    template <> VEXAL_MATH_C99F_API R name<float>(float x);
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(bool, signbit)
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(int, fpclassify)
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(bool, isfinite)
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(bool, isinf)
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(bool, isnan)
VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY(bool, isnormal)
#undef VEXAL_MATH_C99F_TR1_FOR_FLOAT_ONLY

} /* namespace tr1 */
} /* namespace math */
} /* namespace vexal */
#endif

#endif /* VEXAL_MATH_C99F_H */
