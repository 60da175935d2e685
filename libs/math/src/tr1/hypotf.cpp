// Hypotenuse, computed in float.  A processor with AVX-512DQ (and an
// operating system that keeps its registers) orders the magnitudes with
// vrangess, one instruction each instead of an and and a max or min, which
// shortens the chain into the division; the others keep maxss and minss.
// Both run the same float operations on the same operands, so the results
// and errno are the same whatever the floating-point modes.  The choice is
// made once, while the library loads (load_time_dispatch.hpp).
#include <vexal/math_c99f.h>

#include "c_policy.hpp"
#include "load_time_dispatch.hpp"
#include "x86_features.hpp"

namespace {

float hypotf_baseline(float x, float y) { return c_policies::hypot<float, float>(x, y); }

} // namespace

#if defined(VEXAL_MATH_X86_DISPATCH)
namespace {

[[gnu::aligned(64)]] float hypotf_avx512dq(float x, float y)
{
    return vexal::math::detail::hypot_imp(x, y, vexal::math::policies::c_policy(),
                                          vexal::math::detail::order_by_vrangess());
}

} // namespace

VEXAL_MATH_RESOLVER float (*vexal_resolve_hypotf())(float, float)
{
    return vexal_x86::has_avx512(bit_AVX512DQ) ? hypotf_avx512dq : hypotf_baseline;
}

VEXAL_MATH_LOAD_TIME_DISPATCH(float, vexal_hypotf, (float x, float y), (x, y), vexal_resolve_hypotf,
                              hypotf_baseline)
#else
extern "C" float vexal_hypotf(float x, float y) { return hypotf_baseline(x, y); }
#endif
