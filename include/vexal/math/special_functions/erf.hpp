// Error function and its complement from one core.  Below 0.5 erf is
// computed directly (erfc = 1 - erf loses nothing there); from 0.5 up erfc is
// computed directly, as a rational approximation times exp(-z^2)/z, and erf
// is 1 - erfc.  Beyond the thresholds the results are exactly 1 and 0.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_ERF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_ERF_HPP

#include <cmath>
#include <initializer_list>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/special_functions/detail/erf_constants.hpp>
#include <vexal/math/special_functions/detail/exact_exponent.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/kernels/erfcf.hpp>
#include <vexal/math/special_functions/kernels/erff.hpp>
#include <vexal/math/tools/big_constant.hpp>
#include <vexal/math/tools/load_time_initializer.hpp>
#include <vexal/math/tools/rational.hpp>

namespace vexal::math {

template <class T, class Policy>
inline typename tools::promote_args<T>::type erf(T z, const Policy& pol);

namespace detail {

// exp(-z^2) with the rounding error of z*z carried into a second, small
// exponent: z is cut to its leading 26 bits, hi, so that hi*hi is exact and
// err = z^2 - sq is recovered exactly enough to matter for large z.
template <class T> inline T exp_minus_z_squared_split(T z)
{
    int expon;
    T hi = std::floor(ldexp_exact(frexp_exact(z, &expon), 26));
    hi = ldexp_exact(hi, expon - 26);
    const T lo = z - hi;
    const T sq = z * z;
    const T err = ((hi * hi - sq) + 2 * hi * lo) + lo * lo;
    return detail::c_library::exp(-sq) * detail::c_library::exp(-err);
}

// The rational approximations below were fitted outside this tree and have
// no generator here.  Each figure is the approximation's own largest
// relative error, its coefficients as compiled and its arithmetic exact,
// measured against MPFR on 4000 points of its interval
// (tools/generators/reference_errors.py).
template <class T, class Policy>
T erf_imp(T z, bool complement, const Policy& pol, const std::integral_constant<int, 53>& tag)
{
    if (vexal::math::isnan(z))
        return policies::raise_domain_error<T>("vexal::math::erf<%1%>(%1%)",
                                               "Expected a finite argument but got %1%", z, pol);
    if (z < 0)
    {
        if (!complement) return -erf_imp(T(-z), complement, pol, tag);
        if (z < -0.5) return 2 - erf_imp(T(-z), complement, pol, tag);
        return 1 + erf_imp(T(-z), false, pol, tag);
    }

    T result;
    if (z < 0.5)
    {
        // erf(z) for z < 0.5.
        if (z < erf_linear_below)
        {
            if (z == 0)
            {
                result = T(0);
            }
            else
            {
                // 1.125 + two_over_root_pi_tail is 2/sqrt(pi).
                result = z * 1.125 + z * two_over_root_pi_tail<T>;
            }
        }
        else
        {
            // Interval A, in z^2: erf(z) = z (Y + P(z^2)/Q(z^2)) on [1e-10, 0.5),
            // P and Q of degree 4; relative error 2^-55.7.
            static constexpr T Y = 1.044948577880859375;
            static constexpr T P[] = {
                VEXAL_MATH_BIG_CONSTANT(T, 0.0834305892146531832907),
                VEXAL_MATH_BIG_CONSTANT(T, -0.338165134459360935041),
                VEXAL_MATH_BIG_CONSTANT(T, -0.0509990735146777432841),
                VEXAL_MATH_BIG_CONSTANT(T, -0.00772758345802133288487),
                VEXAL_MATH_BIG_CONSTANT(T, -0.000322780120964605683831),
            };
            static constexpr T Q[] = {
                VEXAL_MATH_BIG_CONSTANT(T, 1.0),
                VEXAL_MATH_BIG_CONSTANT(T, 0.455004033050794024546),
                VEXAL_MATH_BIG_CONSTANT(T, 0.0875222600142252549554),
                VEXAL_MATH_BIG_CONSTANT(T, 0.00858571925074406212772),
                VEXAL_MATH_BIG_CONSTANT(T, 0.000370900071787748000569),
            };
            const T zz = z * z;
            result =
                z * (Y + tools::evaluate_polynomial(P, zz) / tools::evaluate_polynomial(Q, zz));
        }
    }
    else if (complement ? (z < erfc_is_zero_from) : (z < erf_is_one_from))
    {
        // erfc(z) for 0.5 <= z below the threshold.
        complement = !complement;
        if (z < 1.5)
        {
            // Interval B, in t = z - 0.5: erfc(z) z e^(z^2) = Y + P(t)/Q(t) on
            // [0.5, 1.5), P of degree 5, Q of 6; relative error 2^-52.6.
            static constexpr T Y = 0.405935764312744140625;
            static constexpr T P[] = {
                VEXAL_MATH_BIG_CONSTANT(T, -0.098090592216281240205),
                VEXAL_MATH_BIG_CONSTANT(T, 0.178114665841120341155),
                VEXAL_MATH_BIG_CONSTANT(T, 0.191003695796775433986),
                VEXAL_MATH_BIG_CONSTANT(T, 0.0888900368967884466578),
                VEXAL_MATH_BIG_CONSTANT(T, 0.0195049001251218801359),
                VEXAL_MATH_BIG_CONSTANT(T, 0.00180424538297014223957),
            };
            static constexpr T Q[] = {
                VEXAL_MATH_BIG_CONSTANT(T, 1.0),
                VEXAL_MATH_BIG_CONSTANT(T, 1.84759070983002217845),
                VEXAL_MATH_BIG_CONSTANT(T, 1.42628004845511324508),
                VEXAL_MATH_BIG_CONSTANT(T, 0.578052804889902404909),
                VEXAL_MATH_BIG_CONSTANT(T, 0.12385097467900864233),
                VEXAL_MATH_BIG_CONSTANT(T, 0.0113385233577001411017),
                VEXAL_MATH_BIG_CONSTANT(T, 0.337511472483094676155e-5),
            };
            const T t = z - 0.5;
            result = Y + tools::evaluate_polynomial(P, t) / tools::evaluate_polynomial(Q, t);
            result = (detail::c_library::exp(-(z * z)) / z) * result;
        }
        else
        {
            if (z < 2.5)
            {
                // Interval C, in t = z - 1.5: erfc(z) z e^(z^2) = Y + P(t)/Q(t)
                // on [1.5, 2.5), P and Q of degree 5; relative error 2^-56.5.
                static constexpr T Y = 0.50672817230224609375;
                static constexpr T P[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, -0.0243500476207698441272),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0386540375035707201728),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.04394818964209516296),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0175679436311802092299),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00323962406290842133584),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.000235839115596880717416),
                };
                static constexpr T Q[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, 1.0),
                    VEXAL_MATH_BIG_CONSTANT(T, 1.53991494948552447182),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.982403709157920235114),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.325732924782444448493),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0563921837420478160373),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00410369723978904575884),
                };
                const T t = z - 1.5;
                result = Y + tools::evaluate_polynomial(P, t) / tools::evaluate_polynomial(Q, t);
            }
            else if (z < 4.5)
            {
                // Interval D, in t = z - 3.5: erfc(z) z e^(z^2) = Y + P(t)/Q(t)
                // on [2.5, 4.5), P and Q of degree 5; relative error 2^-54.5.
                static constexpr T Y = 0.5405750274658203125;
                static constexpr T P[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00295276716530971662634),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0137384425896355332126),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00840807615555585383007),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00212825620914618649141),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.000250269961544794627958),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.113212406648847561139e-4),
                };
                static constexpr T Q[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, 1.0),
                    VEXAL_MATH_BIG_CONSTANT(T, 1.04217814166938418171),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.442597659481563127003),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0958492726301061423444),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0105982906484876531489),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.000479411269521714493907),
                };
                const T t = z - 3.5;
                result = Y + tools::evaluate_polynomial(P, t) / tools::evaluate_polynomial(Q, t);
            }
            else
            {
                // Interval E, in t = 1/z: erfc(z) z e^(z^2) = Y + P(t)/Q(t) on
                // [4.5, 28), P and Q of degree 6; relative error 2^-54.1.
                static constexpr T Y = 0.5579090118408203125;
                static constexpr T P[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, 0.00628057170626964891937),
                    VEXAL_MATH_BIG_CONSTANT(T, 0.0175389834052493308818),
                    VEXAL_MATH_BIG_CONSTANT(T, -0.212652252872804219852),
                    VEXAL_MATH_BIG_CONSTANT(T, -0.687717681153649930619),
                    VEXAL_MATH_BIG_CONSTANT(T, -2.5518551727311523996),
                    VEXAL_MATH_BIG_CONSTANT(T, -3.22729451764143718517),
                    VEXAL_MATH_BIG_CONSTANT(T, -2.8175401114513378771),
                };
                static constexpr T Q[] = {
                    VEXAL_MATH_BIG_CONSTANT(T, 1.0),
                    VEXAL_MATH_BIG_CONSTANT(T, 2.79257750980575282228),
                    VEXAL_MATH_BIG_CONSTANT(T, 11.0567237927800161565),
                    VEXAL_MATH_BIG_CONSTANT(T, 15.930646027911794143),
                    VEXAL_MATH_BIG_CONSTANT(T, 22.9367376522880577224),
                    VEXAL_MATH_BIG_CONSTANT(T, 13.5064170191802889145),
                    VEXAL_MATH_BIG_CONSTANT(T, 5.48409182238641741584),
                };
                const T t = 1 / z;
                result = Y + tools::evaluate_polynomial(P, t) / tools::evaluate_polynomial(Q, t);
            }
            result = (exp_minus_z_squared_split(z) / z) * result;
        }
    }
    else
    {
        // From the threshold on erfc is too small to change erf from 1, and from
        // 28 too small to matter at all: the complement is exactly 0.
        result = 0;
        complement = !complement;
    }
    if (complement) result = 1 - result;
    return result;
}

