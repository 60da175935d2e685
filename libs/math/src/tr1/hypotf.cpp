// Hypotenuse, computed in float.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_hypotf(float x, float y) { return c_policies::hypot<float, float>(x, y); }
