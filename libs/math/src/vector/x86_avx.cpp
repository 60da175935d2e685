// The AVX forms (vector function ABI 'c', eight lanes in ymm registers),
// compiled for AVX: integer lanes go through two xmm halves.
#define VEXAL_VECTOR_TARGET "avx"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"
#include "x86_row_block.hpp"

namespace {

struct avx_lanes : vexal::math::vector::lanes<8>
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
    // Four doubles of each lane's row as four columns (vector/table_rows.hpp).
    [[gnu::always_inline]] static void row_block(const double* table, const signed_words& start,
                                                 doubles (&c)[4])
    {
        vexal_x86::row_block_of_four<0>(table, start, c);
        vexal_x86::row_block_of_four<4>(table, start, c);
    }
};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVcN8##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx, avx_lanes)

#include "instruction_set_end.hpp"
