// Cube root, evaluated in double and converted without range checks.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_cbrtf(float x) { return c_policies::cbrt<float>(x); }
