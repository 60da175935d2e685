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
// doubt, arguments from 27.297 down and from 10.125 up where the kernel's
// zero reports nothing, and NaNs go to the scalar export.  As in erff's
// lanes, the lanes not evaluated take 1.0's row and argument before any
// floating-point operation.  Results below the least normal float (erfc's
// tail from 9.2 on) stay on the lanes where the kernel's subnormal test
// decides them and their float is subnormal or zero, and the double no
// float, so that the narrowing raises FE_UNDERFLOW and FE_INEXACT there on
// its own, as the scalar export's does; the arguments from 10.125 up whose
// zero reports take the kernel's `underflowing` alike.  Those lanes all
// report ERANGE, the only errno any lane but a NaN's can set: so with no
// NaN lane errno is set to ERANGE before the rare lanes' scalar calls,
// which leaves it as the scalar calls in order would; with one, they all
// go to the scalar export too.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFCF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ERFCF_HPP

#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>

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

// y on the lanes not set in `where`, the kernel's `underflowing` on those
// set: the choice on the bits, the mask widened with its sign.
template <class L> inline void with_underflowing(typename L::words where, typename L::doubles& y)
{
    typedef std::int64_t wide_mask __attribute__((vector_size(8 * L::width)));
    const auto w = reinterpret_cast<typename L::wide_words>(
        __builtin_convertvector(reinterpret_cast<typename L::signed_words>(where), wide_mask));
    const auto bits = reinterpret_cast<typename L::wide_words>(y);
    y = reinterpret_cast<typename L::doubles>((bits & ~w) |
                                              (w & std::bit_cast<std::uint64_t>(k::underflowing)));
}

// kernels/rounding_test.hpp's subnormal_rounding_is_decided on double
// lanes, its operations in its order, as a mask of the float lanes.  Each
// of its comparisons a > b, of doubles from +0 up, is taken from the sign
// of b - a in its high word, a 32-bit lane: negative and not -0 (which the
// downward rounding mode gives for a = b).  A nonzero difference is never
// so small that its high word is that of -0: a and b are far above the
// least normal double on every lane the test decides.  So no comparison
// of doubles or of 64-bit lanes, which the compiler would make lane by
// lane.
template <class L>
[[gnu::always_inline]] inline typename L::words greater_from_zero(const typename L::doubles& a,
                                                                  const typename L::doubles& b)
{
    using signed_words = typename L::signed_words;
    constexpr std::int32_t minus_zero_high = std::numeric_limits<std::int32_t>::min();
    const typename L::doubles d = b - a;
    const signed_words high = reinterpret_cast<signed_words>(
        low_words<L>(reinterpret_cast<typename L::wide_words>(d) >> 32));
    return mask<L>(high < 0) & mask<L>(high != minus_zero_high);
}

template <class L>
inline typename L::words subnormal_rounding_is_decided(const typename L::doubles& y,
                                                       double relative_bound)
{
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    constexpr double units_per_one = 0x1p149;
    constexpr double float_min_units = 0x1p23;
    constexpr std::uint64_t magnitude = ~(std::uint64_t(1) << 63);
    const doubles units =
        reinterpret_cast<doubles>(reinterpret_cast<wide_words>(y) & magnitude) * units_per_one;
    const doubles bound = units * relative_bound;
    const doubles off = units - ((units + k::round_shift) - k::round_shift);
    const doubles halfway_distance =
        0.5 - reinterpret_cast<doubles>(reinterpret_cast<wide_words>(off) & magnitude);
    const doubles from_min = reinterpret_cast<doubles>(
        reinterpret_cast<wide_words>(units - float_min_units) & magnitude);
    return greater_from_zero<L>(halfway_distance, bound) & greater_from_zero<L>(from_min, bound);
}

// The rare lanes of erfcf's body, r its results: first those whose result
// lies below the least normal float and stays on the lanes (see above),
// the argument's kernel double y there, but the kernel's `underflowing`
// from 10.125 up where that zero reports; the others to the scalar export.
// Out of line, so that the common path pays for none of it.
template <class L>
[[gnu::noinline]] typename L::floats erfc_rare_lanes(const typename L::doubles& kernel_y,
                                                     typename L::floats r, typename L::words rare,
                                                     typename L::floats x, unary_scalar scalar)
{
    namespace kc = vexal::math::detail::kernels::erfcf_detail;
    using words = typename L::words;
    using doubles = typename L::doubles;
    using floats = typename L::floats;
    using signed_words = typename L::signed_words;
    using wide_words = typename L::wide_words;
    constexpr std::uint32_t direct_bits = bits_of(kc::direct_limit);
    constexpr std::uint32_t zero_start_bits = bits_of(kc::zero_start);
    constexpr std::uint32_t exp_underflow_bits = bits_of(kc::exp_underflow);
    constexpr std::uint32_t zero_limit_bits = bits_of(kc::zero_limit);
    constexpr std::int32_t subnormal_test_bits = bits_of(k::subnormal_test_below);
    constexpr std::int32_t least_normal_bits = bits_of(0x1p-126);
    static_assert(zero_start_bits == std::bit_cast<std::uint32_t>(0x1.b3c97ep+4f) &&
                      kc::zero_limit == float(kc::zero_limit),
                  "the kernel's zero thresholds are floats");
    const words bits = as_words<L>(x);
    // The kernel's positive arguments from 10.125 up whose zero reports.
    const words underflowing =
        mask<L>(bits - direct_bits < zero_start_bits - direct_bits) |
        mask<L>(bits - exp_underflow_bits < zero_limit_bits - exp_underflow_bits);
    const words below_normal_test =
        mask<L>(reinterpret_cast<signed_words>(as_words<L>(r)) <= subnormal_test_bits);
    // The lanes not evaluated took 1.0's argument, whose result is normal:
    // those below the test's threshold are evaluated ones.
    const words low = rare & (below_normal_test | underflowing);
    if (any<L>(low))
    {
        doubles y = kernel_y;
        with_underflowing<L>(underflowing, y);
        const floats narrowed = __builtin_convertvector(y, floats);
        const words tiny =
            low & subnormal_rounding_is_decided<L>(y, kc::subnormal_bound) &
            mask<L>(reinterpret_cast<signed_words>(as_words<L>(narrowed)) < least_normal_bits) &
            mask<L>(__builtin_convertvector(
                reinterpret_cast<wide_words>(__builtin_convertvector(narrowed, doubles)) !=
                    reinterpret_cast<wide_words>(y),
                signed_words));
        const words nan = mask<L>((bits & ~vexal::math::detail::float_layout::sign) >
                                  vexal::math::detail::infinity_bits);
        if (any<L>(tiny) && !any<L>(nan))
        {
            errno = ERANGE;
            // The scalar export's zero test of its float, which under
            // denormals-are-zero takes a subnormal for a zero: 0 there.
            r = select<L>(tiny, select<L>(mask<L>(narrowed == 0), floats{}, narrowed), r);
            rare &= ~tiny;
        }
    }
    return rare_lanes<L>(r, rare, x, scalar);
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
    const words rare = ~(two | decided);
    return any<L>(rare) ? e::erfc_rare_lanes<L>(y, r, rare, x, scalar) : r;
}

} // namespace vexal::math::vector

#endif
