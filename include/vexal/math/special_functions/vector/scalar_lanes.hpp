// The scalar road for the rare lanes: each lane of a mask through
// the scalar function, in lane order.  So a lane's result is the scalar
// function's by construction, and errno ends as the scalar calls in order
// leave it: lanes the vector body decides report nothing, so the last
// reporting lane here is the last reporting element.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_SCALAR_LANES_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_SCALAR_LANES_HPP

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

using unary_scalar = float (*)(float);
using binary_scalar = float (*)(float, float);

// The lanes set in `rare` replaced by f's result.  The vector body's
// common path tests one mask and goes on; the loop is out of line, so that
// the common path keeps its registers.
template <class L>
[[gnu::noinline]] typename L::floats scalar_where(typename L::floats r, typename L::words rare,
                                                  typename L::floats x, unary_scalar f)
{
    for (int i = 0; i < L::width; ++i)
        if (rare[i] != 0) r[i] = f(x[i]);
    return r;
}

template <class L>
[[gnu::noinline]] typename L::floats scalar_where(typename L::floats r, typename L::words rare,
                                                  typename L::floats x, typename L::floats y,
                                                  binary_scalar f)
{
    for (int i = 0; i < L::width; ++i)
        if (rare[i] != 0) r[i] = f(x[i], y[i]);
    return r;
}

template <class L>
inline typename L::floats rare_lanes(typename L::floats r, typename L::words rare,
                                     typename L::floats x, unary_scalar f)
{
    return any<L>(rare) ? scalar_where<L>(r, rare, x, f) : r;
}

template <class L>
inline typename L::floats rare_lanes(typename L::floats r, typename L::words rare,
                                     typename L::floats x, typename L::floats y, binary_scalar f)
{
    return any<L>(rare) ? scalar_where<L>(r, rare, x, y, f) : r;
}

} // namespace vexal::math::vector

#endif
