// kernels/rounding_test.hpp's rounding_is_decided on double lanes, as a
// mask of the float lanes, for bounds below 2^27.  Only the 29 tail bits
// enter the test and its arithmetic is modulo 2^29, so it is made on each
// lane's low 32 bits (low_words), where both sides of the comparison lie
// in [0, 2^29): 32-bit signed lanes, which every set compares in one
// instruction.  Double lanes given as halves (the kernels that keep one
// register per half) take the same test on each half.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDING_TEST_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_ROUNDING_TEST_HPP

#include <cstdint>

#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

template <class L>
[[gnu::always_inline]] inline typename L::words rounding_is_decided(const typename L::doubles& y,
                                                                    std::uint64_t bound)
{
    namespace k = vexal::math::detail::kernels;
    const typename L::words distance = (low_words<L>(reinterpret_cast<typename L::wide_words>(y)) +
                                        static_cast<std::uint32_t>(bound - k::float_halfway_tail)) &
                                       static_cast<std::uint32_t>(k::float_tail_mask);
    return mask<L>(reinterpret_cast<typename L::signed_words>(distance) >
                   static_cast<std::int32_t>(2 * bound));
}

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
