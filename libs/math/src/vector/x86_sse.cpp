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
    // movmskps: the lanes' top bits.
    static bool any_set(words m) { return _mm_movemask_ps(__m128(m)) != 0; }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVbN4##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, sse_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(sse, sse_lanes)

#include "instruction_set_end.hpp"
