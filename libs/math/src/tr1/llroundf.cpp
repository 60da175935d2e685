// Round to nearest, to long long.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" long long vexal_llroundf(float x) { return c_policies::llround<float>(x); }
