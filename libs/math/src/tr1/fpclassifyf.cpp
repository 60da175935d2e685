// The six float classification functions with C++ linkage.  Classifying is
// quiet in IEEE 754, a signaling NaN included, but any comparison raises
// FE_INVALID on a signaling NaN: the answers come from the bit pattern,
// which are the comparisons' answers in every mode, but for fpclassify's of
// a subnormal, which the denormals-are-zero mode reads as zero: there the
// comparisons run, behind the pattern's test for a NaN.
#include <vexal/math_c99f.h>

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/fpclassify.hpp>
#include <vexal/math/special_functions/sign.hpp>

namespace {

using vexal::math::detail::smallest_normal_bits;

constexpr std::uint32_t infinity_bits = 0x7f800000u;

std::uint32_t magnitude(float x)
{
    return vexal::math::detail::magnitude_bits(std::bit_cast<std::uint32_t>(x));
}

} // namespace

namespace vexal::math::tr1 {

template <class T> bool(signbit)(T x) { return vexal::math::signbit(x) != 0; }
template <class T> int(fpclassify)(T x)
{
    return magnitude(x) > infinity_bits ? FP_NAN : vexal::math::fpclassify(x);
}
template <class T> bool(isfinite)(T x) { return magnitude(x) < infinity_bits; }
template <class T> bool(isinf)(T x) { return magnitude(x) == infinity_bits; }
template <class T> bool(isnan)(T x) { return magnitude(x) > infinity_bits; }
template <class T> bool(isnormal)(T x)
{
    return magnitude(x) - smallest_normal_bits < infinity_bits - smallest_normal_bits;
}

template bool signbit<float>(float);
template int fpclassify<float>(float);
template bool isfinite<float>(float);
template bool isinf<float>(float);
template bool isnan<float>(float);
template bool isnormal<float>(float);

} // namespace vexal::math::tr1
