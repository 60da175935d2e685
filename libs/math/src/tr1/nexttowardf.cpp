// The float next to x in the direction of a long double y: the comparison is
// made in long double (x widens exactly), the step in float.
#include <vexal/math_c99f.h>

#include "c_policy.hpp"

extern "C" float vexal_nexttowardf(float x, long double y)
{
    return vexal::math::detail::step_toward(x, y, c_policies::c_policy());
}
