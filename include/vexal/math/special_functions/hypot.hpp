// sqrt(x^2 + y^2) in the arguments' own type, as |x| * sqrt(1 + (y/x)^2)
// with x the larger magnitude, so no square overflows or underflows.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math {

namespace detail {

template <class T, class Policy> T hypot_general(T x, T y, const Policy& pol)
{
#if defined(__clang__)
    // The comparisons and the swap as written, not as maxss and minss (which
    // raise FE_INVALID on a quiet NaN and read a subnormal as zero under
    // denormals-are-zero), wherever this is compiled: in the library, which
    // Clang builds so throughout, and in the tools that check it.
#pragma clang fp exceptions(maytrap)
#endif
    static constexpr const char* function = "vexal::math::hypot<%1%>(%1%,%1%)";
    x = std::fabs(x);
    y = std::fabs(y);
    // An infinite argument wins over a NaN in the other.
    if (x == std::numeric_limits<T>::infinity() || y == std::numeric_limits<T>::infinity())
        return policies::raise_overflow_error<T>(function, nullptr, pol,
                                                 policies::infinity_from::infinite_argument);
    // Quiet comparisons: a NaN goes through the formula raising nothing.
    if (__builtin_isgreater(y, x)) std::swap(x, y);
    // The smaller term is below the last bit (also x = y = 0: no division).
    if (__builtin_islessequal(y, x * tools::epsilon<T>())) return x;
    const T q = y / x;
    const T result = x * detail::c_library::sqrt(1 + q * q);
    // Finite arguments whose hypotenuse exceeds the range: report it like
    // every other overflow instead of returning infinity silently.
    if (result == std::numeric_limits<T>::infinity())
        return policies::raise_overflow_error<T>(function, nullptr, pol);
    return result;
}

template <class Policy> [[gnu::noinline]] float hypot_rare(float x, float y, const Policy& pol)
{
    return hypot_general(x, y, pol);
}

// The general form's larger and smaller magnitude, after its swap.
struct ordered_magnitudes
{
    float larger, smaller;
};

#if defined(__x86_64__) && defined(__GNUC__)
// The choice made by maxss and minss on |x| and |y|: their second operand is
// the one returned on a tie or a NaN, as the general form's swap (y > x)
// leaves x first on both, so no branch waits for the comparison.  Written as
// instructions: through the intrinsics the compiler first clears the vector
// lanes above the scalar.
struct order_by_max_and_min
{
    static ordered_magnitudes order(float x, float y)
    {
        const float ax = std::fabs(x), ay = std::fabs(y);
        float larger = ay, smaller = ax;
        asm("maxss %1, %0" : "+x"(larger) : "x"(ax));  // ay > ax ? ay : ax
        asm("minss %1, %0" : "+x"(smaller) : "x"(ay)); // ax < ay ? ax : ay
        return {larger, smaller};
    }
};

// AVX-512DQ's vrangess takes the larger or smaller magnitude with the sign
// cleared in one instruction, so each argument is one operation from the
// division instead of two; the caller must hold that processor.  On a tie it
// returns a magnitude the general form also takes; a quiet NaN it passes by
// (returning the number), so the formula must not see NaNs.
struct order_by_vrangess
{
    static ordered_magnitudes order(float x, float y)
    {
        float larger, smaller;
        asm("vrangess $0xb, %2, %1, %0" : "=v"(larger) : "v"(x), "v"(y));
        asm("vrangess $0xa, %2, %1, %0" : "=v"(smaller) : "v"(x), "v"(y));
        return {larger, smaller};
    }
};

// sqrtss: the correctly rounded root, which is what std::sqrt returns on the
// operand here (at least 1, or a NaN), without the test for a negative one
// that std::sqrt keeps for errno.
inline float sqrt_of_at_least_one(float s)
{
    asm("sqrtss %0, %0" : "+x"(s));
    return s;
}
#else
struct order_by_max_and_min
{
    static ordered_magnitudes order(float x, float y)
    {
        const float ax = std::fabs(x), ay = std::fabs(y);
        return ay > ax ? ordered_magnitudes{ay, ax} : ordered_magnitudes{ax, ay};
    }
};

inline float sqrt_of_at_least_one(float s) { return detail::c_library::sqrt(s); }
#endif

// The general form's float operations in its order, on the same operands.
// What differs is around them: the magnitudes are ordered without a branch,
// and one integer test on the larger sends zeros, subnormals (which maxss and
// vrangess turn to zero in the denormals-are-zero mode) and infinities in it
// to the general form, as a NaN in either before the ordering.
template <class Policy, class Order = order_by_max_and_min>
inline float hypot_imp(float x, float y, const Policy& pol, Order = {})
{
    // maxss and minss raise FE_INVALID on a quiet NaN too: NaNs take the
    // general form whatever the ordering (whose result they give alike).
    if (__builtin_isunordered(x, y)) [[unlikely]]
        return hypot_rare(x, y, pol);
    const auto [hi, lo] = Order::order(x, y);
    const auto hi_bits = std::bit_cast<std::uint32_t>(hi);
    // The larger magnitude normal and finite takes the common path.
    if (hi_bits - smallest_normal_bits > largest_finite_bits - smallest_normal_bits) [[unlikely]]
        return hypot_rare(x, y, pol);
    if (lo <= hi * tools::epsilon<float>()) return hi;
    const float q = lo / hi;
    const float result = hi * sqrt_of_at_least_one(1 + q * q);
    if (result == std::numeric_limits<float>::infinity()) [[unlikely]]
        return hypot_rare(x, y, pol);
    return result;
}

template <class T, class Policy> T hypot_imp(T x, T y, const Policy& pol)
{
    return hypot_general(x, y, pol);
}

} // namespace detail

template <class T, class U, class Policy>
inline typename tools::promote_args<T, U>::type hypot(T x, U y, const Policy& pol)
{
    using result_type = typename tools::promote_args<T, U>::type;
    return detail::hypot_imp(static_cast<result_type>(x), static_cast<result_type>(y), pol);
}

} // namespace vexal::math

#endif
