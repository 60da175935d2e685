// Rounding toward zero, to the argument's type and to int.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

// The general form; float takes the bit-level form below, which returns
// the same bits and errno on every input.
template <class T, class Policy> inline T trunc_general(const T& v, const Policy& pol)
{
    if (!vexal::math::isfinite(v))
        return policies::raise_rounding_error("vexal::math::trunc<%1%>(%1%)", nullptr, v, v, pol);
    // floor for v >= 0 (-0 included, so a zero result keeps the sign of v),
    // ceil below: that is exactly the rounding toward zero of std::trunc,
    // which compiles without a branch on the sign.
    return std::trunc(v);
}

// The selector is false for the built-in floating types.
template <class T, class Policy>
inline T trunc(const T& v, const Policy& pol, const std::false_type&)
{
    return trunc_general(v, pol);
}

// |v| < 1 gives the zero of v's sign, an integral v itself; the non-finite
// take the general form's substitute.
template <class Policy>
[[gnu::noinline]] float trunc_off_the_fraction_range(float v, const Policy& pol)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const std::uint32_t e = biased_exponent(bits);
    if (e < exponent_of_one) return std::bit_cast<float>(bits & float_layout::sign);
    if (e != exponent_of_nonfinite) return v;
    return trunc_general(v, pol);
}

// 1 <= |v| < 2^23: the low 23 - k bits of the pattern, k = e - 127, are the
// fraction; clearing them is the rounding toward zero.  No float operation,
// so neither the rounding mode nor the flush modes play a part.
template <class Policy>
inline float trunc(const float& v, const Policy& pol, const std::false_type&)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const std::uint32_t k = biased_exponent(bits) - exponent_of_one;
    if (k < exponent_of_two_to_23 - exponent_of_one) [[likely]]
        return std::bit_cast<float>(bits & ~(float_layout::significand >> k));
    return trunc_off_the_fraction_range(v, pol);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type trunc(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::trunc(static_cast<result_type>(v), pol, std::false_type());
}

template <class T, class Policy> inline int itrunc(const T& v, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    const result_type r = vexal::math::trunc(v, pol);
    if (r > static_cast<result_type>(INT_MAX) || r < static_cast<result_type>(INT_MIN))
        return policies::raise_rounding_error("vexal::math::itrunc<%1%>(%1%)", nullptr, v, 0, pol);
    return static_cast<int>(r);
}

} // namespace vexal::math

#endif
