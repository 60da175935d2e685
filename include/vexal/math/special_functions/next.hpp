// The adjacent representable value.  The general step is derived from the
// exponent (frexp/ldexp), not by incrementing the bit pattern; near the
// bottom of the normal range the value is scaled up first so that the step
// stays normal, and the smallest step follows the calling thread's
// flush-to-zero and denormals-are-zero modes.  A float whose neighbours are
// both normal takes the bit pattern's neighbour instead, which is the same
// value.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_NEXT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_NEXT_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__SSE__) || defined(__x86_64__)
#include <immintrin.h>
#define VEXAL_MATH_HAS_MXCSR 1
#endif

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/exact_exponent.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

template <class T, class Policy>
inline typename tools::promote_args<T>::type float_next(const T& val, const Policy& pol);
template <class T, class Policy>
inline typename tools::promote_args<T>::type float_prior(const T& val, const Policy& pol);

namespace detail {

template <class T> inline const T& normalize_value(const T& val, const std::false_type&)
{
    return val;
}

// The smallest step: FLT_MIN when this thread flushes subnormal results to
// zero or reads subnormal inputs as zero, else the smallest subnormal.  The
// mode is read on every call, since each thread has its own.
template <class T> inline T get_smallest_value(const std::true_type&)
{
    static constexpr T m = std::numeric_limits<T>::denorm_min();
#ifdef VEXAL_MATH_HAS_MXCSR
    constexpr unsigned flush_to_zero = 0x8000;
    constexpr unsigned denormals_are_zero = 0x0040;
    return (_mm_getcsr() & (flush_to_zero | denormals_are_zero)) ? tools::min_value<T>() : m;
#else
    // Without MXCSR: a subnormal that does not survive a multiplication by
    // one is being flushed.
    volatile T probe = m;
    return probe * 1 == 0 ? tools::min_value<T>() : m;
#endif
}

template <class T> inline T get_smallest_value() { return get_smallest_value<T>(std::true_type()); }

// The magnitude below which a step would be subnormal: 2^(digits + 1)
// above the smallest normal value.  A constant expression, exact (a power
// of two times a power of two): nothing is cached, so no first-use guard can
// touch errno and the library needs no C++ runtime for it.
template <class T> constexpr T calc_min_shifted(const std::true_type&)
{
    return tools::min_value<T>() * static_cast<T>(std::uint64_t(1) << (tools::digits<T>() + 1));
}

template <class T> constexpr T get_min_shift_value() { return calc_min_shifted<T>(std::true_type()); }

static_assert(get_min_shift_value<float>() == 0x1p-101f);
static_assert(get_min_shift_value<double>() == 0x1p-968);

template <class T, class Policy>
T float_next_imp(const T& val, const std::true_type&, const Policy& pol)
{
    static constexpr const char* function = "float_next<%1%>(%1%)";
    const int fpclass = vexal::math::fpclassify(val);
    if (fpclass == FP_NAN || fpclass == FP_INFINITE)
    {
        if (val < 0) return -tools::max_value<T>();
        return policies::raise_domain_error<T>(function, "Argument must be finite, but got %1%",
                                               val, pol);
    }
    if (val >= tools::max_value<T>())
        return policies::raise_overflow_error<T>(function, nullptr, pol);
    if (val == 0) return detail::get_smallest_value<T>();
    // Scale up where the step would be subnormal; -min_value is left to the
    // unscaled path, whose upper neighbour is subnormal.
    if (fpclass != FP_SUBNORMAL && fpclass != FP_ZERO &&
        std::fabs(val) < detail::get_min_shift_value<T>() && val != -tools::min_value<T>())
    {
        constexpr int shift = 2 * tools::digits<T>();
        return detail::ldexp_exact(vexal::math::float_next(detail::ldexp_exact(val, shift), pol),
                                   -shift);
    }
    int expon;
    const T remain = detail::frexp_exact(val, &expon);
    // The upper neighbour of a negative power of two is half a step away.
    if (remain == -0.5) --expon;
    T diff = detail::ldexp_exact(T(1), expon - tools::digits<T>());
    if (diff == 0) diff = detail::get_smallest_value<T>();
    return val + diff;
}

template <class T, class Policy>
T float_prior_imp(const T& val, const std::true_type&, const Policy& pol)
{
    static constexpr const char* function = "float_prior<%1%>(%1%)";
    const int fpclass = vexal::math::fpclassify(val);
    if (fpclass == FP_NAN || fpclass == FP_INFINITE)
    {
        if (val > 0) return tools::max_value<T>();
        return policies::raise_domain_error<T>(function, "Argument must be finite, but got %1%",
                                               val, pol);
    }
    if (val <= -tools::max_value<T>())
        return -policies::raise_overflow_error<T>(function, nullptr, pol);
    if (val == 0) return -detail::get_smallest_value<T>();
    if (fpclass != FP_SUBNORMAL && fpclass != FP_ZERO &&
        std::fabs(val) < detail::get_min_shift_value<T>() && val != tools::min_value<T>())
    {
        constexpr int shift = 2 * tools::digits<T>();
        return detail::ldexp_exact(vexal::math::float_prior(detail::ldexp_exact(val, shift), pol),
                                   -shift);
    }
    int expon;
    const T remain = detail::frexp_exact(val, &expon);
    // The lower neighbour of a positive power of two is half a step away.
    if (remain == 0.5) --expon;
    T diff = detail::ldexp_exact(T(1), expon - tools::digits<T>());
    if (diff == 0) diff = detail::get_smallest_value<T>();
    return val - diff;
}

// Steps x toward direction; the comparisons are made in the direction's
// type, so a long double direction between x and its neighbour still
// counts.  A NaN direction has no side to step to: the result is a NaN and
// nothing is reported.  A NaN x is reported by the step itself.
template <class T, class U, class Policy>
inline T step_toward_general(const T& x, const U& direction, const Policy& pol)
{
    if (direction > x) return vexal::math::float_next(x, pol);
    if (x == direction) return x;
    if (vexal::math::isnan(direction) && !vexal::math::isnan(x))
        return std::numeric_limits<T>::quiet_NaN();
    return vexal::math::float_prior(x, pol);
}

template <class T, class U, class Policy>
[[gnu::noinline]] T step_toward_rare(T x, U direction, const Policy& pol)
{
    return step_toward_general(x, direction, pol);
}

// Magnitudes (bit patterns without the sign) whose neighbours on both sides
// are normal and finite: above FLT_MIN (0x00800000), below FLT_MAX
// (0x7f7fffff).  There the general step adds or subtracts one unit in the
// last place, exactly, with nothing to report: the pattern one up or down.
constexpr std::uint32_t first_inner_magnitude = 0x00800001u;
constexpr std::uint32_t last_inner_magnitude = 0x7f7ffffeu;

// For float, such an x that the direction is strictly above or below (the
// same comparisons as the general form, so the flush modes decide alike)
// moves its pattern one away from zero when the step and the sign agree,
// one toward zero otherwise, without a branch on either; anything else
// (zeros, subnormals, the range ends, infinities, NaNs, equal arguments)
// takes the general form.
template <class T, class U, class Policy>
inline T step_toward(const T& x, const U& direction, const Policy& pol)
{
    if constexpr (std::is_same_v<T, float>)
    {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        const std::uint32_t magnitude = bits & 0x7fffffffu;
        const bool up = direction > x;
        if (magnitude - first_inner_magnitude <= last_inner_magnitude - first_inner_magnitude &&
            (up || direction < x)) [[likely]]
        {
            const std::uint32_t away = static_cast<std::uint32_t>(up) ^ (bits >> 31);
            return std::bit_cast<float>(bits + 2 * away - 1);
        }
        return step_toward_rare(x, direction, pol);
    }
    else
        return step_toward_general(x, direction, pol);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type float_next(const T& val, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::float_next_imp(
        detail::normalize_value(static_cast<result_type>(val), std::false_type()), std::true_type(),
        pol);
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type float_prior(const T& val, const Policy& pol)
{
    using result_type = typename tools::promote_args<T>::type;
    return detail::float_prior_imp(
        detail::normalize_value(static_cast<result_type>(val), std::false_type()), std::true_type(),
        pol);
}

template <class T, class U, class Policy>
inline typename tools::promote_args<T, U>::type nextafter(const T& x, const U& direction,
                                                          const Policy& pol)
{
    using result_type = typename tools::promote_args<T, U>::type;
    return detail::step_toward(static_cast<result_type>(x), static_cast<result_type>(direction),
                               pol);
}

} // namespace vexal::math

#endif
