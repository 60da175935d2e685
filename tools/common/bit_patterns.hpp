// Floats as bit patterns, and the patterns in value order: the tests, the
// tools, the fuzzing harness and the benchmarks walk and compare floats this
// one way.
#ifndef VEXAL_TOOLS_COMMON_BIT_PATTERNS_HPP
#define VEXAL_TOOLS_COMMON_BIT_PATTERNS_HPP

#include <bit>
#include <cstdint>

namespace vexal_tools {

inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
inline double from_bits64(std::uint64_t b) { return std::bit_cast<double>(b); }

// The position of a float among all floats in value order: -0 and +0 both at
// 0, each neighbour one apart, the infinities at -+0x7f800000 and the NaNs
// beyond them.  Sign and magnitude patterns become one signed line, so that
// ranges across zero can be walked and distances counted on it.
inline std::int64_t ordered_index(float x)
{
    const std::int64_t i = static_cast<std::int32_t>(bits(x));
    return i < 0 ? std::int64_t(INT32_MIN) - i : i;
}

// The float at an ordered index (a negative index gives the negative float;
// 0 gives +0).
inline float from_ordered_index(std::int64_t i)
{
    const std::int64_t b = i < 0 ? std::int64_t(INT32_MIN) - i : i;
    return from_bits(static_cast<std::uint32_t>(static_cast<std::int32_t>(b)));
}

// How many floats apart a and b are (0 for -0 and +0); for two finite
// floats or infinities, the error in ulps when one is the correctly rounded
// value.
inline std::int64_t float_steps(float a, float b)
{
    const std::int64_t d = ordered_index(a) - ordered_index(b);
    return d < 0 ? -d : d;
}

} // namespace vexal_tools

#endif
