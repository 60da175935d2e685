// Round to nearest, halfway cases away from zero.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_roundf(float x) { return c_policies::round<float>(x); }
