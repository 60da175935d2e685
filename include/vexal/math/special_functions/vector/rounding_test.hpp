// kernels/rounding_test.hpp's rounding_is_decided on double lanes given as
// halves, as a mask of the float lanes.  Both sides of its comparison lie
// in [0, 2^29), so it is made on 32-bit signed lanes, which every set
// compares in one instruction.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDING_TEST_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDING_TEST_HPP

#include <cstdint>

#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L>
inline typename L::half_signed_words rounding_is_decided(typename L::half_doubles y,
                                                         std::uint64_t bound)
{
    namespace k = vexal::math::detail::kernels;
    using wide = typename L::half_wide_words;
    const wide tail = wide(y) & k::float_tail_mask;
    const wide distance = (tail - k::float_halfway_tail + bound) & k::float_tail_mask;
    return __builtin_convertvector(distance, typename L::half_signed_words) >
           static_cast<std::int32_t>(2 * bound);
}

template <class L>
inline typename L::words rounding_is_decided(const halves<L>& y, std::uint64_t bound)
{
    return join_floats<L, typename L::words>(rounding_is_decided<L>(y.low, bound),
                                             rounding_is_decided<L>(y.high, bound));
}

} // namespace vexal::math::vector

#endif
