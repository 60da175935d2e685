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

#if defined(VEXAL_MATH_C99F_BUILDING)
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
