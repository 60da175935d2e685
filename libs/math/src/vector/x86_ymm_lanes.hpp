// The members the AVX and AVX2 lane types share (eight lanes in ymm
// registers): included by each inside its anonymous namespace, so that
// each file compiles its own copy for its own instruction set.
struct ymm_lanes : vexal::math::vector::lanes<8>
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
    static words quiet_less(floats a, floats b)
    {
        return words(_mm256_cmp_ps(__m256(a), __m256(b), _CMP_LT_OQ));
    }
    static bool any_set(words m) { return _mm256_movemask_ps(__m256(m)) != 0; }
    static bool any_unordered(floats a, floats b)
    {
        return _mm256_movemask_ps(_mm256_cmp_ps(__m256(a), __m256(b), _CMP_UNORD_Q)) != 0;
    }
    // Four doubles of each lane's row as four columns (vector/table_rows.hpp).
    [[gnu::always_inline]] static void row_block(const double* table, const signed_words& start,
                                                 doubles (&c)[4])
    {
        vexal_x86::row_block_of_four<0>(table, start, c);
        vexal_x86::row_block_of_four<4>(table, start, c);
    }
    static half_doubles sqrt_half(half_doubles a)
    {
        return half_doubles(_mm256_sqrt_pd(__m256d(a)));
    }
};
