// A C++ user of the installed package: the C functions and the float
// classification templates, with <cmath> included first.
#include <cmath>
#include <cstdio>

#include <vexal/math_c99f.h>

int main()
{
    const bool ok = vexal::math::tr1::isnan(std::nanf("")) &&
                    vexal::math::tr1::fpclassify(0.0f) == FP_ZERO &&
                    vexal::math::tr1::signbit(-0.0f) && vexal_fminf(1.0f, 3.0f) == 1.0f;
    std::puts(ok ? "C++ consumer: ok" : "C++ consumer: wrong result");
    return ok ? 0 : 1;
}
