// The Lanczos approximation made for 53-bit evaluation, thirteen terms:
// Gamma(z) = L(z) * (z + g - 1/2)^(z - 1/2) / e^(z + g - 1/2), with L a
// rational function of degree 12 over 12 whose denominator is
// z (z + 1) ... (z + 11).  Its numerators were fitted outside this tree (no
// generator here); L's relative error, with exact arithmetic, measured
// against MPFR on z in [2^-26, 172) (tools/generators/reference_errors.py,
// which also checks the denominators): 2^-54.1 for L, 2^-54.5 for L e^-g.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_LANCZOS_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_LANCZOS_HPP

#include <vexal/math/special_functions/detail/lanczos_two_lane.hpp>

namespace vexal::math::lanczos {

struct lanczos13m53
{
    static constexpr double g() { return 6.024680040776729583740234375; }

    // L(z).  (numerator, denominator) pairs from z^12 down to z^0.
    template <class T> static T lanczos_sum(const T& z)
    {
        // clang-format off
        alignas(16) static constexpr double coeff[26] = {
            // numerator,      denominator
            2.5066282746310002,  1,          // z^12
            210.82427775157936,  66,         // z^11
            8071.672002365816,   1925,       // z^10
            186056.26539522348,  32670,      // z^9
            2876370.6289353725,  357423,     // z^8
            31426415.585400194,  2637558,    // z^7
            248874557.86205417,  13339535,   // z^6
            1439720407.3117216,  45995730,   // z^5
            6039542586.352028,   105258076,  // z^4
            17921034426.03721,   150917976,  // z^3
            35711959237.35567,   120543840,  // z^2
            42919803642.6491,    39916800,   // z^1
            23531376880.41076,   0,          // z^0
        };
        // clang-format on
        return detail::lanczos13_sum(coeff, z);
    }

    // L(z) * e^-g: the same denominator, the numerator divided by e^g.
    template <class T> static T lanczos_sum_expG_scaled(const T& z)
    {
        // clang-format off
        alignas(16) static constexpr double coeff[26] = {
            // numerator,      denominator
            0.006061842346248907, 1,          // z^12
            0.5098416655656676,   66,         // z^11
            19.519927882476175,   1925,       // z^10
            449.9445569063168,    32670,      // z^9
            6955.999602515376,    357423,     // z^8
            75999.29304014542,    2637558,    // z^7
            601859.6171681099,    13339535,   // z^6
            3481712.154980646,    45995730,   // z^5
            14605578.087685067,   105258076,  // z^4
            43338889.32467614,    150917976,  // z^3
            86363131.2881386,     120543840,  // z^2
            103794043.11634454,   39916800,   // z^1
            56906521.913471565,   0,          // z^0
        };
        // clang-format on
        return detail::lanczos13_sum(coeff, z);
    }
};

} // namespace vexal::math::lanczos

#endif
