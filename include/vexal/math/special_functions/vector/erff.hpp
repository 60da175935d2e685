// erff on lanes, two ways.  Where the instruction set permutes a register
// by lane indices in one instruction (AVX2's vpermps):
// erf(|z|) in double by a polynomial of degree 13 on one of four intervals
// of |z| (tools/generators/erff_lanes.sollya), each coefficient picked per
// lane from a row of four by one permute, in Estrin's order: fewer
// instructions than the scalar kernel's (kernels/erff.hpp) degree 7 on 48
// intervals, whose rows each lane loads and transposes.  That double
// differs from the kernel's, so the lanes take the rounding test with this
// evaluation's own bound (erff_bound): where it passes the float is the
// correctly rounded erf(|z|), which is the kernel's and the reference's,
// the margin for the reference's own error being the kernel's; the vector
// proof shows every lane equal to the scalar export on all inputs.  The
// float takes z's sign on its bits.  Elsewhere (SSE, AVX, AVX-512, where
// this way measured slower, and Advanced SIMD)
// each lane evaluates what the scalar kernel evaluates, the same operations in
// the same order on the same coefficients, so each lane's double is the
// kernel's and its rounding test decides the lane as there: the kernel's
// two polynomials have one shape (degree 7, even and odd parts in Estrin's
// order), so one evaluation serves both, the near-zero coefficients and
// the binade table's rows side by side in erf_rows, a row index and an
// argument per lane.  The argument is a * s - c, exact in double: z^2 near
// zero (s = a, c = 0), z - c from the table (s = 1, c the interval's
// midpoint), chosen on floats before the widening; the sign comes back
// through a factor, z near zero and +-1 from the table, exact either way.
// Both ways, lanes from 0x1.f5a88ap+1 on, the infinities included, are +-1
// as in the kernel; those the rounding test leaves in doubt (one float in
// 2^13, or 2^21 the kernel's way), NaNs and arguments below the tiny
// threshold, whose results may be subnormal and report, go to the scalar
// export.  Lanes are classified on their bits, and the lanes not
// evaluated take 1.0 before any floating-point operation, so no NaN or
// infinity reaches one.  erfcf's lanes (vector/erfcf.hpp) take the
// kernel's way.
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
#include <vexal/math/special_functions/vector/lanes.hpp>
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

// Generated by tools/generators/erff_lanes.sollya.
// erf(c + t) = C0 + C1 t + ... + C13 t^13 on the intervals of |z| from 0,
// 0x1.2p-1, 0x1.5p0 and 0x1.28p1 on (the last up to 0x1.f5a88ap+1), c
// their centres, row k holding Ck of each; near 0, c = 0 and only the odd
// terms.  Relative errors 2^-40.9, 2^-47.6, 2^-45.6, 2^-39.3.
inline constexpr float erff_starts[3] = {0x1.2p-1, 0x1.5p0, 0x1.28p1};
alignas(32) inline constexpr double erff_centres[4] = {0.0, 0x1.ep-1, 0x1.dp0, 0x1.9p1};
// clang-format off
alignas(32) inline constexpr double erff_polynomials[14][4] = {
    {0.0, 0x1.a1551a16aaecfp-1, 0x1.fab0dd89d1287p-1, 0x1.fffeb3ebafa3ap-1},
    {0x1.20dd75042921cp0, 0x1.dfca26f5bbd28p-2, 0x1.5a08e85afc638p-5, 0x1.0f9e1ec932aabp-14},
    {0.0, -0x1.c1cd84866b0bep-2, -0x1.3998129206fb2p-4, -0x1.a866f059353fep-13},
    {-0x1.812746ad6c61fp-2, 0x1.e4c9975e19a04p-4, 0x1.4140efb487617p-4, 0x1.a37351ec0d621p-12},
    {0.0, 0x1.747e31d27ce3p-4, -0x1.7535a64d26762p-5, -0x1.2454f215a3071p-11},
    {0x1.ce2f1f6dddb95p-4, -0x1.1d1f002c70ebep-4, 0x1.374c8bea63e5p-7, 0x1.2e7fbcb9e6b9ap-11},
    {0.0, -0x1.4765a7da3c59fp-9, 0x1.a407303b3bf43p-8, -0x1.da3d9f64c7b84p-12},
    {-0x1.b82c3caf76371p-6, 0x1.1a81877e26324p-6, -0x1.6dc0e58f775f3p-8, 0x1.175c5a96eb01cp-12},
    {0.0, -0x1.cb82aac5c80afp-9, 0x1.2edffa4786d9ap-10, -0x1.d37bf2db536aap-14},
    {0x1.564444f574455p-8, -0x1.57bba48a7d6ffp-9, 0x1.45102f5660f1bp-11, 0x1.ae747dca5fb0dp-16},
    {0.0, 0x1.239eeefd336ffp-10, -0x1.c25c0d2b99b7fp-12, 0x1.20ef0c2a9b129p-18},
    {-0x1.bcbdbdb44fe44p-11, 0x1.f72d5234a6158p-13, 0x1.48d1688a22ce9p-15, -0x1.c3e0702cc48adp-18},
    {0.0, -0x1.94d7c6c84415dp-13, 0x1.ae78d027b6152p-15, 0x1.2f9321c538112p-19},
    {0x1.b90c46ea125d7p-14, -0x1.c0724a1b269b2p-18, -0x1.280ae0d985268p-16, -0x1.5813cf0dca019p-24},
};
// clang-format on

