// erff on lanes: the scalar kernel (kernels/erff.hpp) on every lane, in
// double, the same operations in the same order on the same coefficients,
// so each lane's double is the scalar kernel's; its rounding test decides
// the lane as there, and the double's rounding to float is the export's
// result.  The kernel's two polynomials have one shape (degree 7, even and
// odd parts in Estrin's order), so one evaluation serves both: the
// near-zero coefficients and the binade table's rows side by side in
// erf_rows, a row index and an argument per lane.  The argument is
// a * s - c, exact in double: z^2 near zero (s = a, c = 0), z - c from the
// table (s = 1, c the interval's midpoint), chosen on floats before the
// widening.  The sign comes back through a factor, z near zero and +-1
// from the table, exact either way.  Lanes from 0x1.f5a88ap+1 on, the
// infinities included, are +-1 as in the kernel; those the rounding test
// leaves in doubt (one float in 2^21), NaNs and arguments below the tiny
// threshold, whose results may be subnormal and report, go to the scalar
// export.  Lanes are classified on their bits, and the lanes the vector
// path does not evaluate take 1.0's row and argument before any
// floating-point operation, so no NaN or infinity reaches one.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFF_HPP

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/erf_tables.hpp>
#include <vexal/math/special_functions/kernels/erff.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace erf_lanes {

namespace k = vexal::math::detail::kernels;

// The kernels' coefficient rows in one table, so that one evaluation
// serves every lane whichever polynomial it takes: the near-zero polynomial
// (row 0), erf's binade table from 0.5 (rows 1 to 48), erfc's from 0.5
// (49 to 80), erfc(z) exp(z^2)'s from 2 (81 to 117).  Copies of
// kernels/erf_tables.hpp's, made by the compiler.
template <std::size_t N> struct rows
{
    alignas(64) double c[N][8] = {};
    constexpr std::size_t append(std::size_t at, const double (&row)[8])
    {
        for (int j = 0; j < 8; ++j) c[at][j] = row[j];
        return at + 1;
    }
    template <std::size_t M> constexpr std::size_t append(std::size_t at, const double (&t)[M][8])
    {
        for (std::size_t i = 0; i < M; ++i) append(at + i, t[i]);
        return at + M;
    }
};

inline constexpr std::size_t erf_row = 1;
inline constexpr std::size_t erfc_row = erf_row + std::size(k::erf_detail::erf_table);
inline constexpr std::size_t erfc_scaled_row = erfc_row + std::size(k::erf_detail::erfc_table);
inline constexpr std::size_t row_count =
    erfc_scaled_row + std::size(k::erf_detail::erfc_scaled_table);

inline constexpr rows<row_count> erf_rows = [] {
    rows<row_count> r;
    r.append(0, k::erf_detail::near_zero);
    r.append(erf_row, k::erf_detail::erf_table);
    r.append(erfc_row, k::erf_detail::erfc_table);
    r.append(erfc_scaled_row, k::erf_detail::erfc_scaled_table);
    return r;
}();

// A float's binade and its leading four significand bits, the key whose
// difference from the first binade's is a binade table's row (the float
// form of erf_detail's table_shift and from_half, from_two); and the low
// bits below them, whose middle is the interval's midpoint.
inline constexpr int key_shift = 23 - 4;
inline constexpr std::uint32_t below_key = (std::uint32_t(1) << key_shift) - 1;
inline constexpr std::uint32_t midpoint_bit = std::uint32_t(1) << (key_shift - 1);
inline constexpr std::uint32_t half_key = vexal::math::detail::exponent_of_half << (23 - key_shift);
inline constexpr std::uint32_t two_key = (vexal::math::detail::exponent_of_one + 1)
                                         << (23 - key_shift);
static_assert(erfc_scaled_row - erfc_row == two_key - half_key,
              "erfc's rows run on into erfc(z) exp(z^2)'s");

inline constexpr std::uint32_t bits_of(double v) { return std::bit_cast<std::uint32_t>(float(v)); }
inline constexpr std::uint32_t half_bits = bits_of(0.5);
inline constexpr std::uint32_t one_bits = bits_of(1.0);

// c[0] + c[1] t + ... + c[7] t^7 in the kernels' order
// (erf_detail::polynomial), on lanes of any width.  Double lanes go by
// reference here and below: passed by value, those twice the floats' width
// would change the calling convention between sets.
template <class V> inline void estrin(const V (&c)[8], const V& t, V& p)
{
    const V t2 = t * t;
    const V t4 = t2 * t2;
    const V even = (c[0] + c[2] * t2) + t4 * (c[4] + c[6] * t2);
    const V odd = (c[1] + c[3] * t2) + t4 * (c[5] + c[7] * t2);
    p = even + t * odd;
}

