// Inverse hyperbolic tangent, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_atanhf(float x) { return c_policies::atanh<float>(x); }
