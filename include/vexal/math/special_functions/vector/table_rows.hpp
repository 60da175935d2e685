// Four consecutive doubles of each lane's table row, as four double lanes:
// c[j] holds row[offset + j] of every lane.  The same values a gather of
// each column gives, but loaded a row piece at a time (four doubles per
// load, or two) and transposed with shuffles: a gather takes a load per
// lane and column, and is slow on some processors (AMD's).  For the
// polynomial tables of the gamma lane bodies, whose rows hold ten and
// fourteen coefficients.  Written out without loops or variable indices,
// which GCC would take through memory.
// Through references, as lanes.hpp's gather: double lanes by value would
// change the calling convention between sets.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TABLE_ROWS_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_TABLE_ROWS_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

namespace table_rows_detail {

typedef double pair __attribute__((vector_size(16)));
// A pair as it lies in the table: eight-byte aligned, read as doubles.
typedef double table_pair __attribute__((vector_size(16), aligned(8), may_alias));

// Lanes g and g + 1 of the four columns, and on to the last lane.
template <class L, int g>
[[gnu::always_inline]] inline void pairs(const double* table, const typename L::signed_words& start,
                                         typename L::doubles (&c)[4])
{
    if constexpr (g < L::width)
    {
        const pair p0 = *reinterpret_cast<const table_pair*>(table + start[g]);
        const pair p1 = *reinterpret_cast<const table_pair*>(table + start[g + 1]);
        const pair q0 = *reinterpret_cast<const table_pair*>(table + start[g] + 2);
        const pair q1 = *reinterpret_cast<const table_pair*>(table + start[g + 1] + 2);
        const pair column[4] = {
            __builtin_shufflevector(p0, p1, 0, 2),
            __builtin_shufflevector(p0, p1, 1, 3),
            __builtin_shufflevector(q0, q1, 0, 2),
            __builtin_shufflevector(q0, q1, 1, 3),
        };
        __builtin_memcpy(reinterpret_cast<char*>(&c[0]) + g * sizeof(double), &column[0], 16);
        __builtin_memcpy(reinterpret_cast<char*>(&c[1]) + g * sizeof(double), &column[1], 16);
        __builtin_memcpy(reinterpret_cast<char*>(&c[2]) + g * sizeof(double), &column[2], 16);
        __builtin_memcpy(reinterpret_cast<char*>(&c[3]) + g * sizeof(double), &column[3], 16);
        pairs<L, g + 2>(table, start, c);
    }
}

} // namespace table_rows_detail

// row_start[l] is the index of lane l's row in `table`; the four doubles
// from row_start[l] + offset lie inside the table.  The lane type's
// row_block where it has one (the x86 sets from AVX on), else pairs of
// lanes transposed with two-lane shuffles (SSE, Advanced SIMD).
template <class L>
[[gnu::always_inline]] inline void row_block(const double* table,
                                             const typename L::signed_words& row_start, int offset,
                                             typename L::doubles (&c)[4])
{
    if constexpr (requires { L::row_block(table, row_start, c); })
        L::row_block(table + offset, row_start, c);
    else
        table_rows_detail::pairs<L, 0>(table + offset, row_start, c);
}

} // namespace vexal::math::vector

#endif
