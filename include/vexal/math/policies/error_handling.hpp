// Every error is reported one way: errno is set to EDOM or ERANGE and a
// substitute value is returned.  The raise functions also take the name of
// the function and a message (or null), so that each report says in the
// code where and why it is made; the errno action reads neither.
// The floating-point exception flags follow IEEE 754 beside it: the public
// raise functions and the narrowing raise the flag of what happened
// (FE_INVALID for a domain error of a number, FE_DIVBYZERO at a pole,
// FE_OVERFLOW and FE_UNDERFLOW for results out of range), never for a
// quiet NaN or an exact infinity, and every comparison here is a quiet one,
// so that a NaN passing through raises nothing.
#ifndef VEXAL_MATH_POLICIES_ERROR_HANDLING_HPP
#define VEXAL_MATH_POLICIES_ERROR_HANDLING_HPP

#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <vexal/math/policies/policy.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math::policies {

namespace detail {

// Raises the flags by operations that raise them, in the unit the library
// computes in (on x86-64 SSE, whose flags MXCSR holds), traps included:
// volatile operands and results, so that none is folded away.
inline void raise_flags(int flags)
{
    volatile double zero = 0, one = 1, huge = std::numeric_limits<double>::max(),
                    smallest = std::numeric_limits<double>::min();
    volatile double result;
    if (flags & FE_INVALID) result = zero / zero;
    if (flags & FE_DIVBYZERO) result = one / zero;
    if (flags & FE_OVERFLOW) result = huge * huge;
    if (flags & FE_UNDERFLOW) result = smallest * smallest;
    if (flags & FE_INEXACT) result = one + smallest;
    static_cast<void>(result);
}

// A NaN whose quiet bit is clear.  A float argument widened to double is
// quieted by the conversion, which raises FE_INVALID itself.
template <class T> inline bool is_signaling_nan(const T& x)
{
    if constexpr (std::is_same_v<T, float>)
    {
        const auto b = std::bit_cast<std::uint32_t>(x);
        return (b & 0x7fffffffu) > 0x7f800000u && (b & 0x00400000u) == 0;
    }
    else if constexpr (std::is_same_v<T, double>)
    {
        const auto b = std::bit_cast<std::uint64_t>(x);
        return (b & ~(std::uint64_t(1) << 63)) > 0x7ff0000000000000u &&
               (b & 0x0008000000000000u) == 0;
    }
    else
        return false;
}

// FE_INVALID for a domain error of val: any number or infinity, and a
// signaling NaN; a quiet NaN passes without one.
template <class T> inline void raise_invalid_unless_quiet_nan(const T& val)
{
    if (val == val || is_signaling_nan(val)) raise_flags(FE_INVALID);
}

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
    if (__builtin_isgreater(val, 0)) return tools::max_value<TargetType>();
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
    detail::raise_invalid_unless_quiet_nan(val);
    return detail::raise_domain_error(function, message, val, typename Policy::domain_error_type());
}

template <class T, class Policy>
inline T raise_pole_error(const char* function, const char* message, const T& val, const Policy&)
{
    // A pole of a number; -infinity (lgamma's and tgamma's) is none.
    if (std::fabs(val) != std::numeric_limits<T>::infinity()) detail::raise_flags(FE_DIVBYZERO);
    return detail::raise_pole_error(function, message, val, typename Policy::pole_error_type());
}

// What an infinite result reported as an overflow is: an overflow of a
// finite result (FE_OVERFLOW), a pole (FE_DIVBYZERO) or the exact result of
// an infinite argument (no flag).
enum class infinity_from
{
    overflow,
    pole,
    infinite_argument,
};

template <class T, class Policy>
inline T raise_overflow_error(const char* function, const char* message, const Policy&,
                              infinity_from cause = infinity_from::overflow)
{
    if (cause == infinity_from::overflow) detail::raise_flags(FE_OVERFLOW | FE_INEXACT);
    if (cause == infinity_from::pole) detail::raise_flags(FE_DIVBYZERO);
    return detail::raise_overflow_error<T>(function, message,
                                           typename Policy::overflow_error_type());
}

template <class T, class Policy>
inline T raise_underflow_error(const char* function, const char* message, const Policy&)
{
    detail::raise_flags(FE_UNDERFLOW | FE_INEXACT);
    return detail::raise_underflow_error<T>(function, message,
                                            typename Policy::underflow_error_type());
}

