// log|Gamma(z)| for 2^-26 <= z < 15 by rational approximations on [1, 1.5],
// (1.5, 2) and [2, 3), each of the form (z - a)(z - b) * (Y + R): the
// factor vanishes at the zeros z = 1 and z = 2, which keeps the relative
// accuracy there.  Larger z steps down with log(z - 1) terms; z < 1 steps up
// with -log(z).
// The rationals R = P/Q were fitted outside this tree (no generator here);
// relative errors of the whole forms against ln Gamma, with exact
// arithmetic, measured against MPFR (tools/generators/reference_errors.py):
// 2^-56.2 on [2, 3) (P of degree 6, Q of 7), 2^-58.0 on [1, 1.5] (6 and
// 6), 2^-55.2 on (1.5, 2) (5 and 6).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LGAMMA_SMALL_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_LGAMMA_SMALL_HPP

#include <cmath>
#include <type_traits>

#include <vexal/math/special_functions/detail/c_library.hpp>
#include <vexal/math/tools/big_constant.hpp>
#include <vexal/math/tools/rational.hpp>

namespace vexal::math::detail {

template <class T, class Policy, class Lanczos>
T lgamma_small_imp(T z, T zm1, T zm2, const std::integral_constant<int, 64>&, const Policy&,
                   const Lanczos&)
{
    T result = 0;
    if (zm1 == 0 || zm2 == 0) return result;
    if (z > 2)
    {
        if (z >= 3)
        {
            do {
                z -= 1;
                zm2 -= 1;
                result = detail::c_library::log(z) + result;
            } while (z >= 3);
            zm2 = z - 2;
        }
        // [2, 3), in zm2 = z - 2.
        static constexpr T Y = 0.158963680267333984375;
        static constexpr T P[] = {
            VEXAL_MATH_BIG_CONSTANT(T, -0.180355685678449379109e-1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.25126649619989678683e-1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.494103151567532234274e-1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.172491608709613993966e-1),
            VEXAL_MATH_BIG_CONSTANT(T, -0.259453563205438108893e-3),
            VEXAL_MATH_BIG_CONSTANT(T, -0.541009869215204396339e-3),
            VEXAL_MATH_BIG_CONSTANT(T, -0.324588649825948492091e-4),
        };
        static constexpr T Q[] = {
            VEXAL_MATH_BIG_CONSTANT(T, 0.1e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.196202987197795200688e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.148019669424231326694e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.541391432071720958364e0),
            VEXAL_MATH_BIG_CONSTANT(T, 0.988504251128010129477e-1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.82130967464889339326e-2),
            VEXAL_MATH_BIG_CONSTANT(T, 0.224936291922115757597e-3),
            VEXAL_MATH_BIG_CONSTANT(T, -0.223352763208617092964e-6),
        };
        const T r = zm2 * (z + 1);
        const T R = tools::evaluate_polynomial(P, zm2) / tools::evaluate_polynomial(Q, zm2);
        return (r * Y + r * R) + result;
    }
    if (z < 1)
    {
        // Shift into [1, 2) keeping the exact z and z - 1 as the new zm1, zm2.
        result = -detail::c_library::log(z);
        zm2 = zm1;
        zm1 = z;
        z = z + 1;
    }
    if (z <= 1.5)
    {
        // [1, 1.5], in zm1 = z - 1.
        static constexpr T Y = 0.52815341949462890625;
        static constexpr T P[] = {
            VEXAL_MATH_BIG_CONSTANT(T, 0.490622454069039543534e-1),
            VEXAL_MATH_BIG_CONSTANT(T, -0.969117530159521214579e-1),
            VEXAL_MATH_BIG_CONSTANT(T, -0.414983358359495381969e0),
            VEXAL_MATH_BIG_CONSTANT(T, -0.406567124211938417342e0),
            VEXAL_MATH_BIG_CONSTANT(T, -0.158413586390692192217e0),
            VEXAL_MATH_BIG_CONSTANT(T, -0.240149820648571559892e-1),
            VEXAL_MATH_BIG_CONSTANT(T, -0.100346687696279557415e-2),
        };
        static constexpr T Q[] = {
            VEXAL_MATH_BIG_CONSTANT(T, 0.1e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.302349829846463038743e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.348739585360723852576e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.191415588274426679201e1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.507137738614363510846e0),
            VEXAL_MATH_BIG_CONSTANT(T, 0.577039722690451849648e-1),
            VEXAL_MATH_BIG_CONSTANT(T, 0.195768102601107189171e-2),
        };
        const T p = zm1 * zm2;
        const T R = tools::evaluate_polynomial(P, zm1) / tools::evaluate_polynomial(Q, zm1);
        return (p * Y + p * R) + result;
    }
    // (1.5, 2), in 2 - z = -zm2.
    static constexpr T Y = 0.452017307281494140625;
    static constexpr T P[] = {
        VEXAL_MATH_BIG_CONSTANT(T, -0.292329721830270012337e-1),
        VEXAL_MATH_BIG_CONSTANT(T, 0.144216267757192309184e0),
        VEXAL_MATH_BIG_CONSTANT(T, -0.142440390738631274135e0),
        VEXAL_MATH_BIG_CONSTANT(T, 0.542809694055053558157e-1),
        VEXAL_MATH_BIG_CONSTANT(T, -0.850535976868336437746e-2),
        VEXAL_MATH_BIG_CONSTANT(T, 0.431171342679297331241e-3),
    };
    static constexpr T Q[] = {
        VEXAL_MATH_BIG_CONSTANT(T, 0.1e1),
        VEXAL_MATH_BIG_CONSTANT(T, -0.150169356054485044494e1),
        VEXAL_MATH_BIG_CONSTANT(T, 0.846973248876495016101e0),
        VEXAL_MATH_BIG_CONSTANT(T, -0.220095151814995745555e0),
        VEXAL_MATH_BIG_CONSTANT(T, 0.25582797155975869989e-1),
        VEXAL_MATH_BIG_CONSTANT(T, -0.100666795539143372762e-2),
        VEXAL_MATH_BIG_CONSTANT(T, -0.827193521891290553639e-6),
    };
    const T r = zm2 * zm1;
    const T R = tools::evaluate_polynomial(P, T(-zm2)) / tools::evaluate_polynomial(Q, T(-zm2));
    return (r * Y + r * R) + result;
}

} // namespace vexal::math::detail

#endif
