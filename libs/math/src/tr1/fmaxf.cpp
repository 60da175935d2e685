// A NaN gives way to the other argument; when neither is less than the other
// (equal values, +0 and -0) the first argument is returned.  The result is
// always one of the arguments, bit for bit.
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>

extern "C" float vexal_fmaxf(float x, float y)
{
    if (vexal::math::isnan(x)) return y;
    if (vexal::math::isnan(y)) return x;
    return x < y ? y : x;
}