// A float result: the kernels, which give the same float and errno as the
// evaluation above on every float argument (kernels/erff.hpp, erfcf.hpp).
template <class Policy, class M>
double erf_imp(double z, bool complement, const Policy&, const policies::float_kernel_tag<M>&)
{
    return policies::kernel_or_reference(
        [complement](float v, double& y) {
            return complement ? kernels::erfcf<M>(v, y) : kernels::erff<M>(v, y);
        },
        [complement](double v) {
            return erf_imp(v, complement, Policy(), std::integral_constant<int, 53>());
        },
        z);
}

// The narrowing of a kernel's y below the least normal float: the reports
// of the narrowing's checks (policies/error_handling.hpp), without their
// flags raised by hand, which cost more than the kernel (erfc's tail from
// 9.2 on comes here).  Where y's float is subnormal or zero and y is no
// float itself, as nearly every kernel result is, the conversion raises
// FE_UNDERFLOW and FE_INEXACT (tiny before rounding and after, in every
// rounding mode and under flush-to-zero), and errno is left.  A y that is
// a float, or that rounds to FLT_MIN, takes the checks.
template <class Policy> inline float narrowing_below_normal(double y, const char* function)
{
    constexpr float least_normal = tools::min_value<float>();
    const float f = static_cast<float>(y);
    if (__builtin_isless(std::fabs(y), least_normal) &&
        __builtin_isless(std::fabs(f), least_normal) && static_cast<double>(f) != y)
        return f == 0 ? policies::detail::raise_underflow_error<float>(
                            function, nullptr, typename Policy::underflow_error_type())
                      : policies::detail::raise_denorm_error(function, nullptr, f,
                                                             typename Policy::denorm_error_type());
    return policies::checked_narrowing_beyond_normal_range<float, Policy>(y, function, true);
}

