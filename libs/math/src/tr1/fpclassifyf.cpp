// The six float classification functions with C++ linkage.
#include <vexal/math_c99f.h>

#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/sign.hpp>

namespace vexal::math::tr1 {

// The float specialisations that the header declares; the templates
// themselves refuse any other type.
template <> bool signbit<float>(float x) { return vexal::math::signbit(x) != 0; }
template <> int fpclassify<float>(float x) { return vexal::math::fpclassify(x); }
template <> bool isfinite<float>(float x) { return vexal::math::isfinite(x); }
template <> bool isinf<float>(float x) { return vexal::math::isinf(x); }
template <> bool isnan<float>(float x) { return vexal::math::isnan(x); }
template <> bool isnormal<float>(float x) { return vexal::math::isnormal(x); }

} // namespace vexal::math::tr1
