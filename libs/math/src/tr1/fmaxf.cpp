// A NaN gives way to the other argument; when neither is less than the other
// (equal values, +0 and -0) the first argument is returned.  The result is
// always one of the arguments, bit for bit.  One unordered comparison sends
// both NaN cases off the common path, which is maxss (y > x ? y : x).
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>

extern "C" float vexal_fmaxf(float x, float y)
{
    if (__builtin_isunordered(x, y)) [[unlikely]]
        return vexal::math::isnan(x) ? y : x;
#if defined(__x86_64__)
    // maxss itself, whichever compiler: under denormals-are-zero it returns a
    // subnormal argument as zero, and a compiler free to use a comparison and
    // a branch instead would return it unchanged.  maxss y, x gives
    // x < y ? y : x, x where they compare equal.
    float result = y;
    asm("maxss %1, %0" : "+x"(result) : "x"(x));
    return result;
#else
    return x < y ? y : x;
#endif
}
