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
    return x < y ? y : x;
}
