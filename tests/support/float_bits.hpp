// Helpers shared by the tests: floats are compared by their bits (any NaN
// matches any NaN), and errno is checked on every call.
#ifndef VEXAL_TESTS_FLOAT_BITS_HPP
#define VEXAL_TESTS_FLOAT_BITS_HPP

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vexal_test {

inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
inline double from_bits64(std::uint64_t b) { return std::bit_cast<double>(b); }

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

inline const char* errno_name(int e)
{
    switch (e)
    {
    case 0: return "none";
    case EDOM: return "EDOM";
    case ERANGE: return "ERANGE";
    default: return "other";
    }
}

} // namespace vexal_test

#define EXPECT_SAME_BITS(expected, actual)                                                         \
    EXPECT_TRUE(::vexal_test::same_bits((expected), (actual)))

#endif
