// A C++ user of the installed library (C++11 and later): the C functions and
// the float classification functions, with <cmath> included first.
#include <cmath>
#include <cstdio>

#include <vexal/math_c99f.h>

int main()
{
    const bool ok = vexal::math::tr1::isnan(std::nanf("")) &&
                    vexal::math::tr1::fpclassify(0.0f) == FP_ZERO &&
                    vexal::math::tr1::signbit(-0.0f) && !vexal::math::tr1::isinf(1.0f) &&
                    vexal_fminf(1.0f, 3.0f) == 1.0f;
    std::printf("C++%ld consumer: %s\n", (__cplusplus / 100) % 100, ok ? "ok" : "wrong result");
    return ok ? 0 : 1;
}