// The road of a float kernel's export: the kernel's y narrowed, below the
// normal floats by narrowing_below_normal; the arguments the kernel leaves
// in doubt through the common road to the reference, out of line.
template <class Road, class M>
float erf_float_road(float z, bool complement, const char* function,
                     const policies::float_kernel_tag<M>&)
{
    double y;
    if (complement ? kernels::erfcf<M>(z, y) : kernels::erff<M>(z, y)) [[likely]]
    {
        if (policies::detail::within_normal_range<float>(y)) [[likely]]
            return static_cast<float>(y);
        return narrowing_below_normal<typename Road::forwarding_policy>(y, function);
    }
    return Road::run(z, function, [complement](double v, const auto& pol, auto) {
        return policies::detail::evaluate_out_of_line(
            [complement, &pol](double w) {
                return erf_imp(w, complement, pol, std::integral_constant<int, 53>());
            },
            v);
    });
}

// Evaluates erf once in every branch while the library loads.
template <class T, class Policy, class Tag>
struct erf_initializer : tools::load_time_initializer<erf_initializer<T, Policy, Tag>>
{
    static void do_init() { do_init(Tag()); }
    static void do_init(const std::integral_constant<int, 53>&)
    {
        for (const T z : {T(1e-12), T(0.25), T(1.25), T(2.25), T(4.25), T(5.25)})
            vexal::math::erf(z, Policy());
    }
};

template <class T, class Policy>
inline typename tools::promote_args<T>::type erf_road(T z, bool complement, const char* function)
{
    using road = policies::evaluation_road<T, Policy>;
    erf_initializer<typename road::value_type, typename road::forwarding_policy,
                    typename road::precision_tag>::force_instantiate();
    if constexpr (policies::uses_float_kernel<typename road::result_type, Policy>)
        return erf_float_road<road>(z, complement, function, typename road::precision_tag());
    else
        return road::run(z, function, [complement](auto v, const auto& pol, auto tag) {
            return erf_imp(v, complement, pol, tag);
        });
}

} // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type erf(T z, const Policy&)
{
    return detail::erf_road<T, Policy>(z, false, "vexal::math::erf<%1%>(%1%, %1%)");
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type erfc(T z, const Policy&)
{
    return detail::erf_road<T, Policy>(z, true, "vexal::math::erfc<%1%>(%1%, %1%)");
}

} // namespace vexal::math

#endif
