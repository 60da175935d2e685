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

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/special_functions/detail/exact_exponent.hpp>
#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/detail/flush_to_zero.hpp>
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
    return flush_to_zero::active() ? tools::min_value<T>() : m;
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

template <class T> constexpr T get_min_shift_value()
{
    return calc_min_shifted<T>(std::true_type());
}

static_assert(get_min_shift_value<float>() == 0x1p-101f);
static_assert(get_min_shift_value<double>() == 0x1p-968);

template <class T, class Policy>
T float_next_imp(const T& val, const std::true_type&, const Policy& pol)
{
    static constexpr const char* function = "float_next<%1%>(%1%)";
    const int fpclass = vexal::math::fpclassify(val);
    if (fpclass == FP_NAN || fpclass == FP_INFINITE)
    {
        // Quiet: a quiet NaN raises nothing.
        if (__builtin_isless(val, 0)) return -tools::max_value<T>();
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
        if (__builtin_isgreater(val, 0)) return tools::max_value<T>();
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
// nothing is reported.  A NaN x is reported by the step itself.  The
// comparison is a quiet one, so that a quiet NaN raises no flag.
template <class T, class U, class Policy>
inline T step_toward_general(const T& x, const U& direction, const Policy& pol)
{
    if (__builtin_isgreater(direction, x)) return vexal::math::float_next(x, pol);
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
// are normal and finite: above FLT_MIN, below FLT_MAX.  There the general
// step adds or subtracts one unit in the last place, exactly, with nothing
// to report: the pattern one up or down.
constexpr std::uint32_t first_inner_magnitude = smallest_normal_bits + 1;
constexpr std::uint32_t last_inner_magnitude = largest_finite_bits - 1;

constexpr bool inner_magnitude(std::uint32_t bits)
{
    return magnitude_bits(bits) - first_inner_magnitude <=
           last_inner_magnitude - first_inner_magnitude;
}

#if defined(__x86_64__) && defined(__GNUC__)
alignas(16) inline constexpr std::int32_t step_one[4] = {1, 1, 1, 1};

// The step for an inner x and a float direction on either side of it, in
// the vector register, so the result goes through no integer register:
// cmpltss gives all ones when the direction is below x (the same comparison
// as the general form's, so the flush modes decide alike), psrad all ones
// when x is negative; their xor is all ones for a step toward zero, and
// or-ing 1 into it makes -1 of that and +1 of zero, added to the pattern.
inline float step_inner(float x, float direction)
{
    float sign = x;
    asm("cmpltss %[x], %[d]\n\t"
        "psrad $31, %[s]\n\t"
        "pxor %[s], %[d]\n\t"
        "por %[one], %[d]\n\t"
        "paddd %[d], %[x]"
        : [x] "+x"(x), [d] "+x"(direction), [s] "+x"(sign)
        : [one] "m"(step_one));
    return x;
}
#endif

// A long double direction with x87's 64-bit significand, read where it is
// passed, in memory: the significand (explicit integer bit on top) and the
// sign and exponent, each by a load of its own width at its own start,
// which the caller's store forwards.  Against a float x no long double
// comparison is needed.  Take (sign-exponent, significand) as an 80-bit
// unsigned key: for a positive x the direction is above x exactly when its
// key is above that of x with both sign bits flipped; for a negative x it
// is below x (a step away from zero) exactly when its plain key is above
// that of x.  Either way a key above means the pattern of x one up.  That
// holds for the encodings x87 compares as numbers: zeros, (pseudo-)
// subnormals and normals; infinities, NaNs and unnormals (a zero integer
// bit under a nonzero exponent, which x87 finds invalid) take the general
// form, as do equal keys.
struct x87_extended_key
{
    std::uint64_t significand;
    std::uint32_t sign_exponent;
};

inline x87_extended_key read_x87_extended(const long double& v)
{
    x87_extended_key k;
    asm("movq %1, %0" : "=r"(k.significand) : "m"(v));
    asm("movzwl %1, %0"
        : "=r"(k.sign_exponent)
        : "m"(reinterpret_cast<const unsigned char(&)[10]>(v)[8]));
    return k;
}

inline bool compares_as_number(const x87_extended_key& k)
{
    const std::uint32_t exponent = k.sign_exponent & 0x7fffu;
    if (static_cast<std::int64_t>(k.significand) < 0) return exponent != 0x7fffu;
    return exponent == 0;
}

// For float, an inner x that the direction is strictly above or below moves
// its pattern one away from zero when the step and the sign agree, one
// toward zero otherwise, without a branch on either; anything else (zeros,
// subnormals, the range ends, infinities, NaNs, equal arguments) takes the
// general form.
template <class T, class U, class Policy>
inline T step_toward(const T& x, const U& direction, const Policy& pol)
{
    if constexpr (std::is_same_v<T, float>)
    {
        const auto bits = std::bit_cast<std::uint32_t>(x);
#if defined(__x86_64__) && defined(__GNUC__)
        if constexpr (std::is_same_v<U, float>)
        {
            // One unordered comparison: equal or NaN is the general form's.
            if (inner_magnitude(bits) && __builtin_islessgreater(x, direction)) [[likely]]
                return step_inner(x, direction);
            return step_toward_rare(x, direction, pol);
        }
        else if constexpr (std::is_same_v<U, long double> &&
                           std::numeric_limits<long double>::digits == 64)
        {
            const x87_extended_key d = read_x87_extended(direction);
            if (inner_magnitude(bits) && compares_as_number(d)) [[likely]]
            {
                __extension__ typedef unsigned __int128 key_type;
                const std::uint32_t flip = (~bits >> 16) & 0x8000u;
                const std::uint32_t x_exponent = biased_exponent(bits) + (16383 - exponent_of_one);
                const auto key = [flip](std::uint32_t sign_exponent, std::uint64_t significand) {
                    return static_cast<key_type>(sign_exponent ^ flip) << 64 | significand;
                };
                const key_type kx = key((bits >> 16 & 0x8000u) | x_exponent,
                                        static_cast<std::uint64_t>(bits) << 40 | 1ull << 63);
                const key_type kd = key(d.sign_exponent, d.significand);
                // Arithmetic rather than a choice, which the compiler would
                // make a branch on an unpredictable comparison.
                const auto down = static_cast<std::uint32_t>(kd < kx);
                if (kd != kx) [[likely]]
                    return std::bit_cast<float>(bits + 1 - 2 * down);
            }
            return step_toward_rare(x, direction, pol);
        }
        else
#endif
        {
            const bool up = __builtin_isgreater(direction, x);
            if (inner_magnitude(bits) && (up || __builtin_isless(direction, x))) [[likely]]
            {
                const std::uint32_t away = static_cast<std::uint32_t>(up) ^ (bits >> 31);
                return std::bit_cast<float>(bits + 2 * away - 1);
            }
            return step_toward_rare(x, direction, pol);
        }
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
