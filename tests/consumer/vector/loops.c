/* Plain loops over the exports, as a C program writes them; built with
 * vectorisation on (-O3 -march=x86-64-v3), GCC calls the vector forms.
 * Every element must be the scalar call's result (each scalar call made
 * through a volatile pointer, which no compiler vectorises); when errno is
 * kept (VEXAL_KEEP_ERRNO: the loops under `#pragma omp simd`), errno must
 * end as the scalar loop leaves it. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vexal/math_c99f.h>

#if defined(VEXAL_KEEP_ERRNO)
#define LOOP _Pragma("omp simd") for
#else
#define LOOP for
#endif

/* With the eight-float vectors of x86-64-v3, 1031 elements make 128 full vectors and 7 left over,
   so the loop's remainder is checked as well as its vector body. */
#define N 1031
/* x and y are filled once by main and then only read. got and want are reused by each check, so a
   check must call compare before the next one starts. */
static float x[N], y[N], got[N], want[N];

/* Comparing representations lets a NaN match an identical NaN and tells -0 from +0; a float `==`
   would get both wrong. memcpy reads the bits without breaking the aliasing rules. */
static uint32_t bits(float f)
{
    uint32_t b;
    memcpy(&b, &f, sizeof b);
    return b;
}

static int failures;

/* Stops at the first differing element, so one function adds at most one failure, and errno is
   compared only once all N elements have matched. */
static void compare(const char *name, int got_errno, int want_errno)
{
    int i;
    for (i = 0; i < N; i++)
        if (bits(got[i]) != bits(want[i]))
        {
            printf("%s(%08x, %08x): %08x, the scalar call %08x\n", name, (unsigned)bits(x[i]),
                   (unsigned)bits(y[i]), (unsigned)bits(got[i]), (unsigned)bits(want[i]));
            failures++;
            return;
        }
#if defined(VEXAL_KEEP_ERRNO)
    if (got_errno != want_errno)
    {
        printf("%s: errno %d, the scalar loop %d\n", name, got_errno, want_errno);
        failures++;
    }
#else
    (void)got_errno;
    (void)want_errno;
#endif
}

/* The direct call in LOOP is the one the compiler may replace by a vector form; the call through
   the volatile pointer gives the reference. errno is cleared before each loop and saved in e
   between them, since the second clearing would lose the first result. The last errno is passed by
   value, so nothing compare prints can alter it. */
#define UNARY(f)                                                                                   \
    static void check_##f(void)                                                                    \
    {                                                                                              \
        float (*volatile scalar)(float) = vexal_##f;                                               \
        int i, e;                                                                                  \
        errno = 0;                                                                                 \
        LOOP(i = 0; i < N; i++) got[i] = vexal_##f(x[i]);                                          \
        e = errno;                                                                                 \
        errno = 0;                                                                                 \
        for (i = 0; i < N; i++) want[i] = scalar(x[i]);                                            \
        compare(#f, e, errno);                                                                     \
    }
#define BINARY(f)                                                                                  \
    static void check_##f(void)                                                                    \
    {                                                                                              \
        float (*volatile scalar)(float, float) = vexal_##f;                                        \
        int i, e;                                                                                  \
        errno = 0;                                                                                 \
        LOOP(i = 0; i < N; i++) got[i] = vexal_##f(x[i], y[i]);                                    \
        e = errno;                                                                                 \
        errno = 0;                                                                                 \
        for (i = 0; i < N; i++) want[i] = scalar(x[i], y[i]);                                      \
        compare(#f, e, errno);                                                                     \
    }
UNARY(acoshf) UNARY(asinhf) UNARY(atanhf) UNARY(cbrtf) UNARY(erff) UNARY(erfcf) UNARY(expm1f)
UNARY(lgammaf) UNARY(log1pf) UNARY(tgammaf) UNARY(roundf) UNARY(truncf)
BINARY(copysignf) BINARY(fmaxf) BINARY(fminf) BINARY(hypotf) BINARY(nextafterf)

int main(void)
{
    /* Bit patterns of every kind: a linear congruential walk, with the
     * exponent field often at its ends (zeros, subnormals, infinities,
     * NaNs). */
    uint32_t s = 12345u;
    int i;
    for (i = 0; i < N; i++)
    {
        uint32_t a, b;
        /* Unsigned arithmetic wraps modulo 2^32, and the fixed seed makes each run use the same
           inputs. Two steps are taken per element, one for x and one for y. */
        s = s * 1664525u + 1013904223u;
        a = s;
        s = s * 1664525u + 1013904223u;
        b = s;
        /* Clears the exponent field but keeps the sign and fraction, giving a zero or a subnormal. */
        if (i % 7 == 0) a &= 0x807fffffu;
        /* Sets the whole exponent field, giving an infinity or a NaN. Where both conditions hold
           (i = 0, 77, 154 and so on) this one wins, because it runs second. Only x is steered this
           way; y keeps the raw walk. */
        if (i % 11 == 0) a |= 0x7f800000u;
        memcpy(&x[i], &a, sizeof a);
        memcpy(&y[i], &b, sizeof b);
    }
    check_acoshf();
    check_asinhf();
    check_atanhf();
    check_cbrtf();
    check_erff();
    check_erfcf();
    check_expm1f();
    check_lgammaf();
    check_log1pf();
    check_tgammaf();
    check_roundf();
    check_truncf();
    check_copysignf();
    check_fmaxf();
    check_fminf();
    check_hypotf();
    check_nextafterf();
    if (failures != 0) return 1;
    puts("vectorised C loops: the scalar results");
    return 0;
}
