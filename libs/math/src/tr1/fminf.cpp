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
    return y < x ? y : x;
}
