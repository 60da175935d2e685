// The AVX-512 forms (vector function ABI 'e', sixteen lanes in zmm
// registers), compiled for AVX-512F, which is all that ABI assumes.
#define VEXAL_VECTOR_TARGET "avx512f"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"
#include "x86_row_block.hpp"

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
    // vgatherdpd, eight doubles by eight indices, for each half (masked
    // forms, every lane on: see all_lanes).
    static void gather_doubles(const double* table, signed_words index, doubles& r)
    {
        const __m512d none = _mm512_setzero_pd();
        __m256i low_index, high_index;
        __builtin_memcpy(&low_index, &index, sizeof low_index);
        __builtin_memcpy(&high_index, reinterpret_cast<const char*>(&index) + sizeof low_index,
                         sizeof high_index);
        const __m512d low = _mm512_mask_i32gather_pd(none, 0xff, low_index, table, 8);
        const __m512d high = _mm512_mask_i32gather_pd(none, 0xff, high_index, table, 8);
        __builtin_memcpy(&r, &low, sizeof low);
        __builtin_memcpy(reinterpret_cast<char*>(&r) + sizeof low, &high, sizeof high);
    }
    // Four doubles of each lane's row as four columns (vector/table_rows.hpp).
    [[gnu::always_inline]] static void row_block(const double* table, const signed_words& start,
                                                 doubles (&c)[4])
    {
        vexal_x86::row_block_of_eight<0>(table, start, c);
        vexal_x86::row_block_of_eight<8>(table, start, c);
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVeN16##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx512_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx512, avx512_lanes)

#include "instruction_set_end.hpp"
