// The C library's functions as the library calls them: the platform computes
// the value, the library decides errno.  C libraries differ in what they
// report (the Windows runtime's ldexp says nothing of an underflow to zero,
// glibc's says ERANGE), so each call here keeps whatever the platform did to
// errno from the caller and then reports by one rule, the one glibc follows:
//  - exp, ldexp and pow: ERANGE when finite, nonzero arguments give an
//    infinite or zero result (not a subnormal one);
//  - log, log1p: ERANGE at the pole (0, -1), EDOM below it;
//  - pow: also ERANGE for a zero base under a negative exponent, EDOM for a
//    negative base under a finite exponent that is not an integer;
//  - sin: EDOM for an infinity; sqrt: EDOM below zero;
//  - frexp: nothing.
// NaN arguments report nothing, and the tests on them are quiet comparisons,
// which raise no FE_INVALID for a quiet NaN.  floor, trunc, fabs and copysign are exact
// and report nothing on any platform, so they are called directly.  The
// comparisons run in the caller's floating-point environment, as glibc's own
// do: under denormals-are-zero a subnormal argument counts as zero.  glibc
// 2.36 reports exactly so for every float argument widened to double (exp,
// also of 27 times it, log, log1p, sqrt, frexp), ldexp and ldexpf of a
// sample of floats (every 2^20th, every 2^12th subnormal, the three lowest
// significands of each exponent) by exponents from -330 to 330, ldexpf also
// under FTZ and DAZ, and 10^7 random pow pairs with a positive base.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_C_LIBRARY_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_C_LIBRARY_HPP

#include <cerrno>
#include <cmath>

namespace vexal::math::detail::c_library {

// An opaque write to v in memory, ordered with every other access to memory.
template <class T> inline void barrier(T& v) { asm volatile("" : "+m"(v) : : "memory"); }

// The platform's value of f(args...), with errno as it was before the call.
// GCC takes some of these functions for pure ones that never touch errno
// (sin, frexp), so without the barriers it would move the call before the
// save or drop the restore as a store of the value already there.
template <class F, class... A> inline auto keeping_errno(F f, A... args)
{
    const int saved = errno;
    (barrier(args), ...);
    auto result = f(args...);
    barrier(result);
    errno = saved;
    return result;
}

inline void report_if(bool condition, int code)
{
    if (condition) [[unlikely]]
        errno = code;
}

// A finite x whose result came out infinite or zero.
template <class T> inline bool out_of_range(T x, T result)
{
    return std::isfinite(x) && x != 0 && (std::isinf(result) || result == 0);
}

template <class T> inline T exp(T x)
{
    const T r = keeping_errno([](T v) { return std::exp(v); }, x);
    report_if(out_of_range(x, r), ERANGE);
    return r;
}

template <class T> inline T log(T x)
{
    const T r = keeping_errno([](T v) { return std::log(v); }, x);
    report_if(__builtin_islessequal(x, 0), x == 0 ? ERANGE : EDOM);
    return r;
}

template <class T> inline T log1p(T x)
{
    const T r = keeping_errno([](T v) { return std::log1p(v); }, x);
    report_if(__builtin_islessequal(x, -1), x == -1 ? ERANGE : EDOM);
    return r;
}

template <class T> inline T pow(T x, T y)
{
    const T r = keeping_errno([](T a, T b) { return std::pow(a, b); }, x, y);
    if (std::isfinite(x) && std::isfinite(y))
    {
        if (x == 0)
            report_if(y < 0, ERANGE);
        else if (x < 0 && std::trunc(y) != y)
            errno = EDOM;
        else
            report_if(std::isinf(r) || r == 0, ERANGE);
    }
    return r;
}

template <class T> inline T sin(T x)
{
    const T r = keeping_errno([](T v) { return std::sin(v); }, x);
    report_if(std::isinf(x), EDOM);
    return r;
}

// No C library reports anything for a root of a non-negative value, so that
// common case calls it directly.
template <class T> inline T sqrt(T x)
{
    if (__builtin_isgreaterequal(x, 0)) [[likely]]
        return std::sqrt(x);
    const T r = keeping_errno([](T v) { return std::sqrt(v); }, x);
    report_if(__builtin_isless(x, 0), EDOM);
    return r;
}

template <class T> inline T frexp(T x, int* e)
{
    return keeping_errno([](T v, int* p) { return std::frexp(v, p); }, x, e);
}

template <class T> inline T ldexp(T x, int k)
{
    const T r = keeping_errno([](T v, int n) { return std::ldexp(v, n); }, x, k);
    report_if(out_of_range(x, r), ERANGE);
    return r;
}

} // namespace vexal::math::detail::c_library

#endif
