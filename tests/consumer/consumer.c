/* A plain C99 user of the installed library: a few functions, errno, and
 * the version macros. */
#include <errno.h>
#include <stdio.h>

#include <vexal/math_c99f.h>

#if !defined(VEXAL_MATH_C99F_VERSION_MAJOR) || !defined(VEXAL_MATH_C99F_VERSION_MINOR) ||         \
    !defined(VEXAL_MATH_C99F_VERSION_PATCH)
#error "the version macros are missing"
#endif
#if VEXAL_MATH_C99F_VERSION != VEXAL_MATH_C99F_VERSION_MAJOR * 10000 +                            \
                                   VEXAL_MATH_C99F_VERSION_MINOR * 100 +                          \
                                   VEXAL_MATH_C99F_VERSION_PATCH
#error "VEXAL_MATH_C99F_VERSION disagrees with its parts"
#endif

int main(void)
{
    int ok;
    errno = 0;
    ok = vexal_copysignf(2.0f, -1.0f) == -2.0f && vexal_fmaxf(1.0f, 3.0f) == 3.0f &&
         vexal_cbrtf(27.0f) == 3.0f && vexal_lroundf(2.5f) == 3 && errno == 0;
    /* Outside the domain: a NaN and EDOM. */
    ok = ok && vexal_acoshf(0.5f) != vexal_acoshf(0.5f) && errno == EDOM;
    if (!ok)
    {
        puts("C consumer: wrong result");
        return 1;
    }
    printf("C consumer: ok (version %s)\n", VEXAL_MATH_C99F_VERSION_STRING);
    return 0;
}
