// Helpers shared by the tests: floats are compared by their bits (any NaN
// matches any NaN), and errno is checked on every call.  Bit access and
// errno names come from the support library (tools/common), as in the
// tools.
#ifndef VEXAL_TESTS_FLOAT_BITS_HPP
#define VEXAL_TESTS_FLOAT_BITS_HPP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bit_patterns.hpp"
#include "errno_names.hpp"

namespace vexal_test {

using vexal_tools::bits;
using vexal_tools::errno_name;
using vexal_tools::from_bits;
using vexal_tools::from_bits64;

inline std::string describe(float x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a (0x%08x)", static_cast<double>(x), bits(x));
    return buf;
}
inline std::string describe(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a (0x%016llx)", x, static_cast<unsigned long long>(bits(x)));
    return buf;
}

template <class T>::testing::AssertionResult same_bits(T expected, T actual)
{
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    if (bits(expected) == bits(actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << describe(expected) << ", got " << describe(actual);
}

} // namespace vexal_test

#define EXPECT_SAME_BITS(expected, actual)                                                         \
    EXPECT_TRUE(::vexal_test::same_bits((expected), (actual)))

#endif
