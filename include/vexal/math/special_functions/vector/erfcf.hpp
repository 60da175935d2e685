// erfcf on lanes: the scalar kernel (kernels/erfcf.hpp) on every lane, in
// double, the same operations in the same order on the same coefficients,
// so each lane's double is the scalar kernel's; its rounding test decides
// the lane as there.  One polynomial evaluation of erff's lanes
// (vector/erff.hpp) serves all four of the kernel's: y = b + (f p) e, with
// b = 1 and f = -z near zero (1 - z p), b = 1 and f = 1 below -0.5
// (1 + erf(-z)), b = 0 and f = 1 from 0.5 (erfc's table), and e the
// exponential e^(-z^2) from 2 on, 1 elsewhere (the lanes' exponential of
// -0), each step exact where the kernel has none.  Lanes from -0x1.ea8f96p+1
// down to -27.297 are 2 as in the kernel; those the rounding test leaves in
// doubt, results below the subnormal test's threshold (whose narrowing is
// tested at the subnormals' spacing and may report), arguments from 10.125
// up and from 27.297 down, where the kernel reports or hands over, and NaNs
// go to the scalar export.  As in erff's lanes, the lanes not evaluated
// take 1.0's row and argument before any floating-point operation.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFCF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFCF_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/erfcf.hpp>
#include <vexal/math/special_functions/kernels/exp_core.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/erff.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>

namespace vexal::math::vector {

namespace erf_lanes {

// exp_core on lanes, its operations in its order; the table entry through
// the lane type's gather.  The exponent's shift keeps only k's bits from 7
// up, so a logical shift gives what the kernel's arithmetic one does.
template <class L> inline void exp_core(const typename L::doubles& x, typename L::doubles& e)
{
    namespace x_ = k::exp_core_detail;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    static_assert(x_::exp2_table[0] == 1, "e^-0 is 1 on every lane");
    const doubles shifted = x * x_::inv_ln2_128 + k::round_shift;
    const wide_words kb =
        reinterpret_cast<wide_words>(shifted) - std::bit_cast<std::uint64_t>(k::round_shift);
    const doubles kd = shifted - k::round_shift;
    const doubles r = (x - kd * x_::ln2_128_high) - kd * x_::ln2_128_low;
    doubles entry;
    gather<L>(x_::exp2_table,
              reinterpret_cast<typename L::signed_words>(
                  __builtin_convertvector(kb, typename L::words) & 127u),
              entry);
    const doubles scale =
        reinterpret_cast<doubles>(reinterpret_cast<wide_words>(entry) + (kb >> 7 << 52));
    const doubles r2 = r * r;
    const doubles p = r + r2 * (x_::C2 + r * (x_::C3 + r * (x_::C4 + r * x_::C5)));
    e = scale + scale * p;
}

} // namespace erf_lanes

template <class L> inline typename L::floats erfcf(typename L::floats x, unary_scalar scalar)
{
    namespace e = erf_lanes;
    namespace kc = vexal::math::detail::kernels::erfcf_detail;
    using words = typename L::words;
    using doubles = typename L::doubles;
    using floats = typename L::floats;
    constexpr std::uint32_t sign_bit = vexal::math::detail::float_layout::sign;
    constexpr std::uint32_t two_bits = e::bits_of(2.0);
    constexpr std::uint32_t two_limit_bits = e::bits_of(kc::two_limit);
    constexpr std::uint32_t direct_bits = e::bits_of(kc::direct_limit);
    constexpr std::uint32_t exp_underflow_bits = e::bits_of(kc::exp_underflow);
    constexpr std::uint32_t subnormal_test_bits = e::bits_of(e::k::subnormal_test_below);
    const words bits = as_words<L>(x);
    const words sign = bits & sign_bit;
    const words m = bits ^ sign;
    const words negative = mask<L>(sign != 0u);
    const words near = mask<L>(m < e::half_bits);
    const words positive_table = ~negative & mask<L>(m - e::half_bits < direct_bits - e::half_bits);
    const words scaled = ~negative & mask<L>(m - two_bits < direct_bits - two_bits);
    const words negative_table =
        negative & mask<L>(m - e::half_bits < two_limit_bits - e::half_bits);
    const words two = negative & mask<L>(m - two_limit_bits < exp_underflow_bits - two_limit_bits);
    const words evaluated = near | positive_table | negative_table;
    const words one_bits = words{} + e::one_bits;
    const words em = select<L>(evaluated, m, one_bits);
    // erf's rows below -0.5, erfc's and then erfc(z) exp(z^2)'s from 0.5 on.
    const words first_key = select<L>(negative_table, words{} + (e::half_key - e::erf_row),
                                      words{} + (e::half_key - e::erfc_row));
    const words row = ((em >> e::key_shift) - first_key) & ~near;
    const doubles factor = __builtin_convertvector(
        as_floats<L>(select<L>(near, em | (sign ^ sign_bit), one_bits)), doubles);
    const doubles base =
        __builtin_convertvector(as_floats<L>((near | negative_table) & one_bits), doubles);
    const doubles a = __builtin_convertvector(as_floats<L>(em), doubles);
    const doubles square = __builtin_convertvector(as_floats<L>(em & scaled), doubles);
    doubles t, p, exponential;
    e::argument<L>(em, near, t);
    e::polynomial<L>(row, t, p);
    e::exp_core<L>(-(a * square), exponential);
    const doubles y = base + (factor * p) * exponential;
    const floats r =
        select<L>(two, as_floats<L>(words{} + two_bits), __builtin_convertvector(y, floats));
    const words below_normal_test =
        mask<L>(reinterpret_cast<typename L::signed_words>(as_words<L>(r)) <=
                static_cast<std::int32_t>(subnormal_test_bits));
    const words decided = evaluated & rounding_is_decided<L>(y, kc::bound) & ~below_normal_test;
    return rare_lanes<L>(r, ~(two | decided), x, scalar);
}

} // namespace vexal::math::vector

#endif
