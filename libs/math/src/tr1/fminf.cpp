// Mirror of fmaxf: a NaN gives way to the other argument, ties return the
// first argument, and the result is one of the arguments bit for bit.
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>

extern "C" float vexal_fminf(float x, float y)
{
    if (vexal::math::isnan(x)) return y;
    if (vexal::math::isnan(y)) return x;
    return y < x ? y : x;
}
