// Helpers of the lane bodies that evaluate in double lanes: a choice
// between two double lanes on a mask, float-lane masks widened to them,
// the float kernels' rounding test on them, and their narrowing.  Through
// references, as lanes.hpp's gather: double lanes, twice the floats'
// width, by value would change the calling convention between sets.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_DOUBLE_LANES_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_DOUBLE_LANES_HPP

#include <cstdint>

#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/rounding_test.hpp>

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

// y narrowed to float, the lanes in `rare` 1 instead: theirs may be
// anything, and their narrowing would raise what their scalar calls do
// not (an overflow, an underflow).
template <class L>
[[gnu::always_inline]] inline void
narrowed_or_one(const typename L::doubles& y, const typename L::words& rare, typename L::floats& r)
{
    typename L::wide_words wide_rare;
    widen<L>(rare, wide_rare);
    typename L::doubles narrowed;
    choose<L>(wide_rare, typename L::doubles{} + 1.0, y, narrowed);
    r = __builtin_convertvector(narrowed, typename L::floats);
}

} // namespace vexal::math::vector

#endif
