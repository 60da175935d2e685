// Must not compile, for each VEXAL_CASE: the classification functions exist
// for float only, and anything else is refused at compile time, with the
// header's message, rather than at link time.
#include <vexal/math_c99f.h>

namespace {
struct converts_to_float
{
    operator float() const { return 1.0f; }
};
} // namespace

int main()
{
    using namespace vexal::math;
#if VEXAL_CASE == 1
    return tr1::isnan(1.0) ? 1 : 0; // a double
#elif VEXAL_CASE == 2
    return tr1::isnan<double>(1.0) ? 1 : 0; // an explicit template argument
#elif VEXAL_CASE == 3
    return tr1::fpclassify(1); // an integer
#elif VEXAL_CASE == 4
    return tr1::signbit(1.0L) ? 1 : 0; // a long double
#elif VEXAL_CASE == 5
    return tr1::isinf(converts_to_float()) ? 1 : 0; // a class that converts to float
#elif VEXAL_CASE == 6
    return tr1::isnormal<converts_to_float>(converts_to_float()) ? 1 : 0;
#else
    return tr1::isfinite(1.0f) ? 0 : 1; // the one that compiles
#endif
}
