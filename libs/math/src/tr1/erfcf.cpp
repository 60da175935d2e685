// Complementary error function, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_erfcf(float x) { return c_policies::erfc<float>(x); }
