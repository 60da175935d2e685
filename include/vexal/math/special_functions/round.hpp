// Rounding to nearest with halfway cases away from zero, to the argument's
// type and to the 64-bit integer types.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ROUND_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

// Above 0, ceil(x) - 1 when ceil(x) - x > 0.5, else ceil(x); below,
// floor(x) + 1 when x - floor(x) > 0.5, else floor(x).  Both say: the
// integer part t = trunc(x), moved one away from zero when the exact
// fraction x - t reaches a half in magnitude, so halfway cases go away from
// zero and an integral value (every float from 2^23 on) comes back
// unchanged.  Written that way the sign selects no branch.  This is the
// general form; float takes the bit-level form below, which returns the
// same bits and errno on every input.
template <class T, class Policy> inline T round_general(const T& v, const Policy& pol)
{
    if (!vexal::math::isfinite(v))
        return policies::raise_rounding_error("vexal::math::round<%1%>(%1%)", nullptr, v, v, pol);
    if (-0.5 < v && v < 0.5) return 0;
    const T t = std::trunc(v);
    const T away = std::copysign(static_cast<T>(std::fabs(v - t) >= T(0.5)), v);
    return t + away;
}

template <class T, class Policy>
inline T round(const T& v, const Policy& pol, const std::false_type&)
{
    return round_general(v, pol);
}

// |v| < 0.5 gives +0 (zeros and subnormals included, by design), an
// integral v itself; the non-finite take the general form's substitute.
template <class Policy>
[[gnu::noinline]] float round_off_the_fraction_range(float v, const Policy& pol)
{
    const std::uint32_t e = biased_exponent(std::bit_cast<std::uint32_t>(v));
    if (e < exponent_of_half) return 0.0f;
    if (e != exponent_of_nonfinite) return v;
    return round_general(v, pol);
}

// Magnitudes (patterns without the sign) of 0.5 and 2^23.
constexpr std::uint32_t magnitude_of_half = 0x3f000000u;
constexpr std::uint32_t magnitude_of_two_to_23 = 0x4b000000u;

// 0.5 <= |v| < 2^23, where the bits below the units place are the
// fraction: adding half a unit to the bit pattern carries into the units
// (into the exponent for 0.5, 1.5, ...: the next power of two) exactly when
// the fraction reaches a half, and clearing the fraction bits then leaves
// the result.  With k = e - 126, half is bit 23 - k (for k = 0 the implicit
// bit), the fraction the low 24 - k bits capped at the 23 stored ones, so
// the bits kept are the top 8 + k and bit 23.  Both come from e by one shift
// each: shift counts are taken mod 32, where the sign above e adds 256 = 0
// and the rotation of 2^21 by e is 2^23 >> k.  The range test on the
// magnitude runs beside them.  No float operation, so the rounding mode and
// the flush modes play no part.
template <class Policy>
inline float round(const float& v, const Policy& pol, const std::false_type&)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    if (magnitude_bits(bits) - magnitude_of_half < magnitude_of_two_to_23 - magnitude_of_half)
        [[likely]]
    {
        const std::uint32_t e = bits >> 23;
        const std::uint32_t half = std::rotr(0x00200000u, static_cast<int>(e & 31));
        const std::uint32_t kept =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(0xff000000u) >>
                                       ((e - exponent_of_half) & 31)) |
            0x00800000u;
        return std::bit_cast<float>((bits + half) & kept);
    }
    return round_off_the_fraction_range(v, pol);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type round(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::round(static_cast<result_type>(v), pol, std::false_type());
}

namespace detail {

// Rounds, then checks the range of the integer type I; the bound is the
// float nearest to the maximum, 2^63, which itself does not fit.  The
// general form; float to a 64-bit type takes the integer form below.
template <class I, class T, class Policy>
inline I round_to_integer_general(const T& v, const char* function, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    const result_type r = round_general(static_cast<result_type>(v), pol);
    if (r >= static_cast<result_type>(std::numeric_limits<I>::max()) ||
        r < static_cast<result_type>(std::numeric_limits<I>::min()))
        return policies::raise_rounding_error(function, nullptr, v, I(0), pol);
    return static_cast<I>(r);
}

// From exponent_of_two_to_63 on a 64-bit type cannot hold the value (but
// for -2^63 itself, which the general form returns).
template <class I, class Policy>
[[gnu::noinline]] I round_float_off_the_integer_range(float v, const char* function,
                                                      const Policy& pol)
{
    if (biased_exponent(std::bit_cast<std::uint32_t>(v)) < exponent_of_half) return 0;
    return round_to_integer_general<I>(v, function, pol);
}

// 0.5 <= |v| < 2^63: the significand with its implicit bit, placed at the
// top of 64 bits, is 2^63 |v| / 2^d with d = 189 - e in [0, 63]; shifted
// right by d it is twice |v| truncated, so adding one and halving rounds
// half away from zero; the sign is applied last, on the integer.  Shifting
// the bits left by 40 drops all of sign and exponent but the exponent's
// lowest bit, which lands where the implicit bit goes.
template <class I, class Policy>
inline I round_float_to_64_bits(float v, const char* function, const Policy& pol)
{
    static_assert(std::numeric_limits<I>::digits == 63);
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const std::uint32_t d = (exponent_of_two_to_63 - 1) - biased_exponent(bits);
    if (d < exponent_of_two_to_63 - exponent_of_half) [[likely]]
    {
        const std::uint64_t significand =
            (static_cast<std::uint64_t>(bits) << 40) | 0x8000000000000000u;
        const std::uint64_t magnitude = ((significand >> d) + 1) >> 1;
        const auto negative = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(std::bit_cast<std::int32_t>(bits)) >> 63);
        return static_cast<I>((magnitude ^ negative) - negative);
    }
    return round_float_off_the_integer_range<I>(v, function, pol);
}

template <class I, class T, class Policy>
inline I round_to_integer(const T& v, const char* function, const Policy& pol)
{
    if constexpr (std::is_same_v<T, float> && std::numeric_limits<I>::digits == 63)
        return round_float_to_64_bits<I>(v, function, pol);
    else
        return round_to_integer_general<I>(v, function, pol);
}

} // namespace detail

template <class T, class Policy> inline long lround(const T& v, const Policy& pol)
{
    return detail::round_to_integer<long>(v, "vexal::math::lround<%1%>(%1%)", pol);
}

template <class T, class Policy> inline long long llround(const T& v, const Policy& pol)
{
    return detail::round_to_integer<long long>(v, "vexal::math::llround<%1%>(%1%)", pol);
}

} // namespace vexal::math

#endif
