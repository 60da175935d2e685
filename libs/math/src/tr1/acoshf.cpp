// Inverse hyperbolic cosine, evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_acoshf(float x) { return c_policies::acosh<float>(x); }
