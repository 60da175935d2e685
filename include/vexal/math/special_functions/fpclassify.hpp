// Classification predicates.  Every type is classified natively: ordered and
// unordered comparisons, and the C library's own fpclassify so that callers
// can compare the result with that library's FP_* macros.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_FPCLASSIFY_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_FPCLASSIFY_HPP

#include <cmath>
#include <limits>

#include <vexal/math/special_functions/detail/fp_traits.hpp>
#include <vexal/math/tools/precision.hpp>

namespace vexal::math {

namespace detail {

template <class T> inline bool isnan_impl(T x, const native_tag&) { return x != x; }

template <class T> inline bool isinf_impl(T x, const native_tag&)
{
    return std::fabs(x) == std::numeric_limits<T>::infinity();
}

template <class T> inline bool isfinite_impl(T x, const native_tag&)
{
    return x == x && std::fabs(x) != std::numeric_limits<T>::infinity();
}

template <class T> inline bool isnormal_impl(T x, const native_tag& t)
{
    return isfinite_impl(x, t) && std::fabs(x) >= tools::min_value<T>();
}

template <class T> inline int fpclassify_imp(T x, const native_tag&) { return std::fpclassify(x); }

} // namespace detail

template <class T> inline bool isnan(T x) { return detail::isnan_impl(x, detail::native_tag()); }
template <class T> inline bool isinf(T x) { return detail::isinf_impl(x, detail::native_tag()); }
template <class T> inline bool isfinite(T x)
{
    return detail::isfinite_impl(x, detail::native_tag());
}
template <class T> inline bool isnormal(T x)
{
    return detail::isnormal_impl(x, detail::native_tag());
}
template <class T> inline int fpclassify(T x)
{
    return detail::fpclassify_imp(x, detail::native_tag());
}

} // namespace vexal::math

#endif
