// The SSE forms (vector function ABI 'b', four lanes in xmm registers):
// the x86-64 baseline, so no target of their own.
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"

namespace {

struct sse_lanes : vexal::math::vector::lanes<4>
{
    static floats max_or_second(floats a, floats b)
    {
        return floats(_mm_max_ps(__m128(a), __m128(b)));
    }
    static floats min_or_second(floats a, floats b)
    {
        return floats(_mm_min_ps(__m128(a), __m128(b)));
    }
    static floats sqrt(floats a) { return floats(_mm_sqrt_ps(__m128(a))); }
    static bool any_set(words m) { return _mm_movemask_ps(__m128(m)) != 0; }
    static bool any_unordered(floats a, floats b)
    {
        return _mm_movemask_ps(_mm_cmpunord_ps(__m128(a), __m128(b))) != 0;
    }
    static half_doubles sqrt_half(half_doubles a) { return half_doubles(_mm_sqrt_pd(__m128d(a))); }
    // pmaddwd: the high halves, zero, add nothing.
    static words multiply_small(words a, words b)
    {
        return words(_mm_madd_epi16(__m128i(a), __m128i(b)));
    }
    // The even 32-bit halves of the two registers, in one shufps.
    static words low_words(const wide_words& w)
    {
        return words(_mm_shuffle_ps(__m128(__builtin_shufflevector(w, w, 0, 1)),
                                    __m128(__builtin_shufflevector(w, w, 2, 3)), 0x88));
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVbN4##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, sse_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(sse, sse_lanes)

#include "instruction_set_end.hpp"
