// roundf on lanes: the scalar bit-level form (round.hpp) on every lane, its
// branches made masks.  For 0.5 <= |x| < 2^23 half a unit is added to the
// pattern and the fraction bits cleared, with the same rotation and shift
// of the exponent field (sign included, as there); below 0.5 the result is
// +0 whatever the sign; from 2^23 on x itself.  No float operation, so the
// rounding and flush modes play no part.  Infinities and NaNs, which
// report, go to the scalar function.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/round.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

template <class L> inline typename L::floats roundf(typename L::floats x, unary_scalar scalar)
{
    namespace d = vexal::math::detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    const words bits = as_words<L>(x);
    const words magnitude = bits & ~d::float_layout::sign;
    const words fraction_range = mask<L>(magnitude - d::magnitude_of_half <
                                         d::magnitude_of_two_to_23 - d::magnitude_of_half);
    // rotr(2^21, e mod 32) = 2^((21 - e) mod 32), written as one right
    // shift of 2^31 by (e + 10) mod 32: a variable left shift, which
    // SSE2 and AVX lack, Clang makes of a float conversion that raises
    // FE_INVALID for counts of 31.
    const words e = bits >> 23;
    const words half = 0x80000000u >> ((e + 10u) & 31u);
    const words kept =
        reinterpret_cast<words>((signed_words{} + static_cast<std::int32_t>(0xff000000u)) >>
                                reinterpret_cast<signed_words>((e - d::exponent_of_half) & 31u)) |
        0x00800000u;
    const words rounded = (bits + half) & kept;
    const words biased = e & 0xffu;
    // Outside the fraction range: +0 below a half, x itself up to the
    // largest float.
    const words outside = select<L>(mask<L>(biased < d::exponent_of_half), words{}, bits);
    const words rare = mask<L>(biased == d::exponent_of_nonfinite);
    return rare_lanes<L>(as_floats<L>(select<L>(fraction_range, rounded, outside)), rare, x,
                         scalar);
}

} // namespace vexal::math::vector

#endif
