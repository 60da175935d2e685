// Inverse hyperbolic sine, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_asinhf(float x) { return c_policies::asinh<float>(x); }
