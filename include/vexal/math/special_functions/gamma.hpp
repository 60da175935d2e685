// The gamma function and the logarithm of its magnitude.  Positive
// arguments use the factorial table at integers, the Laurent series near 0
// and the Lanczos approximation elsewhere; negative ones the recurrence down
// from (0, 1) or, far out, the reflection formula.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_GAMMA_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_GAMMA_HPP

#include <cmath>
#include <type_traits>

#include <vexal/check.hpp>
#include <vexal/math/constants/constants.hpp>
#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/detail/lgamma_small.hpp>
#include <vexal/math/special_functions/detail/unchecked_factorial.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/lgammaf.hpp>
#include <vexal/math/special_functions/kernels/tgammaf.hpp>
#include <vexal/math/special_functions/lanczos.hpp>
#include <vexal/math/special_functions/sign.hpp>
#include <vexal/math/special_functions/trunc.hpp>
#include <vexal/math/tools/load_time_initializer.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math {

template <class T, class Policy>
inline typename tools::promote_args<T>::type lgamma(T z, int* sign, const Policy& pol);

namespace detail {

// Parity of an integral value below 2^31.
template <class T> inline bool is_odd(T v) { return (static_cast<int>(v) & 1) != 0; }

// z * sin(pi * z), reduced exactly to sin(pi * d) with d in [0, 0.5], so that
// the product stays accurate next to the integers.
template <class T> T sinpx(T z)
{
    int sign = 1;
    if (z < 0) z = -z;
    T fl = std::floor(z);
    T dist;
    if (is_odd(fl))
    {
        fl += 1;
        dist = fl - z;
        sign = -sign;
    }
    else
    {
        dist = z - fl;
    }
    VEXAL_CHECK(fl >= 0);
    if (dist > 0.5) dist = 1 - dist;
    const T result = detail::c_library::sin(dist * constants::pi<T>());
    return (static_cast<T>(sign) * z) * result;
}

template <class T, class Policy, class Lanczos>
T gamma_imp(T z, const Policy& pol, const Lanczos& l)
{
    static constexpr const char* function = "vexal::math::tgamma<%1%>(%1%)";
    T result = 1;
    if (z <= 0)
    {
        if (std::floor(z) == z)
            return policies::raise_pole_error<T>(
                function, "Evaluation of tgamma at a negative integer %1%.", z, pol);
        if (z <= -20)
        {
            // Reflection: Gamma(z) = -pi / (Gamma(-z) * z * sin(pi z)).
            result = gamma_imp(T(-z), pol, l) * sinpx(z);
            result = -constants::pi<T>() / result;
            if (result == 0)
                return policies::raise_underflow_error<T>(
                    function, "Result of tgamma is too small to represent.", pol);
            if (vexal::math::fpclassify(result) == FP_SUBNORMAL)
                return policies::raise_denorm_error<T>(
                    function, "Result of tgamma is denormalized.", result, pol);
            return result;
        }
        // Gamma(z) = Gamma(z + 1) / z, up into (0, 1).
        while (z < 0)
        {
            result /= z;
            z += 1;
        }
    }
    if (std::floor(z) == z && z < max_factorial<T>::value)
    {
        result =
            unchecked_factorial<T>(static_cast<unsigned>(vexal::math::itrunc(z, pol) - 1)) * result;
        return result;
    }
    if (z < tools::root_epsilon<T>())
    {
        result = (1 / z - constants::euler<T>()) * result;
        return result;
    }
    result = Lanczos::lanczos_sum(z) * result;
    const T zgh = (z + Lanczos::g()) - T(0.5);
    const T lzgh = detail::c_library::log(zgh);
    if (z * lzgh > tools::log_max_value<T>())
    {
        // zgh^(z - 1/2) alone would overflow: take it as h * h, h = zgh^(z/2 - 1/4).
        if ((lzgh * z) / 2 > tools::log_max_value<T>())
            return vexal::math::sign(result) *
                   policies::raise_overflow_error<T>(
                       function, "Result of tgamma is too large to represent.", pol,
                       vexal::math::isinf(z) ? policies::infinity_from::infinite_argument
                                             : policies::infinity_from::overflow);
        const T h = detail::c_library::pow(zgh, z / 2 - T(0.25));
        result = (h / detail::c_library::exp(zgh)) * result;
        if (result > tools::max_value<T>() / h)
            return vexal::math::sign(result) *
                   policies::raise_overflow_error<T>(
                       function, "Result of tgamma is too large to represent.", pol);
        result = h * result;
        return result;
    }
    result = (detail::c_library::pow(zgh, z - T(0.5)) / detail::c_library::exp(zgh)) * result;
    return result;
}

// The evaluation tgamma runs: the reference gamma_imp for the precision it
// was made for, the float kernel for a float result.
template <class T, class Policy, int N>
T tgamma_imp(T z, const Policy& pol, const std::integral_constant<int, N>&)
{
    return gamma_imp(z, pol, lanczos::lanczos13m53());
}

template <class Policy, class M>
double tgamma_imp(double z, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference(
        [](float v, double& y) { return kernels::tgammaf<M>(v, y); },
        [&pol](double v) { return gamma_imp(v, pol, lanczos::lanczos13m53()); }, z);
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type tgamma(T z, const Policy&, const std::true_type&)
{
    return policies::evaluation_road<T, Policy>::run(
        z, "vexal::math::tgamma<%1%>(%1%)",
        [](auto v, const auto& pol, auto tag) { return tgamma_imp(v, pol, tag); });
}

template <class T, class Policy, class Lanczos>
T lgamma_imp(T z, const Policy& pol, const Lanczos& l, int* sign = nullptr)
{
    static constexpr const char* function = "vexal::math::lgamma<%1%>(%1%)";
    T result = 0;
    int sresult = 1;
    if (z <= -tools::root_epsilon<T>())
    {
        if (std::floor(z) == z)
            return policies::raise_pole_error<T>(
                function, "Evaluation of lgamma at a negative integer %1%.", z, pol);
        // Reflection: |Gamma(z)| = pi / (|Gamma(-z)| * |z sin(pi z)|).
        T t = sinpx(z);
        if (t < 0)
            t = -t;
        else
            sresult = -sresult;
        result = (detail::c_library::log(constants::pi<T>()) - lgamma_imp(T(-z), pol, l)) - detail::c_library::log(t);
    }
    else if (z < tools::root_epsilon<T>())
    {
        if (z == 0)
            return policies::raise_pole_error<T>(function, "Evaluation of lgamma at %1%.", z, pol);
        result = detail::c_library::log(std::fabs(1 / z - constants::euler<T>()));
        if (z < 0) sresult = -1;
    }
    else if (z < 15)
    {
        result = lgamma_small_imp(z, T(z - 1), T(z - 2), std::integral_constant<int, 64>(), pol, l);
    }
    else if (z < 100)
    {
        result = detail::c_library::log(gamma_imp(z, pol, l));
    }
    else
    {
        // log of the Lanczos form; also +infinity and NaN.
        const T zgh = (z + Lanczos::g()) - constants::half<T>();
        result = detail::c_library::log(zgh) - 1;
        result = (z - T(0.5)) * result;
        result = detail::c_library::log(Lanczos::lanczos_sum_expG_scaled(z)) + result;
    }
    if (sign) *sign = sresult;
    return result;
}

// A float result: the kernel, and the evaluation above where it leaves the
// float in doubt (the poles among them); the sign is the kernel's where its
// result is.
template <class Policy, class M>
double lgamma_imp(double z, const Policy&, const lanczos::lanczos13m53&, int* sign,
                  const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference(
        [sign](float v, double& y) {
            int s;
            if (!kernels::lgammaf(v, y, s)) return false;
            if (sign) *sign = s;
            return true;
        },
        [sign](double v) { return lgamma_imp(v, Policy(), lanczos::lanczos13m53(), sign); }, z);
}

// Any other precision: the evaluation above.
template <class T, class Policy, class Lanczos, class Tag>
T lgamma_imp(T z, const Policy& pol, const Lanczos& l, int* sign, const Tag&)
{
    return lgamma_imp(z, pol, l, sign);
}

// Evaluates lgamma once in each interval of lgamma_small_imp while the
// library loads.
template <class T, class Policy>
struct lgamma_initializer : tools::load_time_initializer<lgamma_initializer<T, Policy>>
{
    static void do_init() { do_init(std::integral_constant<int, 64>()); }
    static void do_init(const std::integral_constant<int, 64>&)
    {
        for (const T z : {T(2.5), T(1.25), T(1.75)}) vexal::math::lgamma(z, nullptr, Policy());
    }
};

} // namespace detail

// The two-argument form; with a policy as the second argument it is the
// gamma function under that policy.
template <class T1, class T2> inline typename tools::promote_args<T1, T2>::type tgamma(T1 a, T2 z)
{
    static_assert(policies::is_policy<T2>::value, "only the policy form exists");
    return detail::tgamma(a, z, std::bool_constant<policies::is_policy<T2>::value>());
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type lgamma(T z, int* sign, const Policy&)
{
    using road = policies::evaluation_road<T, Policy>;
    detail::lgamma_initializer<typename road::value_type,
                               typename road::forwarding_policy>::force_instantiate();
    return road::run(z, "vexal::math::lgamma<%1%>(%1%)", [sign](auto v, const auto& pol, auto tag) {
        return detail::lgamma_imp(v, pol, lanczos::lanczos13m53(), sign, tag);
    });
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type lgamma(T z, const Policy& pol)
{
    return vexal::math::lgamma(z, nullptr, pol);
}

} // namespace vexal::math

#endif
