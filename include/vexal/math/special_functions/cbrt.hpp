// Real cube root.  A polynomial gives the cube root of the mantissa to about
// 1.2e-6; the exponent is divided by three exactly (a power-of-two scaling
// and a table for the remainder); one Halley step then reaches the 20-bit
// tolerance, which is all a float result needs.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_CBRT_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_CBRT_HPP

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/detail/exact_exponent.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/cbrtf.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/rational.hpp>

namespace vexal::math {

namespace detail {

// The iteration's precision: 20 bits, tolerance 2^-19.
using cbrt_precision_policy = policies::policy<policies::digits2<20>>;

// Halley's step forms (g^3 + z) + z, about 3z: for z below
// 2^(max_exponent - 4) (a frexp exponent below max_exponent - 3) that stays
// finite with room to spare; above, Newton's step avoids the cube.  A float
// argument never comes near.
constexpr int cbrt_halley_exponent_headroom = 3;

template <class T, class Policy> T cbrt_imp(T z, const Policy& pol)
{
    // Cube root of m on [0.5, 1), in increasing powers of m: degree 5, fitted
    // outside this tree (no generator here); relative error 2^-19.6,
    // measured against MPFR (tools/generators/reference_errors.py).
    // clang-format off
    static constexpr double P[] = {
        0.37568269008611815,  1.3304968705558025,  -1.4897101632445036,
        1.2875573098219835,   -0.6398703759826468, 0.13584489959258636,
    };
    // clang-format on
    // 2^(r/3) for the exponent remainder r = -2 .. 2, each the double
    // nearest (checked against MPFR by the same tool).
    // clang-format off
    static constexpr double correction[] = {
        0.6299605249474366, 0.7937005259840998, 1.0, 1.2599210498948732, 1.5874010519681996,
    };
    // clang-format on

    if (vexal::math::isinf(z) || z == 0) return z;
    if (!vexal::math::isfinite(z))
        return policies::raise_domain_error<T>("vexal::math::cbrt<%1%>(%1%)",
                                               "Argument to function must be finite but got %1%.",
                                               z, pol);
    int sign = 1;
    if (z < 0)
    {
        z = -z;
        sign = -1;
    }

    int exponent;
    T guess = detail::frexp_exact(z, &exponent);
    const int original_exponent = exponent;
    guess = tools::evaluate_polynomial(P, guess);

    // Scale by 2^(exponent / 3) exactly: a shifted integer while it fits.
    using shift_type = std::uint64_t;
    const int third = exponent / 3;
    if (std::abs(third) < std::numeric_limits<shift_type>::digits)
    {
        if (third > 0)
            guess *= static_cast<T>(shift_type(1) << third);
        else
            guess /= static_cast<T>(shift_type(1) << -third);
    }
    else
    {
        guess = detail::c_library::ldexp(guess, third);
    }
    guess *= correction[exponent % 3 + 2];

    const T eps = policies::get_epsilon<T, cbrt_precision_policy>();
    if (original_exponent < std::numeric_limits<T>::max_exponent - cbrt_halley_exponent_headroom)
    {
        // Halley: cubic convergence from the 20-bit start.
        T d;
        do {
            const T g3 = (guess * guess) * guess;
            d = ((g3 + z) + z) / ((g3 + g3) + z);
            guess = d * guess;
        } while (std::fabs(1 - d) > eps);
    }
    else
    {
        // Near the top of the range g^3 would overflow: Newton without it.
        T d;
        do {
            const T g2 = guess * guess;
            d = (g2 - z / guess) / (2 * guess + z / g2);
            guess = guess - d;
        } while (std::fabs(d) > guess * eps);
    }
    return static_cast<T>(sign) * guess;
}

// The evaluation for the precision: one for all.
template <class T, class Policy, int Digits>
inline T cbrt_imp(T z, const Policy& pol, const std::integral_constant<int, Digits>&)
{
    return cbrt_imp(z, pol);
}

// A float result: the kernel, or the evaluation above where it leaves the
// float in doubt (and for NaN).
template <class Policy, class M>
inline double cbrt_imp(double z, const Policy& pol, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference([](float v, double& y) { return kernels::cbrtf<M>(v, y); },
                                         [&pol](double v) { return cbrt_imp(v, pol); }, z);
}

} // namespace detail

// The cube root of a float is zero, infinite or a normal float, and is
// brought back by a plain conversion: the narrowing's checks would report
// the infinities as overflows, which they are not.
template <class T, class Policy>
inline typename tools::promote_args<T>::type cbrt(T z, const Policy&)
{
    return policies::evaluation_road<T, Policy>::run_unchecked(
        z, [](auto v, const auto& pol, auto tag) { return detail::cbrt_imp(v, pol, tag); });
}

} // namespace vexal::math

#endif
