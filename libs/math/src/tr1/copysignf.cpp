// copysign needs no policy: it cannot fail.  A processor with AVX-512VL
// (and an operating system that keeps its registers) takes the bitwise
// choice in one instruction, vpternlogd with the sign mask choosing between
// the arguments bit by bit, so that each argument is one operation from the
// result; the others keep the header's form (and, andn-free: two ands and
// an or).  Both give every bit of x but the sign, which is y's, whatever
// the floating-point modes.  The choice is made once, while the library
// loads (load_time_dispatch.hpp).
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/sign.hpp>

#include "load_time_dispatch.hpp"
#include "x86_features.hpp"

namespace {

float copysignf_baseline(float x, float y) { return vexal::math::copysign(x, y); }

} // namespace

#if defined(VEXAL_MATH_X86_DISPATCH)
namespace {

// Truth table 0xe4: with operands (x, y, mask) as bits (a, b, c), the
// result is c ? a : b; the magnitude mask's set bits take x's bit, its clear
// one y's.
[[gnu::aligned(64)]] float copysignf_avx512vl(float x, float y)
{
    asm("vpternlogd $0xe4, %2, %1, %0"
        : "+v"(x)
        : "v"(y), "m"(vexal::math::detail::float_magnitude_mask));
    return x;
}

} // namespace

VEXAL_MATH_RESOLVER float (*vexal_resolve_copysignf())(float, float)
{
    return vexal_x86::has_avx512(bit_AVX512VL) ? copysignf_avx512vl : copysignf_baseline;
}

VEXAL_MATH_LOAD_TIME_DISPATCH(float, vexal_copysignf, (float x, float y), (x, y),
                              vexal_resolve_copysignf, copysignf_baseline)
#else
extern "C" float vexal_copysignf(float x, float y) { return copysignf_baseline(x, y); }
#endif