template <class T, class Policy>
inline T raise_denorm_error(const char* function, const char* message, const T& val, const Policy&)
{
    detail::raise_flags(FE_UNDERFLOW | FE_INEXACT);
    return detail::raise_denorm_error(function, message, val, typename Policy::denorm_error_type());
}

template <class T, class TargetType, class Policy>
inline TargetType raise_rounding_error(const char* function, const char* message, const T& val,
                                       const TargetType& t, const Policy&)
{
    // IEEE 754's conversion to an integer type signals every value it
    // cannot hold; rounding to a float is quiet but for a signaling NaN.
    if (std::numeric_limits<TargetType>::is_integer || detail::is_signaling_nan(val))
        detail::raise_flags(FE_INVALID);
    return detail::raise_rounding_error(function, message, val, t,
                                        typename Policy::rounding_error_type());
}

namespace detail {

// The three checks of a narrowing, each storing the result and returning
// true when it fires.

// infinite_overflows: whether an infinite val is an overflow (made from a
// finite argument) rather than an exact infinity; a finite val beyond the
// range always is one, also where it rounds to the largest R.
template <class R, class T>
inline bool check_overflow(T val, R* result, const char* function,
                           const overflow_error<report_by_errno>& pol, bool infinite_overflows)
{
    // A value just above the largest R still rounds to it; the report is
    // made, but the conversion keeps the sign and the rounding.
    if (__builtin_isgreater(std::fabs(val), tools::max_value<R>()))
    {
        if (infinite_overflows || std::fabs(val) != std::numeric_limits<T>::infinity())
            raise_flags(FE_OVERFLOW | FE_INEXACT);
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
        raise_flags(FE_UNDERFLOW | FE_INEXACT);
        *result = raise_underflow_error<R>(function, nullptr, pol);
        return true;
    }
    return false;
}

template <class R, class T>
inline bool check_denorm(T val, R* result, const char* function,
                         const denorm_error<report_by_errno>& pol)
{
    // The results reported here are those of transcendental functions,
    // inexact even where val is a subnormal R exactly.
    if (__builtin_isless(std::fabs(val), tools::min_value<R>()) && static_cast<R>(val) != 0)
    {
        raise_flags(FE_UNDERFLOW | FE_INEXACT);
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
[[gnu::noinline, gnu::cold]] R checked_narrowing_beyond_normal_range(T val, const char* function,
                                                                    bool infinite_overflows)
{
    R result = 0;
    if (detail::check_overflow<R>(val, &result, function, typename Policy::overflow_error_type(),
                                  infinite_overflows))
        return result;
    if (detail::check_underflow<R>(val, &result, function, typename Policy::underflow_error_type()))
        return result;
    if (detail::check_denorm<R>(val, &result, function, typename Policy::denorm_error_type()))
        return result;
    return static_cast<R>(val);
}

// A narrowing without reports (log1pf's): FE_UNDERFLOW where the result is
// subnormal.  ln(1 + x) of a nonzero x is never exact, but the conversion
// of a double that already is the subnormal float raises nothing.
inline float narrowing_cast_raising_underflow(double val)
{
    const float result = static_cast<float>(val);
    if (__builtin_isless(std::fabs(result), tools::min_value<float>()) && result != 0)
        [[unlikely]]
        detail::raise_flags(FE_UNDERFLOW | FE_INEXACT);
    return result;
}

// Converts an evaluation-type result to the result type after the
// overflow, underflow and denormal checks, in that order.  An infinite val
// is an overflow when infinite_overflows() says so: the evaluations return
// +infinity for a result that overflows and leave the report (and the flag)
// to the narrowing.
template <class R, class Policy, class T, class InfiniteOverflows>
inline R checked_narrowing_cast(T val, const char* function, InfiniteOverflows infinite_overflows)
{
    // Nearly every result lies where none of the checks can fire, so that
    // is tested first.
    if (detail::within_normal_range<R>(val)) [[likely]]
        return static_cast<R>(val);
    return checked_narrowing_beyond_normal_range<R, Policy>(val, function, infinite_overflows());
}

// The same where nothing tells: an infinite val is taken for an overflow.
template <class R, class Policy, class T> inline R checked_narrowing_cast(T val, const char* function)
{
    return checked_narrowing_cast<R, Policy>(val, function, [] { return true; });
}

} // namespace vexal::math::policies

#endif
