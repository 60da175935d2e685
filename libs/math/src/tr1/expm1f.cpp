// e^x - 1, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_expm1f(float x) { return c_policies::expm1<float>(x); }
