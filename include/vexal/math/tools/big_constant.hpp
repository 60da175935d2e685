// Coefficients written as long double values together with their decimal
// texts.  The text documents the constant; only the value is read.  Being
// constexpr, a table built from these is constant-initialised: no guard and
// no work at run time.
#ifndef VEXAL_MATH_TOOLS_BIG_CONSTANT_HPP
#define VEXAL_MATH_TOOLS_BIG_CONSTANT_HPP

namespace vexal::math::tools {

template <class T, bool IsBuiltin = true, bool IsLongDouble = false>
constexpr T make_big_value(long double v, const char*)
{
    return static_cast<T>(v);
}

} // namespace vexal::math::tools

// Writes the value and its text from one literal.
#define VEXAL_MATH_BIG_CONSTANT(T, x) (::vexal::math::tools::make_big_value<T>(x##L, #x))

#endif