// Units of y's last place for erff's rounding test: the polynomials'
// 2^-39.3 is below 2^13.8 units (|y| < 2^53 units), the roundings of the
// evaluation add a few units, the reference's margin the kernel's 64; 2^15
// covers them all twice, and leaves one lane in 2^13 to the scalar export.
inline constexpr std::uint64_t erff_bound = std::uint64_t(1) << 15;

// p x + c: a product and a sum, as the AVX2 forms have no fused one.
template <class L>
[[gnu::always_inline]] inline void horner_step(typename L::doubles& p, const typename L::doubles& x,
                                               const typename L::doubles& c)
{
    p = p * x + c;
}

// The polynomial of each lane's interval at t in Estrin's order: pairs
// C2k + C2k+1 t, joined by t^2, t^4 and t^8: four levels of independent
// steps, where Horner's rule takes thirteen dependent ones.
template <class L>
inline void erff_polynomial(const typename L::wide_words& interval, const typename L::doubles& t,
                            typename L::doubles& p)
{
    using doubles = typename L::doubles;
    const doubles t2 = t * t;
    const doubles t4 = t2 * t2;
    const doubles t8 = t4 * t4;
    doubles pair[7], c;
#pragma GCC unroll 7
    for (int k = 0; k < 7; ++k)
    {
        permute_4<L>(erff_polynomials[2 * k + 1], interval, pair[k]);
        permute_4<L>(erff_polynomials[2 * k], interval, c);
        horner_step<L>(pair[k], t, c);
    }
    horner_step<L>(pair[1], t2, pair[0]);
    horner_step<L>(pair[3], t2, pair[2]);
    horner_step<L>(pair[5], t2, pair[4]);
    horner_step<L>(pair[3], t4, pair[1]);
    horner_step<L>(pair[6], t4, pair[5]);
    horner_step<L>(pair[6], t8, pair[3]);
    p = pair[6];
}

// The lanes by the kernel's own evaluation, its rows loaded and transposed
// per lane (polynomial above): for the sets without a permute by lane
// indices in one instruction (SSE, AVX, Advanced SIMD) and AVX-512 (whose
// vpermpd way measured a tenth slower than this one), where picking
// fourteen coefficients lane by lane takes longer than the kernel's eight
// per row.
template <class L> inline typename L::floats erff_by_rows(typename L::floats x, unary_scalar scalar)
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

// The lanes by the four intervals, for the sets that permute a register
// by lane indices.
template <class L>
inline typename L::floats erff_by_intervals(typename L::floats x, unary_scalar scalar)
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
    const words evaluated = mask<L>(m - tiny_bits < one_limit_bits - tiny_bits);
    const words one = mask<L>(m - one_limit_bits <= infinity_bits - one_limit_bits);
    const words em = select<L>(evaluated, m, words{} + e::one_bits);
    // The interval: how many of the starts em reaches (the masks are -1).
    const words interval = -(mask<L>(em >= std::bit_cast<std::uint32_t>(e::erff_starts[0])) +
                             mask<L>(em >= std::bit_cast<std::uint32_t>(e::erff_starts[1])) +
                             mask<L>(em >= std::bit_cast<std::uint32_t>(e::erff_starts[2])));
    const typename L::wide_words wide_interval =
        __builtin_convertvector(interval, typename L::wide_words);
    const doubles a = __builtin_convertvector(as_floats<L>(em), doubles);
    doubles c, y;
    permute_4<L>(e::erff_centres, wide_interval, c);
    // Exact: c is a multiple of 2^-4 within a factor 2 of a, or 0.
    const doubles t = a - c;
    e::erff_polynomial<L>(wide_interval, t, y);
    // erf(|z|), whose float takes z's sign: the rounding test is the same.
    const typename L::floats r =
        select<L>(one, as_floats<L>(sign | e::one_bits),
                  as_floats<L>(as_words<L>(__builtin_convertvector(y, typename L::floats)) | sign));
    return rare_lanes<L>(r, ~(one | (evaluated & rounding_is_decided<L>(y, e::erff_bound))), x,
                         scalar);
}

template <class L>
concept permutes_4 = requires(const double* table, const typename L::wide_words& index,
                              typename L::doubles& out)
{
    L::permute_doubles_4(table, index, out);
};

} // namespace erf_lanes

template <class L> inline typename L::floats erff(typename L::floats x, unary_scalar scalar)
{
    if constexpr (erf_lanes::permutes_4<L>)
        return erf_lanes::erff_by_intervals<L>(x, scalar);
    else
        return erf_lanes::erff_by_rows<L>(x, scalar);
}

} // namespace vexal::math::vector

#endif
