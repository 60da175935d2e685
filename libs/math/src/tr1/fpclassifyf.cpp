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

using vexal::math::detail::infinity_bits;
using vexal::math::detail::smallest_normal_bits;

std::uint32_t magnitude(float x)
{
    return vexal::math::detail::magnitude_bits(std::bit_cast<std::uint32_t>(x));
}

} // namespace

namespace vexal::math::tr1 {

// The float specialisations that the header declares; the templates
// themselves refuse any other type.
template <> bool signbit<float>(float x) { return vexal::math::signbit(x) != 0; }
template <> int fpclassify<float>(float x)
{
    return magnitude(x) > infinity_bits ? FP_NAN : vexal::math::fpclassify(x);
}
template <> bool isfinite<float>(float x) { return magnitude(x) < infinity_bits; }
template <> bool isinf<float>(float x) { return magnitude(x) == infinity_bits; }
template <> bool isnan<float>(float x) { return magnitude(x) > infinity_bits; }
template <> bool isnormal<float>(float x)
{
    return magnitude(x) - smallest_normal_bits < infinity_bits - smallest_normal_bits;
}

} // namespace vexal::math::tr1
