// Table-driven checks of an exported function: result bits and errno.
#ifndef VEXAL_TESTS_CASES_HPP
#define VEXAL_TESTS_CASES_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/float_bits.hpp"
#include "support/reference.hpp"

namespace vexal_test {

inline const float inf = std::numeric_limits<float>::infinity();
inline const float qnan = std::numeric_limits<float>::quiet_NaN();
inline const float flt_max = std::numeric_limits<float>::max();
inline const float flt_min = std::numeric_limits<float>::min();
inline const float denorm_min = std::numeric_limits<float>::denorm_min();

struct unary_case
{
    float x;
    float expected;
    int expected_errno;
};

template <class F> void check_cases(F f, const std::vector<unary_case>& cases)
{
    for (const unary_case& c : cases)
    {
        errno = 0;
        const float r = f(c.x);
        const int e = errno;
        EXPECT_TRUE(same_bits(c.expected, r)) << "at x = " << describe(c.x);
        EXPECT_EQ(e, c.expected_errno) << "at x = " << describe(c.x) << ": errno " << errno_name(e);
    }
}

// Distance in ulps between two floats, counted along the ordered bit
// patterns (-0 and +0 are 0 apart).
inline std::int64_t ulp_distance(float a, float b) { return vexal_tools::float_steps(a, b); }

// Floats spread over the whole range of bit patterns, both signs.
inline std::vector<float> spread_of_floats(std::uint32_t count)
{
    std::vector<float> out;
    const std::uint32_t stride = 0xffffffffu / count;
    for (std::uint64_t b = 12345; b <= 0xffffffffu; b += stride)
        out.push_back(from_bits(static_cast<std::uint32_t>(b)));
    return out;
}

} // namespace vexal_test

#endif
