// Sign bit, sign, sign flip and copysign.  The flip and copysign work on the
// bit pattern (for two floats on x86-64, copysign is three vector
// instructions), so that they keep exponent, significand and NaN payload
// intact and raise nothing, whatever the floating-point modes.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_SIGN_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_SIGN_HPP

#include <cmath>
#include <cstdint>
#include <type_traits>

#include <vexal/math/special_functions/detail/fp_traits.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

template <class T> inline int signbit_impl(T x, const native_tag&)
{
    return std::signbit(x) ? 1 : 0;
}

template <class T> inline T changesign_impl(T x, const ieee_copy_all_bits_tag&)
{
    using traits = typename fp_traits<T>::type;
    typename traits::bits a;
    traits::get_bits(x, a);
    a ^= traits::sign;
    traits::set_bits(x, a);
    return x;
}

} // namespace detail

template <class T> inline int signbit(T x) { return detail::signbit_impl(x, detail::native_tag()); }

// -1, 0 or +1; both zeros give 0, a NaN gives its sign bit's sign.
template <class T> inline int sign(const T& x) { return x == 0 ? 0 : (signbit(x) != 0 ? -1 : 1); }

template <class T> inline typename tools::promote_args_permissive<T>::type changesign(const T& x)
{
    return detail::changesign_impl(x, detail::ieee_copy_all_bits_tag());
}

namespace detail {

#if defined(__x86_64__) && defined(__GNUC__)
// The same bits for two floats in three vector instructions, x's magnitude
// or y's sign, each mask applied from memory; written as instructions since
// the compiler first copies both masks into registers.
alignas(16) inline constexpr std::uint32_t float_magnitude_mask[4] = {0x7fffffffu, 0x7fffffffu,
                                                                      0x7fffffffu, 0x7fffffffu};
alignas(16) inline constexpr std::uint32_t float_sign_mask[4] = {0x80000000u, 0x80000000u,
                                                                 0x80000000u, 0x80000000u};

inline float copysign_float(float x, float y)
{
    asm("andps %2, %0\n\tandps %3, %1\n\torps %1, %0"
        : "+x"(x), "+x"(y)
        : "m"(float_magnitude_mask), "m"(float_sign_mask));
    return x;
}
#endif

} // namespace detail

// Every bit of x except the sign, which is y's: x when the sign bits agree,
// changesign(x) when they differ.  The choice is made on the bits, without a
// branch, since the signs of arguments are rarely predictable.
template <class T, class U>
inline typename tools::promote_args_permissive<T, U>::type copysign(const T& x, const U& y)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (std::is_same_v<T, float> && std::is_same_v<U, float>)
        return detail::copysign_float(x, y);
#endif
    using traits = typename detail::fp_traits<T>::type;
    typename traits::bits a;
    traits::get_bits(x, a);
    const auto differ = static_cast<typename traits::bits>(signbit(x) ^ signbit(y));
    T result;
    traits::set_bits(result, a ^ (differ * traits::sign));
    return result;
}

} // namespace vexal::math

#endif
