// The AVX2 forms (vector function ABI 'd', eight lanes in ymm registers),
// compiled for AVX2.
#define VEXAL_VECTOR_TARGET "avx2"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"
#include "x86_row_block.hpp"

namespace {

struct avx2_lanes : vexal::math::vector::lanes<8>
{
    static floats max_or_second(floats a, floats b)
    {
        return floats(_mm256_max_ps(__m256(a), __m256(b)));
    }
    static floats min_or_second(floats a, floats b)
    {
        return floats(_mm256_min_ps(__m256(a), __m256(b)));
    }
    static floats sqrt(floats a) { return floats(_mm256_sqrt_ps(__m256(a))); }
    // vgatherdpd, four doubles by four indices, for each half; the masked
    // form with every lane on, since GCC 12 warns about the plain one's
    // undefined start.
    static void gather_doubles(const double* table, signed_words index, doubles& r)
    {
        const __m256i i = __m256i(index);
        const __m256d none = _mm256_setzero_pd();
        const __m256d every = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        const __m256d low =
            _mm256_mask_i32gather_pd(none, table, _mm256_castsi256_si128(i), every, 8);
        const __m256d high =
            _mm256_mask_i32gather_pd(none, table, _mm256_extracti128_si256(i, 1), every, 8);
        __builtin_memcpy(&r, &low, sizeof low);
        __builtin_memcpy(reinterpret_cast<char*>(&r) + sizeof low, &high, sizeof high);
    }
    // Four doubles of each lane's row as four columns (vector/table_rows.hpp).
    [[gnu::always_inline]] static void row_block(const double* table, const signed_words& start,
                                                 doubles (&c)[4])
    {
        vexal_x86::row_block_of_four<0>(table, start, c);
        vexal_x86::row_block_of_four<4>(table, start, c);
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVdN8##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx2_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx2, avx2_lanes)

#include "instruction_set_end.hpp"
