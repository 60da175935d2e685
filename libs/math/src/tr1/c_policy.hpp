// The forwarding layer between the exported C functions and the generic
// core: each forwarding function adds a c_policy object (or, for a
// special function's variant, the policy P) and nothing else.
#ifndef VEXAL_MATH_SRC_TR1_C_POLICY_HPP
#define VEXAL_MATH_SRC_TR1_C_POLICY_HPP

#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/special_functions/acosh.hpp>
#include <vexal/math/special_functions/asinh.hpp>
#include <vexal/math/special_functions/atanh.hpp>
#include <vexal/math/special_functions/cbrt.hpp>
#include <vexal/math/special_functions/erf.hpp>
#include <vexal/math/special_functions/expm1.hpp>
#include <vexal/math/special_functions/gamma.hpp>
#include <vexal/math/special_functions/hypot.hpp>
#include <vexal/math/special_functions/log1p.hpp>
#include <vexal/math/special_functions/next.hpp>
#include <vexal/math/special_functions/round.hpp>
#include <vexal/math/special_functions/trunc.hpp>

namespace c_policies {

using vexal::math::policies::c_policy;
using vexal::math::policies::fused_c_policy;

// T comes first and P has a default, so a caller writes acosh<float>(x) for errors handled by
// c_policy, or names another policy second, as in acosh<float, fused_c_policy>(x). The inner call
// must stay qualified: unqualified, lookup would stop at this one-argument wrapper. The return
// type is T, so a wider result would be narrowed here.
template <class T, class P = c_policy> inline T acosh(T x) { return vexal::math::acosh(x, P()); }
template <class T, class P = c_policy> inline T asinh(T x) { return vexal::math::asinh(x, P()); }
template <class T, class P = c_policy> inline T atanh(T x) { return vexal::math::atanh(x, P()); }
template <class T, class P = c_policy> inline T cbrt(T x) { return vexal::math::cbrt(x, P()); }
template <class T, class P = c_policy> inline T erf(T x) { return vexal::math::erf(x, P()); }
template <class T, class P = c_policy> inline T erfc(T x) { return vexal::math::erfc(x, P()); }
template <class T, class P = c_policy> inline T expm1(T x) { return vexal::math::expm1(x, P()); }
template <class T, class P = c_policy> inline T lgamma(T x) { return vexal::math::lgamma(x, P()); }
template <class T, class P = c_policy> inline T tgamma(T x) { return vexal::math::tgamma(x, P()); }
template <class T, class P = c_policy> inline T log1p(T x) { return vexal::math::log1p(x, P()); }
// The policy is fixed from here on, with no P to choose. The result takes the type of x even when
// y is wider: a float x with a double y returns float.
template <class T, class U> inline T hypot(T x, U y)
{
    return vexal::math::hypot(x, y, c_policy());
}
template <class T> inline T round(const T& x) { return vexal::math::round(x, c_policy()); }
template <class T> inline T trunc(const T& x) { return vexal::math::trunc(x, c_policy()); }
// The range is that of the platform's long: 3e9f fits a 64-bit long but not a 32-bit one, while
// llround holds it on both.
template <class T> inline long lround(const T& x) { return vexal::math::lround(x, c_policy()); }
template <class T> inline long long llround(const T& x)
{
    return vexal::math::llround(x, c_policy());
}
// Both arguments share T, so with T = float a wider y is rounded before the call. For x = 1 and y
// = 1 + 2^-40, y becomes 1.0f, equal to x, and the direction of the step is lost.
template <class T> inline T nextafter(const T& x, const T& y)
{
    return vexal::math::nextafter(x, y, c_policy());
}

} // namespace c_policies

#endif
