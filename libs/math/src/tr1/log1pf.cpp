// ln(1 + x), computed without any narrowing check.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_log1pf(float x) { return c_policies::log1p<float>(x); }
