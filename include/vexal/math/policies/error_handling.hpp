// Every error is reported one way: errno is set to EDOM or ERANGE and a
// substitute value is returned.  The raise functions also take the name of
// the function and a message (or null), so that each report says in the
// code where and why it is made; the errno action reads neither.
#ifndef VEXAL_MATH_POLICIES_ERROR_HANDLING_HPP
#define VEXAL_MATH_POLICIES_ERROR_HANDLING_HPP

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <vexal/math/policies/policy.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math::policies {

namespace detail {

// Actions: one per error kind for report_by_errno.

template <class T>
inline T raise_domain_error(const char*, const char*, const T&,
                            const domain_error<report_by_errno>&)
{
    errno = EDOM;
    return std::numeric_limits<T>::quiet_NaN();
}

// A pole is reported like a domain error.
template <class T>
inline T raise_pole_error(const char* function, const char* message, const T& val,
                          const pole_error<report_by_errno>&)
{
    return raise_domain_error(function, message, val, domain_error<report_by_errno>());
}

// Positive infinity whatever the sign of the true result; callers that need
// -infinity negate it.
template <class T>
inline T raise_overflow_error(const char*, const char*, const overflow_error<report_by_errno>&)
{
    errno = ERANGE;
    return std::numeric_limits<T>::infinity();
}

template <class T>
inline T raise_underflow_error(const char*, const char*, const underflow_error<report_by_errno>&)
{
    errno = ERANGE;
    return T(0);
}

template <class T>
inline T raise_denorm_error(const char*, const char*, const T& val,
                            const denorm_error<report_by_errno>&)
{
    errno = ERANGE;
    return val;
}

// The substitute is chosen by the sign of the value: the largest target
// value for a positive one; otherwise (zero, negative, NaN) the most
// negative value of an integer target or the negated largest value of a
// floating one.
template <class T, class TargetType>
inline TargetType raise_rounding_error(const char*, const char*, const T& val, const TargetType&,
                                       const rounding_error<report_by_errno>&)
{
    errno = ERANGE;
    if (val > 0) return tools::max_value<TargetType>();
    if constexpr (std::numeric_limits<TargetType>::is_integer)
        return std::numeric_limits<TargetType>::min();
    else
        return -tools::max_value<TargetType>();
}

} // namespace detail

// Public raise functions: the policy's action for the kind.

template <class T, class Policy>
inline T raise_domain_error(const char* function, const char* message, const T& val, const Policy&)
{
    return detail::raise_domain_error(function, message, val, typename Policy::domain_error_type());
}

template <class T, class Policy>
inline T raise_pole_error(const char* function, const char* message, const T& val, const Policy&)
{
    return detail::raise_pole_error(function, message, val, typename Policy::pole_error_type());
}

template <class T, class Policy>
inline T raise_overflow_error(const char* function, const char* message, const Policy&)
{
    return detail::raise_overflow_error<T>(function, message,
                                           typename Policy::overflow_error_type());
}

template <class T, class Policy>
inline T raise_underflow_error(const char* function, const char* message, const Policy&)
{
    return detail::raise_underflow_error<T>(function, message,
                                            typename Policy::underflow_error_type());
}

template <class T, class Policy>
inline T raise_denorm_error(const char* function, const char* message, const T& val, const Policy&)
{
    return detail::raise_denorm_error(function, message, val, typename Policy::denorm_error_type());
}

template <class T, class TargetType, class Policy>
inline TargetType raise_rounding_error(const char* function, const char* message, const T& val,
                                       const TargetType& t, const Policy&)
{
    return detail::raise_rounding_error(function, message, val, t,
                                        typename Policy::rounding_error_type());
}

namespace detail {

// The three checks of a narrowing, each storing the result and returning
// true when it fires.

template <class R, class T>
inline bool check_overflow(T val, R* result, const char* function,
                           const overflow_error<report_by_errno>& pol)
{
    // A value just above the largest R still rounds to it; the report is
    // made, but the conversion keeps the sign and the rounding.
    if (std::fabs(val) > tools::max_value<R>())
    {
        raise_overflow_error<R>(function, nullptr, pol);
        *result = static_cast<R>(val);
        return true;
    }
    return false;
}

template <class R, class T>
inline bool check_underflow(T val, R* result, const char* function,
                            const underflow_error<report_by_errno>& pol)
{
    if (val != 0 && static_cast<R>(val) == 0)
    {
        *result = raise_underflow_error<R>(function, nullptr, pol);
        return true;
    }
    return false;
}

template <class R, class T>
inline bool check_denorm(T val, R* result, const char* function,
                         const denorm_error<report_by_errno>& pol)
{
    if (std::fabs(val) < tools::min_value<R>() && static_cast<R>(val) != 0)
    {
        *result = raise_denorm_error(function, nullptr, static_cast<R>(val), pol);
        return true;
    }
    return false;
}

} // namespace detail

namespace detail {

// Whether |val| lies between the smallest normal and the largest value of R,
// where none of the checks can fire.  For a double narrowed to float the
// magnitudes in that range are one interval of bit patterns, and NaN lies
// above it, so one unsigned comparison of the bits decides.
template <class R, class T> inline bool within_normal_range(T val)
{
    if constexpr (std::is_same_v<R, float> && std::is_same_v<T, double>)
    {
        constexpr std::uint64_t low = std::bit_cast<std::uint64_t>(double(tools::min_value<R>()));
        constexpr std::uint64_t high = std::bit_cast<std::uint64_t>(double(tools::max_value<R>()));
        const std::uint64_t magnitude =
            std::bit_cast<std::uint64_t>(val) & ~(std::uint64_t(1) << 63);
        return magnitude - low <= high - low;
    }
    else
    {
        const T magnitude = std::fabs(val);
        return magnitude >= tools::min_value<R>() && magnitude <= tools::max_value<R>();
    }
}

} // namespace detail

// The checks of a narrowing, in their order: overflow, underflow, denormal.
// Out of line, so that the common case of checked_narrowing_cast carries no
// call and no stack frame.
template <class R, class Policy, class T>
[[gnu::noinline, gnu::cold]] R checked_narrowing_beyond_normal_range(T val, const char* function)
{
    R result = 0;
    if (detail::check_overflow<R>(val, &result, function, typename Policy::overflow_error_type()))
        return result;
    if (detail::check_underflow<R>(val, &result, function, typename Policy::underflow_error_type()))
        return result;
    if (detail::check_denorm<R>(val, &result, function, typename Policy::denorm_error_type()))
        return result;
    return static_cast<R>(val);
}

// Converts an evaluation-type result to the result type after the
// overflow, underflow and denormal checks, in that order.
template <class R, class Policy, class T>
inline R checked_narrowing_cast(T val, const char* function)
{
    // Nearly every result lies where none of the checks can fire, so that
    // is tested first.
    if (detail::within_normal_range<R>(val)) [[likely]]
        return static_cast<R>(val);
    return checked_narrowing_beyond_normal_range<R, Policy>(val, function);
}

} // namespace vexal::math::policies

#endif
