// The array forms, vexal_verff(n, x, y) and vexal_vhypotf(n, x, y, r): each
// element the scalar export's result, errno as the scalar calls in order
// leave it.  On x86-64 the widest vector form the processor runs is chosen
// once, while the library loads (an ifunc); AArch64 always has Advanced
// SIMD; elsewhere the array forms loop over the scalar exports.
#include <cstddef>

#include <vexal/math_c99f.h>

#include "forms.hpp"
#include "x86_vector_features.hpp"

#if defined(VEXAL_MATH_X86_IFUNC)
// Each line declares seventeen C functions, twelve unary and five binary, so the set names here
// must match the first argument each instruction set passes to VEXAL_VECTOR_DEFINE_ARRAYS, or the
// link fails. The resolvers below test from the widest set down and the first hit wins: a
// processor that passes both has_avx2 and has_avx gets the avx2 loop, so a new set must be tested
// ahead of the narrower ones. The sse loops have no test and are the fallback, so they must keep
// to what every x86-64 processor runs. Their type also serves as each resolver's return type,
// which requires the same signature in all four sets.
VEXAL_VECTOR_DECLARE_ARRAYS(sse)
VEXAL_VECTOR_DECLARE_ARRAYS(avx)
VEXAL_VECTOR_DECLARE_ARRAYS(avx2)
VEXAL_VECTOR_DECLARE_ARRAYS(avx512)

#define VEXAL_VECTOR_CHOICE(unused, name)                                                          \
    extern "C" [[gnu::visibility("hidden")]] decltype(&VEXAL_VECTOR_ARRAY(                         \
        sse, name)) vexal_resolve_v##name()                                                        \
    {                                                                                              \
        using namespace vexal_x86;                                                                 \
        return has_avx512f() ? VEXAL_VECTOR_ARRAY(avx512, name)                                    \
               : has_avx2()  ? VEXAL_VECTOR_ARRAY(avx2, name)                                      \
               : has_avx()   ? VEXAL_VECTOR_ARRAY(avx, name)                                       \
                             : VEXAL_VECTOR_ARRAY(sse, name);                                        \
    }
#define VEXAL_VECTOR_UNARY_EXPORT(unused, name)                                                    \
    VEXAL_VECTOR_CHOICE(, name)                                                                    \
    extern "C" void vexal_v##name(std::size_t n, const float* x, float* y)                         \
        __attribute__((ifunc("vexal_resolve_v" #name)));
#define VEXAL_VECTOR_BINARY_EXPORT(unused, name)                                                   \
    VEXAL_VECTOR_CHOICE(, name)                                                                    \
    extern "C" void vexal_v##name(std::size_t n, const float* x, const float* y, float* r)         \
        __attribute__((ifunc("vexal_resolve_v" #name)));
#elif defined(__aarch64__) && defined(__ELF__)
VEXAL_VECTOR_DECLARE_ARRAYS(neon)
#define VEXAL_VECTOR_UNARY_EXPORT(unused, name)                                                    \
    extern "C" void vexal_v##name(std::size_t n, const float* x, float* y)                         \
    {                                                                                              \
        VEXAL_VECTOR_ARRAY(neon, name)(n, x, y);                                                   \
    }
#define VEXAL_VECTOR_BINARY_EXPORT(unused, name)                                                   \
    extern "C" void vexal_v##name(std::size_t n, const float* x, const float* y, float* r)         \
    {                                                                                              \
        VEXAL_VECTOR_ARRAY(neon, name)(n, x, y, r);                                                \
    }
#else
#define VEXAL_VECTOR_UNARY_EXPORT(unused, name)                                                    \
    extern "C" void vexal_v##name(std::size_t n, const float* x, float* y)                         \
    {                                                                                              \
        for (std::size_t i = 0; i < n; ++i) y[i] = vexal_##name(x[i]);                             \
    }
#define VEXAL_VECTOR_BINARY_EXPORT(unused, name)                                                   \
    extern "C" void vexal_v##name(std::size_t n, const float* x, const float* y, float* r)         \
    {                                                                                              \
        for (std::size_t i = 0; i < n; ++i) r[i] = vexal_##name(x[i], y[i]);                       \
    }
#endif

VEXAL_VECTOR_UNARY(VEXAL_VECTOR_UNARY_EXPORT, )
VEXAL_VECTOR_BINARY(VEXAL_VECTOR_BINARY_EXPORT, )
