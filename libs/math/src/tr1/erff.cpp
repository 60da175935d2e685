// Error function, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_erff(float x) { return c_policies::erf<float>(x); }
