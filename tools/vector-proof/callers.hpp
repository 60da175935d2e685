// How the proof calls a vector form: the lanes loaded from memory, the form
// called through a pointer with its ABI's vector type (in a function
// compiled for the form's instruction set, so that the vector travels in
// the register the ABI names), the result stored.  One caller per
// instruction set and arity; `runnable` says whether this processor has the
// set.
#ifndef VEXAL_TOOLS_VECTOR_PROOF_CALLERS_HPP
#define VEXAL_TOOLS_VECTOR_PROOF_CALLERS_HPP

#include <cstring>
#include <vector>

#if defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace vector_proof {

// Calls the form at fn on x (and y) and stores its lanes to r.
using caller = void (*)(void* fn, const float* x, const float* y, float* r);

struct instruction_set
{
    const char* name;   // as the proof prints it
    const char* prefix; // of the ABI name, up to the parameters: "_ZGVdN8"
    int width;
    bool runnable;
    caller unary, binary;
};

#define VEXAL_PROOF_CALLERS(set, attributes, vector_type, pointer_attributes)                      \
    attributes void set##_unary(void* fn, const float* x, const float*, float* r)                  \
    {                                                                                              \
        typedef vector_type (*form)(vector_type) pointer_attributes;                               \
        vector_type a;                                                                             \
        std::memcpy(&a, x, sizeof a);                                                              \
        a = reinterpret_cast<form>(fn)(a);                                                         \
        std::memcpy(r, &a, sizeof a);                                                              \
    }                                                                                              \
    attributes void set##_binary(void* fn, const float* x, const float* y, float* r)               \
    {                                                                                              \
        typedef vector_type (*form)(vector_type, vector_type) pointer_attributes;                  \
        vector_type a, b;                                                                          \
        std::memcpy(&a, x, sizeof a);                                                              \
        std::memcpy(&b, y, sizeof b);                                                              \
        a = reinterpret_cast<form>(fn)(a, b);                                                      \
        std::memcpy(r, &a, sizeof a);                                                              \
    }

#if defined(__x86_64__)
typedef float floats4 __attribute__((vector_size(16)));
typedef float floats8 __attribute__((vector_size(32)));
typedef float floats16 __attribute__((vector_size(64)));
VEXAL_PROOF_CALLERS(sse, , floats4, )
VEXAL_PROOF_CALLERS(avx, __attribute__((target("avx"))), floats8, )
VEXAL_PROOF_CALLERS(avx512, __attribute__((target("avx512f"))), floats16, )

// The AVX forms and the AVX2 ones share the ymm convention.
inline std::vector<instruction_set> instruction_sets()
{
    __builtin_cpu_init();
    return {
        {"sse", "_ZGVbN4", 4, true, sse_unary, sse_binary},
        {"avx", "_ZGVcN8", 8, __builtin_cpu_supports("avx") != 0, avx_unary, avx_binary},
        {"avx2", "_ZGVdN8", 8, __builtin_cpu_supports("avx2") != 0, avx_unary, avx_binary},
        {"avx512", "_ZGVeN16", 16, __builtin_cpu_supports("avx512f") != 0, avx512_unary,
         avx512_binary},
    };
}
#elif defined(__aarch64__)
VEXAL_PROOF_CALLERS(neon4, , float32x4_t, __attribute__((aarch64_vector_pcs)))
VEXAL_PROOF_CALLERS(neon2, , float32x2_t, __attribute__((aarch64_vector_pcs)))

inline std::vector<instruction_set> instruction_sets()
{
    return {
        {"neon4", "_ZGVnN4", 4, true, neon4_unary, neon4_binary},
        {"neon2", "_ZGVnN2", 2, true, neon2_unary, neon2_binary},
    };
}
#else
inline std::vector<instruction_set> instruction_sets() { return {}; }
#endif

#undef VEXAL_PROOF_CALLERS

} // namespace vector_proof

#endif
