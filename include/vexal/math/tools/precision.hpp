// Limits and precision quantities of the two formats the library computes
// in, as the platform's numeric limits give them.
#ifndef VEXAL_MATH_TOOLS_PRECISION_HPP
#define VEXAL_MATH_TOOLS_PRECISION_HPP

#include <limits>
#include <type_traits>

#include <vexal/math/policies/policy.hpp>

namespace vexal::math::tools {

template <class T> constexpr T max_value() { return std::numeric_limits<T>::max(); }
template <class T> constexpr T min_value() { return std::numeric_limits<T>::min(); }
template <class T> constexpr T epsilon() { return std::numeric_limits<T>::epsilon(); }
template <class T> constexpr int digits() { return std::numeric_limits<T>::digits; }

namespace detail {

using precision_tag_53 = std::integral_constant<int, 53>;

// 2^-26 and 2^-13: the square and fourth roots of the double epsilon.
constexpr double root_epsilon_imp(const precision_tag_53&) { return 1.4901161193847656e-08; }
constexpr double forth_root_epsilon_imp(const precision_tag_53&) { return 0.0001220703125; }

// An integer just below ln(largest double); the callers' thresholds are
// defined against this value, not against the exact logarithm.
constexpr double log_max_value_imp(const std::integral_constant<int, 1024>&) { return 709.0; }

} // namespace detail

template <class T> constexpr T root_epsilon()
{
    return detail::root_epsilon_imp(std::integral_constant<int, std::numeric_limits<T>::digits>());
}

template <class T> constexpr T forth_root_epsilon()
{
    return detail::forth_root_epsilon_imp(
        std::integral_constant<int, std::numeric_limits<T>::digits>());
}

template <class T> constexpr T log_max_value()
{
    return detail::log_max_value_imp(
        std::integral_constant<int, std::numeric_limits<T>::max_exponent>());
}

} // namespace vexal::math::tools

namespace vexal::math::policies {

// 2^(1 - Digits), the tolerance of an iteration that wants Digits bits.
template <class T, int Digits, bool IsSmall, bool IsDefault> struct series_factor_calc
{
    static constexpr T get()
    {
        T r = 1;
        for (int i = 1; i < Digits; ++i) r /= 2;
        return r;
    }
};

// The working precision the policy's digits2 component asks for; 0 means
// the full precision of T.
template <class T, class Policy> constexpr T get_epsilon()
{
    constexpr int requested = Policy::precision_type::value;
    constexpr int digits = requested > 0 ? requested : std::numeric_limits<T>::digits;
    return series_factor_calc<T, digits, (digits < std::numeric_limits<T>::digits),
                              (requested == 0)>::get();
}

} // namespace vexal::math::policies

#endif