// The polynomial of each lane's row at its t for the lanes 4G to 4G + 3,
// from their transposed rows.
template <class L, std::size_t G>
inline void group_polynomial(typename L::words at, const typename L::doubles& t, quad& p)
{
    quad c[8];
    row_columns<L>(&erf_rows.c[0][0], at, 4 * G, c);
    const quad tg = __builtin_shufflevector(t, t, 4 * G, 4 * G + 1, 4 * G + 2, 4 * G + 3);
    estrin(c, tg, p);
}

// Every group's in turn, so that only one group's coefficients are live at
// once, then the groups joined.
template <class L, std::size_t... G>
inline void polynomial_groups(typename L::words at, const typename L::doubles& t,
                              typename L::doubles& p, std::index_sequence<G...>)
{
    quad q[sizeof...(G)];
    (group_polynomial<L, G>(at, t, q[G]), ...);
    if constexpr (L::width == 4)
        p = q[0];
    else if constexpr (L::width == 8)
        p = __builtin_shufflevector(q[0], q[1], 0, 1, 2, 3, 4, 5, 6, 7);
    else
        p = __builtin_shufflevector(__builtin_shufflevector(q[0], q[1], 0, 1, 2, 3, 4, 5, 6, 7),
                                    __builtin_shufflevector(q[2], q[3], 0, 1, 2, 3, 4, 5, 6, 7), 0,
                                    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// The same lane by lane where the width is not a multiple of four.
template <class L>
inline void polynomial(typename L::words row, const typename L::doubles& t, typename L::doubles& p)
{
    const typename L::words at = row * 8;
    if constexpr (L::width % 4 == 0)
        polynomial_groups<L>(at, t, p, std::make_index_sequence<L::width / 4>());
    else
    {
        typename L::doubles c[8];
        for (int l = 0; l < L::width; ++l)
            for (int j = 0; j < 8; ++j) c[j][l] = erf_rows.c[0][at[l] + j];
        estrin(c, t, p);
    }
}

// The argument a * s - c of the row's polynomial for magnitudes m (float
// bits), near zero where `near` is set, from the binade table elsewhere.
template <class L>
inline void argument(typename L::words m, typename L::words near, typename L::doubles& t)
{
    using words = typename L::words;
    using doubles = typename L::doubles;
    const words centre = (m & ~below_key) | midpoint_bit;
    const doubles a = __builtin_convertvector(as_floats<L>(m), doubles);
    const doubles s =
        __builtin_convertvector(as_floats<L>(select<L>(near, m, words{} + one_bits)), doubles);
    const doubles c = __builtin_convertvector(as_floats<L>(centre & ~near), doubles);
    t = a * s - c;
}

} // namespace erf_lanes

template <class L> inline typename L::floats erff(typename L::floats x, unary_scalar scalar)
{
    namespace e = erf_lanes;
    namespace kd = vexal::math::detail::kernels::erff_detail;
    using words = typename L::words;
    using doubles = typename L::doubles;
    constexpr std::uint32_t tiny_bits = e::bits_of(kd::tiny_float);
    constexpr std::uint32_t one_limit_bits = e::bits_of(kd::one_limit);
    constexpr std::uint32_t infinity_bits = vexal::math::detail::infinity_bits;
    const words bits = as_words<L>(x);
    const words sign = bits & vexal::math::detail::float_layout::sign;
    const words m = bits ^ sign;
    const words near = mask<L>(m - tiny_bits < e::half_bits - tiny_bits);
    const words table = mask<L>(m - e::half_bits < one_limit_bits - e::half_bits);
    const words one = mask<L>(m - one_limit_bits <= infinity_bits - one_limit_bits);
    const words evaluated = near | table;
    const words em = select<L>(evaluated, m, words{} + e::one_bits);
    const words row = ((em >> e::key_shift) - (e::half_key - e::erf_row)) & ~near;
    // z near zero, +-1 from the table: the kernel's sign.
    const doubles factor = __builtin_convertvector(
        as_floats<L>(select<L>(near, em | sign, sign | e::one_bits)), doubles);
    doubles t, p;
    e::argument<L>(em, near, t);
    e::polynomial<L>(row, t, p);
    const doubles y = factor * p;
    const typename L::floats r = select<L>(one, as_floats<L>(sign | e::one_bits),
                                           __builtin_convertvector(y, typename L::floats));
    return rare_lanes<L>(r, ~(one | (evaluated & rounding_is_decided<L>(y, kd::bound))), x, scalar);
}

} // namespace vexal::math::vector

#endif
