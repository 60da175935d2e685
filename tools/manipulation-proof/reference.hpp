// The forms the proof compares the manipulation exports with.  For roundf,
// truncf, lroundf, llroundf, nextafterf, nexttowardf and hypotf: the general
// forms the headers keep beside their bit-level common paths, which take
// them for the rare inputs.  For copysignf, fmaxf and fminf, which the
// headers compute on the bits alone: their definitions written plainly, the
// sign by classification and an exclusive or, and a NaN argument giving the
// other argument.
#ifndef VEXAL_MANIPULATION_PROOF_REFERENCE_HPP
#define VEXAL_MANIPULATION_PROOF_REFERENCE_HPP

#include "c_policy.hpp"

#include <vexal/math/special_functions/detail/fp_traits.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/sign.hpp>

namespace manipulation_reference {

using vexal::math::policies::c_policy;
namespace detail = vexal::math::detail;

inline float roundf(float x) { return detail::round_general(x, c_policy()); }
inline float truncf(float x) { return detail::trunc_general(x, c_policy()); }
inline long lroundf(float x)
{
    return detail::round_to_integer_general<long>(x, "vexal::math::lround<%1%>(%1%)", c_policy());
}
inline long long llroundf(float x)
{
    return detail::round_to_integer_general<long long>(x, "vexal::math::llround<%1%>(%1%)",
                                                       c_policy());
}

inline float copysignf(float x, float y)
{
    using traits = detail::fp_traits<float>::type;
    traits::bits a;
    traits::get_bits(x, a);
    const auto differ =
        static_cast<traits::bits>(vexal::math::signbit(x) ^ vexal::math::signbit(y));
    float result;
    traits::set_bits(result, a ^ (differ * traits::sign));
    return result;
}

inline float fmaxf(float x, float y)
{
    if (vexal::math::isnan(x)) return y;
    if (vexal::math::isnan(y)) return x;
    return x < y ? y : x;
}

inline float fminf(float x, float y)
{
    if (vexal::math::isnan(x)) return y;
    if (vexal::math::isnan(y)) return x;
    return y < x ? y : x;
}

inline float nextafterf(float x, float y) { return detail::step_toward_general(x, y, c_policy()); }
inline float nexttowardf(float x, long double y)
{
    return detail::step_toward_general(x, y, c_policy());
}
inline float hypotf(float x, float y) { return detail::hypot_general(x, y, c_policy()); }

} // namespace manipulation_reference

#endif
