// Round to nearest, to long.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" long vexal_lroundf(float x) { return c_policies::lround<float>(x); }
