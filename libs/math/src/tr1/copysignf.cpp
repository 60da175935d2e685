// copysign needs no policy: it cannot fail.
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/sign.hpp>

extern "C" float vexal_copysignf(float x, float y) { return vexal::math::copysign(x, y); }
