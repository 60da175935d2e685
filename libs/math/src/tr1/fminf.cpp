// Mirror of fmaxf: a NaN gives way to the other argument, ties return the
// first argument, and the result is one of the arguments bit for bit.  One
// unordered comparison sends both NaN cases off the common path, which is
// minss (y < x ? y : x).
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>

extern "C" float vexal_fminf(float x, float y)
{
    if (__builtin_isunordered(x, y)) [[unlikely]]
        return vexal::math::isnan(x) ? y : x;
#if defined(__x86_64__)
    // minss itself, whichever compiler: under denormals-are-zero it returns a
    // subnormal argument as zero, and a compiler free to use a comparison and
    // a branch instead would return it unchanged.  minss y, x gives
    // y < x ? y : x, x where they compare equal.
    float result = y;
    asm("minss %1, %0" : "+x"(result) : "x"(x));
    return result;
#else
    return y < x ? y : x;
#endif
}
