// The AVX2 forms (vector function ABI 'd', eight lanes in ymm registers),
// compiled for AVX2.
#define VEXAL_VECTOR_TARGET "avx2"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"
#include "x86_row_block.hpp"

namespace {

#include "x86_ymm_lanes.hpp"

struct avx2_lanes : ymm_lanes
{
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
    // vgatherdpd on half the lanes.
    static half_doubles gather_half(const double* table, half_signed_words index)
    {
        const __m256d every = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        return half_doubles(
            _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, __m128i(index), every, 8));
    }
    // vgatherqpd, four doubles by four 64-bit indices, for each half; the
    // halves split and joined by shuffles, which stay in registers.
    static void gather_doubles_wide(const double* table, const wide_words& index, doubles& r)
    {
        const __m256d none = _mm256_setzero_pd();
        const __m256d every = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        const __m256d low = _mm256_mask_i64gather_pd(
            none, table, __m256i(__builtin_shufflevector(index, index, 0, 1, 2, 3)), every, 8);
        const __m256d high = _mm256_mask_i64gather_pd(
            none, table, __m256i(__builtin_shufflevector(index, index, 4, 5, 6, 7)), every, 8);
        r = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    // The even 32-bit halves of the two registers by shufps, put in order by
    // vpermpd.
    static words low_words(const wide_words& w)
    {
        const __m256 even =
            _mm256_shuffle_ps(__m256(__builtin_shufflevector(w, w, 0, 1, 2, 3)),
                              __m256(__builtin_shufflevector(w, w, 4, 5, 6, 7)), 0x88);
        return words(_mm256_permute4x64_pd(_mm256_castps_pd(even), 0xd8));
    }
    // Four doubles by the dword pairs of each 64-bit lane (vpermps).
    static __m256d row_of_four(const double* table, __m256i pair)
    {
        return _mm256_castps_pd(
            _mm256_permutevar8x32_ps(_mm256_loadu_ps(reinterpret_cast<const float*>(table)), pair));
    }
    // Sixteen doubles in four registers, looked up by the low four bits of
    // each 64-bit index: vpermps on each four, a double as two floats at
    // 2m and 2m + 1 (m the index's low two bits), then blends by bits 2 and
    // 3; fewer cycles than vgatherqpd on AMD.
    static half_doubles permute_half_16(const double* table, half_wide_words index)
    {
        const __m256i i = __m256i(index);
        const __m256i m = _mm256_shuffle_epi32(_mm256_and_si256(i, _mm256_set1_epi64x(3)), 0xa0);
        const __m256i pair =
            _mm256_add_epi32(_mm256_add_epi32(m, m), _mm256_set1_epi64x(1ll << 32));
        const __m256d bit2 = _mm256_castsi256_pd(_mm256_slli_epi64(i, 61));
        const __m256d bit3 = _mm256_castsi256_pd(_mm256_slli_epi64(i, 60));
        const __m256d low =
            _mm256_blendv_pd(row_of_four(table, pair), row_of_four(table + 4, pair), bit2);
        const __m256d high =
            _mm256_blendv_pd(row_of_four(table + 8, pair), row_of_four(table + 12, pair), bit2);
        return half_doubles(_mm256_blendv_pd(low, high, bit3));
    }
    // A table of four doubles by 64-bit lane indices from 0 to 3: vpermps
    // on the table's eight words, each index i as the pair 2i, 2i + 1.
    static void permute_doubles_4(const double* table, const wide_words& index, doubles& r)
    {
        const wide_words pair = (index << 33) | (index << 1) | (std::uint64_t(1) << 32);
        const __m256d low =
            row_of_four(table, __m256i(__builtin_shufflevector(pair, pair, 0, 1, 2, 3)));
        const __m256d high =
            row_of_four(table, __m256i(__builtin_shufflevector(pair, pair, 4, 5, 6, 7)));
        r = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVdN8##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx2_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx2, avx2_lanes)

#include "instruction_set_end.hpp"
