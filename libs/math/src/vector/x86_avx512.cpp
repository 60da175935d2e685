// The AVX-512 forms (vector function ABI 'e', sixteen lanes in zmm
// registers), compiled for AVX-512F, which is all that ABI assumes.
#define VEXAL_VECTOR_TARGET "avx512f"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"

namespace {

// The zero-masking intrinsics with every lane kept: the plain ones start
// from an undefined vector that GCC 12 warns about.
constexpr __mmask16 all_lanes = 0xffff;

struct avx512_lanes : vexal::math::vector::lanes<16>
{
    static floats max_or_second(floats a, floats b)
    {
        return floats(_mm512_maskz_max_ps(all_lanes, __m512(a), __m512(b)));
    }
    static floats min_or_second(floats a, floats b)
    {
        return floats(_mm512_maskz_min_ps(all_lanes, __m512(a), __m512(b)));
    }
    static floats sqrt(floats a) { return floats(_mm512_maskz_sqrt_ps(all_lanes, __m512(a))); }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVeN16##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx512_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx512, avx512_lanes)

#include "instruction_set_end.hpp"
