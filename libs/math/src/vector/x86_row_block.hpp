// The row_block primitive (vector/table_rows.hpp) of the AVX, AVX2 and
// AVX-512 lane types: each lane's four doubles in one unaligned load, then
// a transpose of four lanes' loads with unpacks and one 128-bit permute
// each (AVX), or of eight lanes' with unpacks and one two-source permute
// each (AVX-512), in place of four gathers.  Included inside each set's
// target region, so compiled for that set.
#ifndef VEXAL_MATH_SRC_VECTOR_X86_ROW_BLOCK_HPP
#define VEXAL_MATH_SRC_VECTOR_X86_ROW_BLOCK_HPP

#include <immintrin.h>

namespace vexal_x86 {

// Lanes g .. g + 3 of the four columns into c[j], for double lanes whose
// four at g lie in one __m256d.
template <int g, class Index, class Doubles>
[[gnu::always_inline]] inline void row_block_of_four(const double* table, const Index& start,
                                                     Doubles (&c)[4])
{
    const __m256d r0 = _mm256_loadu_pd(table + start[g]);
    const __m256d r1 = _mm256_loadu_pd(table + start[g + 1]);
    const __m256d r2 = _mm256_loadu_pd(table + start[g + 2]);
    const __m256d r3 = _mm256_loadu_pd(table + start[g + 3]);
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1); // c0 of 0, 1; c2 of 0, 1
    const __m256d t1 = _mm256_unpackhi_pd(r0, r1);
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3);
    const __m256d t3 = _mm256_unpackhi_pd(r2, r3);
    const __m256d column[4] = {
        _mm256_permute2f128_pd(t0, t2, 0x20),
        _mm256_permute2f128_pd(t1, t3, 0x20),
        _mm256_permute2f128_pd(t0, t2, 0x31),
        _mm256_permute2f128_pd(t1, t3, 0x31),
    };
    // Written out: GCC keeps a loop of these copies, through memory.
    __builtin_memcpy(reinterpret_cast<char*>(&c[0]) + g * 8, &column[0], sizeof column[0]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[1]) + g * 8, &column[1], sizeof column[1]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[2]) + g * 8, &column[2], sizeof column[2]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[3]) + g * 8, &column[3], sizeof column[3]);
}

// Four doubles from `low` and four from `high` in one register (the
// zero-masking forms: the plain ones start from an undefined vector that
// GCC 12 warns about).  A template, as the others: compiled only where
// used, in the AVX-512 file.
template <class Double>
[[gnu::always_inline]] inline __m512d rows_of_two(const Double* low, const Double* high)
{
    return _mm512_maskz_insertf64x4(0xff, _mm512_maskz_loadu_pd(0x0f, low), _mm256_loadu_pd(high),
                                    1);
}

// Lanes g .. g + 7: lanes l and l + 4 share a register, so that the
// unpacks pair lanes (0, 1), (2, 3) in each half, and one permute of two
// registers each puts the column in lane order.
template <int g, class Index, class Doubles>
[[gnu::always_inline]] inline void row_block_of_eight(const double* table, const Index& start,
                                                      Doubles (&c)[4])
{
    // The zero-masking forms with every lane kept, as above.
    constexpr __mmask8 every = 0xff;
    const __m512d z0 = rows_of_two(table + start[g], table + start[g + 4]);
    const __m512d z1 = rows_of_two(table + start[g + 1], table + start[g + 5]);
    const __m512d z2 = rows_of_two(table + start[g + 2], table + start[g + 6]);
    const __m512d z3 = rows_of_two(table + start[g + 3], table + start[g + 7]);
    const __m512d t0 = _mm512_maskz_unpacklo_pd(every, z0, z1); // c0, c2 of 0, 1 | of 4, 5
    const __m512d t1 = _mm512_maskz_unpackhi_pd(every, z0, z1);
    const __m512d t2 = _mm512_maskz_unpacklo_pd(every, z2, z3); // c0, c2 of 2, 3 | of 6, 7
    const __m512d t3 = _mm512_maskz_unpackhi_pd(every, z2, z3);
    const __m512i even = _mm512_set_epi64(13, 12, 5, 4, 9, 8, 1, 0);
    const __m512i odd = _mm512_set_epi64(15, 14, 7, 6, 11, 10, 3, 2);
    const __m512d column[4] = {
        _mm512_maskz_permutex2var_pd(every, t0, even, t2),
        _mm512_maskz_permutex2var_pd(every, t1, even, t3),
        _mm512_maskz_permutex2var_pd(every, t0, odd, t2),
        _mm512_maskz_permutex2var_pd(every, t1, odd, t3),
    };
    // Written out: GCC keeps a loop of these copies, through memory.
    __builtin_memcpy(reinterpret_cast<char*>(&c[0]) + g * 8, &column[0], sizeof column[0]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[1]) + g * 8, &column[1], sizeof column[1]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[2]) + g * 8, &column[2], sizeof column[2]);
    __builtin_memcpy(reinterpret_cast<char*>(&c[3]) + g * 8, &column[3], sizeof column[3]);
}

} // namespace vexal_x86

#endif
