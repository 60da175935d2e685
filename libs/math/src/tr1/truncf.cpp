// Round toward zero.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_truncf(float x) { return c_policies::trunc<float>(x); }
