// i! from a constant table; the caller guarantees i <= 170.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_UNCHECKED_FACTORIAL_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_DETAIL_UNCHECKED_FACTORIAL_HPP

#include <vexal/array.hpp>

namespace vexal::math {

template <class T> inline T unchecked_factorial(unsigned i);

// Held in extended precision; every entry converts to the double nearest to
// i!, so the double instance reads the same table.
template <> inline long double unchecked_factorial<long double>(unsigned i)
{
    static constexpr vexal::array<long double, 171> factorials = {{
#include <vexal/math/special_functions/detail/factorial_values.inc>
    }};
    return factorials[i];
}

template <> inline double unchecked_factorial<double>(unsigned i)
{
    return static_cast<double>(unchecked_factorial<long double>(i));
}

// The largest i with i! in the double range.
template <class T> struct max_factorial;
template <> struct max_factorial<double>
{
    static constexpr unsigned value = 170;
};

} // namespace vexal::math

#endif
