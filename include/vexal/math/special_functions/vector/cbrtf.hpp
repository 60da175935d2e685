// cbrtf on lanes: the scalar kernel's first try (kernels/cbrtf.hpp) on
// every lane, in double, the same operations in the same order on the same
// table entries, so each lane's double is the scalar kernel's; its rounding
// test decides the lane as there, and the double's rounding to float is the
// export's result.  Normal arguments only; the lanes the first try leaves
// in doubt (one float in 2^9), zeros, subnormals, infinities and NaNs go to
// the scalar export, which takes its second try or its reference.  A
// normal float's cube root reports nothing, so the vector lanes leave errno
// alone.  The biased exponent's quotient by 3 is (n * 43691) >> 17, exact
// for n < 2^15 (n is at most 256 here), since 43691 = (2^17 + 1) / 3.
// Table entries come through the lane type's gather.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_CBRTF_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_CBRTF_HPP

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/cbrtf.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>

namespace vexal::math::vector {

namespace cbrtf_detail {

inline constexpr std::uint32_t third_multiplier = 43691;
inline constexpr int third_shift = 17;

} // namespace cbrtf_detail

template <class L> inline typename L::floats cbrtf(typename L::floats x, unary_scalar scalar)
{
    namespace k = vexal::math::detail::kernels;
    namespace c = k::cbrtf_detail;
    using words = typename L::words;
    using signed_words = typename L::signed_words;
    using doubles = typename L::doubles;
    using wide_words = typename L::wide_words;
    const words bits = as_words<L>(x);
    // The biased exponent, as detail::biased_exponent takes it.
    const words e = (bits & vexal::math::detail::float_layout::exponent) >> 23;
    const words normal = mask<L>(e - 1u < c::normal_exponents);
    const words i = (bits >> c::interval_shift) & c::interval_mask;
    // m - c in units of 2^-23, exact; then u as the scalar kernel forms it.
    const signed_words h = reinterpret_cast<signed_words>(bits & c::low_mask) - c::half_interval;
    const words n = e + 2u;
    const words q = (n * cbrtf_detail::third_multiplier) >> cbrtf_detail::third_shift;
    const words j = n - 3u * q;
    // j is 0, 1 or 2 in every lane (2 where e is 0 or 255).
    doubles inverse, root;
    gather<L>(c::inverse_centre, reinterpret_cast<signed_words>(i), inverse);
    gather<L>(&c::root_centre[0][0], reinterpret_cast<signed_words>(j * 64u + i), root);
    const doubles u = __builtin_convertvector(h, doubles) * inverse;
    // +-2^(q - 43): the exponent field q - 43 + 1023 and the sign on top.
    const wide_words scale_bits =
        (__builtin_convertvector(q - c::q_offset + 1023u, wide_words) << 52) |
        (__builtin_convertvector(bits >> 31, wide_words) << 63);
    const doubles t = root * reinterpret_cast<doubles>(scale_bits);
    const doubles y = t + (t * u) * ((c::B1 + u * c::B2) + (u * u) * c::B3);
    const words decided = rounding_is_decided<L>(y, c::first_try_bound);
    const words rare = ~(normal & decided);
    return rare_lanes<L>(__builtin_convertvector(y, typename L::floats), rare, x, scalar);
}

} // namespace vexal::math::vector

#endif
