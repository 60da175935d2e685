// How classification and sign operations reach a type: through the native
// type's own operations, or by copying the whole value into one unsigned
// word.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FP_TRAITS_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_FP_TRAITS_HPP

#include <cstdint>
#include <cstring>

namespace vexal::math::detail {

// Method tags.
struct native_tag
{};
struct ieee_copy_all_bits_tag
{};

struct single_precision
{};

template <class T, class Precision> struct fp_traits_non_native;

// IEEE binary32: one 32-bit word, sign in bit 31.
template <> struct fp_traits_non_native<float, single_precision>
{
    using bits = std::uint32_t;
    using method = ieee_copy_all_bits_tag;
    static constexpr bits sign = 0x80000000u;
    static constexpr bits exponent = 0x7f800000u;
    static constexpr bits significand = 0x007fffffu;

    static void get_bits(float x, bits& a) { std::memcpy(&a, &x, sizeof a); }
    static void set_bits(float& x, bits a) { std::memcpy(&x, &a, sizeof x); }
};

template <class T> struct fp_traits;
template <> struct fp_traits<float>
{
    using type = fp_traits_non_native<float, single_precision>;
};

} // namespace vexal::math::detail

#endif
