// log|Gamma(x)|, evaluated in double; the sign of Gamma is not reported.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_lgammaf(float x) { return c_policies::lgamma<float>(x); }
