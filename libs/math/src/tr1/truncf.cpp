// Round toward zero.  A processor with SSE4.1 takes its roundss toward zero
// for the finite arguments, which gives the bit-level form's result on every
// one of them (in every flush mode: the result is an integer or the zero of
// the argument's sign); the others keep the bit-level form.  The choice is
// made once, while the library loads (load_time_dispatch.hpp), so calls pay
// nothing for it.
#include <vexal/math_c99f.h>

#include <cstdint>

#include "c_policy.hpp"
#include "load_time_dispatch.hpp"
#include "x86_features.hpp"

namespace {

float truncf_baseline(float x) { return c_policies::trunc<float>(x); }

} // namespace

#if defined(VEXAL_MATH_X86_DISPATCH)
namespace {

// The exponent field of the lowest lane, for ptest.
alignas(16) constexpr std::uint32_t exponent_field[4] = {
    vexal::math::detail::fp_traits<float>::type::exponent, 0, 0, 0};

// Infinities and NaNs keep their substitutes and errno on the common road.
// ptest sets the carry flag when every exponent bit is set, which is the
// test for them without taking the bits to an integer register; roundss
// with rounding control 3 (toward zero) and bit 3 set (no inexact flag)
// runs beside it.  Instructions, not the intrinsics, which would first
// clear the lanes above the scalar.
[[gnu::aligned(64)]] float truncf_sse41(float x)
{
    bool nonfinite;
    asm("ptest %1, %2" : "=@ccc"(nonfinite) : "m"(exponent_field), "x"(x));
    if (nonfinite) [[unlikely]]
        return truncf_baseline(x);
    asm("roundss $11, %0, %0" : "+x"(x));
    return x;
}

} // namespace

VEXAL_MATH_RESOLVER float (*vexal_resolve_truncf())(float)
{
    return vexal_x86::has_sse41() ? truncf_sse41 : truncf_baseline;
}

VEXAL_MATH_LOAD_TIME_DISPATCH(float, vexal_truncf, (float x), (x), vexal_resolve_truncf,
                              truncf_baseline)
#else
extern "C" float vexal_truncf(float x) { return truncf_baseline(x); }
#endif
