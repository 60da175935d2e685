// The six float classification functions with C++ linkage.
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/sign.hpp>

namespace vexal::math::tr1 {

template <class T> bool(signbit)(T x) { return vexal::math::signbit(x) != 0; }
template <class T> int(fpclassify)(T x) { return vexal::math::fpclassify(x); }
template <class T> bool(isfinite)(T x) { return vexal::math::isfinite(x); }
template <class T> bool(isinf)(T x) { return vexal::math::isinf(x); }
template <class T> bool(isnan)(T x) { return vexal::math::isnan(x); }
template <class T> bool(isnormal)(T x) { return vexal::math::isnormal(x); }

template bool signbit<float>(float);
template int fpclassify<float>(float);
template bool isfinite<float>(float);
template bool isinf<float>(float);
template bool isnan<float>(float);
template bool isnormal<float>(float);

} // namespace vexal::math::tr1
