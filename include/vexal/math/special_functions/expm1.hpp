// e^x - 1.  Above |x| = 0.5 the cancellation in exp(x) - 1 costs nothing
// noticeable, so the platform's exp serves; below it a rational
// approximation keeps full relative accuracy down to the smallest x.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_EXPM1_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_EXPM1_HPP

#include <cmath>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/expm1f.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/rational.hpp>

namespace vexal::math {

namespace detail {

// The end of the rational form's interval [-0.5, 0.5]; beyond it the
// cancellation in exp(x) - 1 costs a double at most two bits.
constexpr double expm1_rational_limit = 0.5;

template <class T, class Policy>
T expm1_imp(T x, const std::integral_constant<int, 53>&, const Policy& pol)
{
    const T a = std::fabs(x);
    // Quiet comparisons: a NaN goes through the rational form untouched.
    if (__builtin_isgreater(a, expm1_rational_limit))
    {
        if (a >= tools::log_max_value<T>())
        {
            if (x > 0)
                return policies::raise_overflow_error<T>(
                    "vexal::math::expm1<%1%>(%1%)", nullptr, pol,
                    vexal::math::isinf(x) ? policies::infinity_from::infinite_argument
                                          : policies::infinity_from::overflow);
            return -1;
        }
        return detail::c_library::exp(x) - 1;
    }
    if (__builtin_isless(a, tools::epsilon<T>())) return x;

    // expm1(x) ~ x*Y + x*P(x)/Q(x) on [-0.5, 0.5]; P0 = 1 - Y.  Y has 20
    // significant bits (0x1.07336p+0), so x*Y is exact for a float argument
    // and only the rational part's remainder carries rounding error.  P (n)
    // and Q (d) of degree 5, fitted outside this tree (no generator here):
    // relative error 2^-56.2 with exact arithmetic, measured against MPFR
    // (tools/generators/reference_errors.py).
    static constexpr float Y = 1.0281276702880859375f;
    // clang-format off
    static constexpr T n[] = {
        -0.028127670288085938,  0.5127818629906453,    -0.06310029069350198,
        0.011638457975729296,   -0.00052143390687521,  2.1491399776965687e-05,
    };
    // clang-format on
    // clang-format off
    static constexpr T d[] = {
        1.0,                    -0.45442309511354756,  0.09085038957091171,
        -0.010088963629815501,  0.0006300340747869227, -1.7976570003654403e-05,
    };
    // clang-format on
    const T t = x * Y;
    T u = x * tools::evaluate_polynomial(n, x);
    u = u / tools::evaluate_polynomial(d, x);
    return t + u;
}

// A float result: the kernel, and the evaluation above where it leaves the
// float in doubt.
template <class Policy, class M>
double expm1_imp(double x, const policies::float_kernel_tag<M>&, const Policy& pol)
{
    return policies::kernel_or_reference(
        [](float v, double& y) { return kernels::expm1f<M>(v, y); },
        [&pol](double v) { return expm1_imp(v, std::integral_constant<int, 53>(), pol); }, x);
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type expm1(T x, const Policy&)
{
    return policies::evaluation_road<T, Policy>::run(
        x, "vexal::math::expm1<%1%>(%1%)",
        [](auto v, const auto& pol, auto tag) { return detail::expm1_imp(v, tag, pol); });
}

} // namespace vexal::math

#endif
