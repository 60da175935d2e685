// frexp and ldexp where their results are exact: a normal value split into
// its significand in [0.5, 1) and exponent, and a normal value scaled by a
// power of two to another normal value.  There the results are fixed by the
// format and the C library reports nothing, so they are read and written on
// the exponent field directly; every other argument goes to the C library's
// frexp and ldexp for the value, and the report of an underflow or overflow
// is the library's own (c_library.hpp).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_EXACT_EXPONENT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_EXACT_EXPONENT_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vexal/math/special_functions/detail/c_library.hpp>

namespace vexal::math::detail {

template <class T> struct exponent_field;
template <> struct exponent_field<float>
{
    using bits = std::uint32_t;
    static constexpr int shift = 23;
    static constexpr bits mask = 0xffu;
};
template <> struct exponent_field<double>
{
    using bits = std::uint64_t;
    static constexpr int shift = 52;
    static constexpr bits mask = 0x7ffu;
};

// The biased exponent of the significand in [0.5, 1).
template <class T> constexpr int half_exponent = std::numeric_limits<T>::max_exponent - 2;

template <class T> inline T frexp_exact(T x, int* e)
{
    using field = exponent_field<T>;
    const auto b = std::bit_cast<typename field::bits>(x);
    const int biased = static_cast<int>((b >> field::shift) & field::mask);
    if (biased != 0 && biased != static_cast<int>(field::mask))
    {
        *e = biased - half_exponent<T>;
        const auto cleared = b & ~(field::mask << field::shift);
        return std::bit_cast<T>(
            cleared | (static_cast<typename field::bits>(half_exponent<T>) << field::shift));
    }
    return c_library::frexp(x, e);
}

template <class T> inline T ldexp_exact(T x, int k)
{
    using field = exponent_field<T>;
    const auto b = std::bit_cast<typename field::bits>(x);
    const int biased = static_cast<int>((b >> field::shift) & field::mask);
    const int scaled = biased + k;
    if (biased != 0 && biased != static_cast<int>(field::mask) && scaled > 0 &&
        scaled < static_cast<int>(field::mask))
    {
        const auto cleared = b & ~(field::mask << field::shift);
        return std::bit_cast<T>(cleared |
                                (static_cast<typename field::bits>(scaled) << field::shift));
    }
    return c_library::ldexp(x, k);
}

} // namespace vexal::math::detail

#endif
