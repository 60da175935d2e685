// Gamma(x), evaluated in double.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_tgammaf(float x) { return c_policies::tgamma<float>(x); }
