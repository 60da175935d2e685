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
    static half_doubles sqrt_half(half_doubles a)
    {
        return half_doubles(_mm512_maskz_sqrt_pd(0xff, __m512d(a)));
    }
    // vgatherdpd, eight doubles by eight indices, for each half (masked
    // forms, every lane on: see all_lanes).  The halves of the indices by
    // extraction: through memory, the upper half's load waits for the store
    // (no forwarding from a wider store), which doubles a kernel's time.
    static void gather_doubles(const double* table, signed_words index, doubles& r)
    {
        const __m512d none = _mm512_setzero_pd();
        const __m512i i = __m512i(index);
        const __m512d low = _mm512_mask_i32gather_pd(
            none, 0xff, _mm512_maskz_extracti64x4_epi64(0xff, i, 0), table, 8);
        const __m512d high = _mm512_mask_i32gather_pd(
            none, 0xff, _mm512_maskz_extracti64x4_epi64(0xff, i, 1), table, 8);
        __builtin_memcpy(&r, &low, sizeof low);
        __builtin_memcpy(reinterpret_cast<char*>(&r) + sizeof low, &high, sizeof high);
    }
    static words quiet_less(floats a, floats b)
    {
        return words(_mm512_maskz_mov_epi32(_mm512_cmp_ps_mask(__m512(a), __m512(b), _CMP_LT_OQ),
                                            _mm512_set1_epi32(-1)));
    }
    static bool any_set(words m) { return _mm512_test_epi32_mask(__m512i(m), __m512i(m)) != 0; }
    static bool any_unordered(floats a, floats b)
    {
        return _mm512_cmp_ps_mask(__m512(a), __m512(b), _CMP_UNORD_Q) != 0;
    }
    // Four doubles of each lane's row as four columns (vector/table_rows.hpp).
    [[gnu::always_inline]] static void row_block(const double* table, const signed_words& start,
                                                 doubles (&c)[4])
    {
        vexal_x86::row_block_of_eight<0>(table, start, c);
        vexal_x86::row_block_of_eight<8>(table, start, c);
    }
    static half_doubles gather_half(const double* table, half_signed_words index)
    {
        return half_doubles(
            _mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xff, __m256i(index), table, 8));
    }
    // vgatherqpd, eight doubles by eight 64-bit indices, for each half; the
    // halves split and joined by shuffles, which stay in registers.
    static void gather_doubles_wide(const double* table, const wide_words& index, doubles& r)
    {
        const __m512d none = _mm512_setzero_pd();
        const __m512d low = _mm512_mask_i64gather_pd(
            none, 0xff, __m512i(__builtin_shufflevector(index, index, 0, 1, 2, 3, 4, 5, 6, 7)),
            table, 8);
        const __m512d high = _mm512_mask_i64gather_pd(
            none, 0xff,
            __m512i(__builtin_shufflevector(index, index, 8, 9, 10, 11, 12, 13, 14, 15)), table, 8);
        r = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                    15);
    }
    // vpermt2pd: a table of sixteen doubles in two registers, looked up by
    // the low four bits of each 64-bit index (the instruction reads no
    // others), for each half.
    static void permute_doubles_16(const double* table, const wide_words& index, doubles& r)
    {
        const __m512d first = _mm512_loadu_pd(table);
        const __m512d second = _mm512_loadu_pd(table + 8);
        const __m512d low = _mm512_permutex2var_pd(
            first, __m512i(__builtin_shufflevector(index, index, 0, 1, 2, 3, 4, 5, 6, 7)), second);
        const __m512d high = _mm512_permutex2var_pd(
            first, __m512i(__builtin_shufflevector(index, index, 8, 9, 10, 11, 12, 13, 14, 15)),
            second);
        r = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                    15);
    }
    // a b + c with a single rounding (vfmadd) on half the lanes: AVX-512F
    // has it, so the AVX-512 forms may fuse where their bodies say so.
    static half_doubles multiply_add(half_doubles a, half_doubles b, half_doubles c)
    {
        return half_doubles(_mm512_fmadd_pd(__m512d(a), __m512d(b), __m512d(c)));
    }
    // A table of thirty-two doubles in four registers, looked up by the low
    // five bits of each index: vpermt2pd on each sixteen and a blend by the
    // fifth bit, for each half; far fewer cycles than vgatherdpd on AMD.
    template <int Half>
    static __m512d permute_half_32(const __m512d (&t)[4], const signed_words& index)
    {
        const __m512i i = _mm512_maskz_cvtepu32_epi64(
            0xff, _mm512_maskz_extracti64x4_epi64(0xff, __m512i(index), Half));
        const __m512d low = _mm512_permutex2var_pd(t[0], i, t[1]);
        const __m512d high = _mm512_permutex2var_pd(t[2], i, t[3]);
        return _mm512_mask_blend_pd(_mm512_test_epi64_mask(i, _mm512_set1_epi64(16)), low, high);
    }
    static void permute_doubles_32(const double* table, const signed_words& index, doubles& r)
    {
        const __m512d t[4] = {_mm512_loadu_pd(table), _mm512_loadu_pd(table + 8),
                              _mm512_loadu_pd(table + 16), _mm512_loadu_pd(table + 24)};
        const __m512d low = permute_half_32<0>(t, index);
        const __m512d high = permute_half_32<1>(t, index);
        r = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                    15);
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVeN16##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx512_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx512, avx512_lanes)

#include "instruction_set_end.hpp"
