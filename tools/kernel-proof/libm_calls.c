/* Counts the calls into the platform's mathematical library on the calling
 * thread.  The executable defines the functions that the library's reference
 * evaluation calls; exported from the executable, they take the place of the
 * system's (which they then call), so that the proof can tell on which
 * inputs an export reached the C library.  tests/check_libm_calls.sh
 * fails when the library calls a libm function that is not defined here. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

static _Thread_local unsigned long vexal_libm_calls;

unsigned long vexal_libm_calls_so_far(void) { return vexal_libm_calls; }

/* Resolved on first use: the library's load-time evaluations call before
 * the executable's own initialisers have run. */
#define FORWARD(type, name, params, args)                                                         \
    type name params                                                                               \
    {                                                                                              \
        static type(*volatile real) params;                                                        \
        type(*f) params = real;                                                                    \
        if (!f)                                                                                    \
        {                                                                                          \
            void* found = dlsym(RTLD_NEXT, #name);                                                 \
            memcpy(&f, &found, sizeof f);                                                          \
            real = f;                                                                              \
        }                                                                                          \
        ++vexal_libm_calls;                                                                        \
        return f args;                                                                             \
    }

FORWARD(double, exp, (double x), (x))
FORWARD(double, log, (double x), (x))
FORWARD(double, log1p, (double x), (x))
FORWARD(double, pow, (double x, double y), (x, y))
FORWARD(double, sin, (double x), (x))
FORWARD(double, sqrt, (double x), (x))
FORWARD(double, floor, (double x), (x))
FORWARD(double, trunc, (double x), (x))
FORWARD(double, ldexp, (double x, int e), (x, e))
FORWARD(double, frexp, (double x, int* e), (x, e))
FORWARD(float, log1pf, (float x), (x))
FORWARD(float, ldexpf, (float x, int e), (x, e))
FORWARD(float, frexpf, (float x, int* e), (x, e))
FORWARD(float, sqrtf, (float x), (x))
FORWARD(float, truncf, (float x), (x))
