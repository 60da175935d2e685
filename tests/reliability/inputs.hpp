// Inputs that reach every branch of every export: specials, branch
// boundaries and a stride through all bit patterns.
#ifndef VEXAL_TESTS_RELIABILITY_INPUTS_HPP
#define VEXAL_TESTS_RELIABILITY_INPUTS_HPP

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace vexal_test {

// Builds one vector in a fixed order: hand-picked values, each followed by its negation, then
// floats decoded from evenly spaced bit patterns. Nothing is random, so callers can pair elements
// by index and compare runs position by position. A smaller stride gives a longer, denser sweep; a
// stride of 0 would never finish.
inline std::vector<float> telling_floats(std::uint32_t stride = 1 << 16)
{
    std::vector<float> v;
    for (const float x : {0.0f,
                          0x1p-149f,
                          1e-40f,
                          0x1p-126f,
                          1e-30f,
                          0x1p-26f,
                          0x1p-13f,
                          1e-5f,
                          0.25f,
                          0.5f,
                          0.75f,
                          1.0f,
                          1.25f,
                          1.5f,
                          1.75f,
                          2.0f,
                          2.5f,
                          3.0f,
                          4.5f,
                          5.8f,
                          9.5f,
                          10.5f,
                          14.5f,
                          15.0f,
                          19.5f,
                          20.5f,
                          27.5f,
                          28.0f,
                          35.5f,
                          38.5f,
                          40.5f,
                          88.7f,
                          100.0f,
                          169.0f,
                          170.0f,
                          171.5f,
                          0x1p23f,
                          0x1p26f,
                          0x1p63f,
                          1e30f,
                          3.4028235e38f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()})
    {
        v.push_back(x);
        // Negation also yields -0, -infinity and a NaN of the other sign, so the 43 listed values
        // become 86 elements.
        v.push_back(-x);
    }
    // The counter has 64 bits because a 32-bit one would wrap before reaching the limit and loop
    // forever. The default stride gives 65536 patterns, 0x00000007 to 0xffff0007, with NaNs such
    // as 0x7f800007 among them.
    for (std::uint64_t b = 7; b < 0x100000000ull; b += stride)
        v.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
    return v;
}

} // namespace vexal_test

#endif
