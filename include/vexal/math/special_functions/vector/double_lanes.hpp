// Helpers of the lane bodies that evaluate in double lanes: a choice
// between two double lanes on a mask, and float-lane masks widened to
// them.  Through references, as lanes.hpp's gather: double lanes, twice
// the floats' width, by value would change the calling convention between
// sets.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_DOUBLE_LANES_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_DOUBLE_LANES_HPP

#include <cstdint>

#include <vexal/math/special_functions/vector/lanes.hpp>

namespace vexal::math::vector {

// r = m ? a : b lane by lane, on the bits (GCC lowers ?: on double lanes
// wider than a register lane by lane).
template <class L>
[[gnu::always_inline]] inline void choose(const typename L::wide_words& m,
                                          const typename L::doubles& a,
                                          const typename L::doubles& b, typename L::doubles& r)
{
    using wide_words = typename L::wide_words;
    r = reinterpret_cast<typename L::doubles>((reinterpret_cast<wide_words>(a) & m) |
                                              (reinterpret_cast<wide_words>(b) & ~m));
}

// Float-lane masks as the double lanes' masks.
template <class L>
[[gnu::always_inline]] inline void widen(const typename L::words& m, typename L::wide_words& r)
{
    typedef std::int64_t wide_masks __attribute__((vector_size(8 * L::width)));
    r = reinterpret_cast<typename L::wide_words>(
        __builtin_convertvector(reinterpret_cast<typename L::signed_words>(m), wide_masks));
}

} // namespace vexal::math::vector

#endif
