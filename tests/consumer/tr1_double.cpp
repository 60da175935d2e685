// Must not compile: the classification functions exist for float only, and a
// double argument is refused at compile time rather than at link time.
#include <vexal/math_c99f.h>

int main() { return vexal::math::tr1::isnan(1.0) ? 1 : 0; }
