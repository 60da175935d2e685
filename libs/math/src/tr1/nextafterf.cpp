// The float next to x in the direction of y.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_nextafterf(float x, float y) { return c_policies::nextafter<float>(x, y); }
