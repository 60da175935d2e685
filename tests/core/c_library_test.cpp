// The library's own errno for the C library's functions: glibc's reports,
// whatever the platform's C library says.  Expected values are exact (a
// power of two, an infinity, zero) or only checked to be NaN; the errno of
// each case is glibc's, and a call that reports nothing leaves errno as it
// was.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <vexal/math/special_functions/detail/c_library.hpp>

#include "support/float_bits.hpp"

namespace c_library = vexal::math::detail::c_library;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Set before every call: what a call that reports nothing must leave.
constexpr int untouched = EILSEQ;

// The call is stored as a function object rather than a result, so that it runs inside check,
// after errno has been set, and not while the table is being built.
template <class T> struct call_case
{
    const char* what;
    std::function<T()> call;
    T expected;
    int expected_errno; // 0: errno keeps `untouched`
};

// Callers name T explicitly, because it cannot be deduced from a braced list of rows.
template <class T> void check(const std::vector<call_case<T>>& cases)
{
    for (const auto& c : cases)
    {
        errno = untouched;
        const T r = c.call();
        // errno is copied straight after the call, before the expectation macros and their message
        // code can run and change it.
        const int e = errno;
        EXPECT_TRUE(vexal_test::same_bits(c.expected, r)) << c.what;
        EXPECT_EQ(e, c.expected_errno == 0 ? untouched : c.expected_errno)
            << c.what << ": errno " << vexal_test::errno_name(e);
    }
}

// An underflow to zero reports, a subnormal result does not: glibc's rule,
// which the Windows runtime does not follow for ldexpf(1, -151).
TEST(CLibrary, LdexpReportsOverflowAndUnderflowToZero)
{
    // The smallest subnormal float is 2^-149. 2^-151 is a quarter of it and rounds to a zero that
    // keeps the sign, with ERANGE; 2^-149 itself, and 2^-140 scaled by 2^-9, are exact and report
    // nothing. 2^128 is just past the largest float. A zero, infinite or NaN argument passes
    // through unreported, however large the exponent.
    check<float>({
        {"ldexpf(1, -151)", [] { return c_library::ldexp(1.0f, -151); }, 0.0f, ERANGE},
        {"ldexpf(-1, -151)", [] { return c_library::ldexp(-1.0f, -151); }, -0.0f, ERANGE},
        {"ldexpf(1, -149)", [] { return c_library::ldexp(1.0f, -149); }, 0x1p-149f, 0},
        {"ldexpf(0x1p-140, -9)", [] { return c_library::ldexp(0x1p-140f, -9); }, 0x1p-149f, 0},
        {"ldexpf(1, 128)", [] { return c_library::ldexp(1.0f, 128); }, HUGE_VALF, ERANGE},
        {"ldexpf(0, -200)", [] { return c_library::ldexp(0.0f, -200); }, 0.0f, 0},
        {"ldexpf(inf, -200)", [] { return c_library::ldexp(HUGE_VALF, -200); }, HUGE_VALF, 0},
        {"ldexpf(NaN, 300)", [] { return c_library::ldexp(NAN, 300); }, NAN, 0},
    });
    // 2^-1075 is half the smallest subnormal double, a tie that rounds to the even neighbour,
    // zero, and so counts as an underflow to zero.
    check<double>({
        {"ldexp(1, -1075)", [] { return c_library::ldexp(1.0, -1075); }, 0.0, ERANGE},
        {"ldexp(1, -1074)", [] { return c_library::ldexp(1.0, -1074); }, 0x1p-1074, 0},
        {"ldexp(1, 1024)", [] { return c_library::ldexp(1.0, 1024); }, inf, ERANGE},
    });
}

TEST(CLibrary, ExpAndPowReportOverflowAndUnderflowToZero)
{
    // The finite limits lie close by: exp overflows above about 709.78 and rounds to zero below
    // about -745.13. Infinite arguments have exact results, so they report nothing. For pow, a
    // zero base with a negative exponent is a pole (ERANGE), and a negative base needs an integer
    // exponent: 0.5 gives EDOM, while 3 gives -8.
    check<double>({
        {"exp(710)", [] { return c_library::exp(710.0); }, inf, ERANGE},
        {"exp(-746)", [] { return c_library::exp(-746.0); }, 0.0, ERANGE},
        {"exp(-inf)", [] { return c_library::exp(-inf); }, 0.0, 0},
        {"exp(inf)", [] { return c_library::exp(inf); }, inf, 0},
        {"exp(0)", [] { return c_library::exp(0.0); }, 1.0, 0},
        {"pow(2, 1024)", [] { return c_library::pow(2.0, 1024.0); }, inf, ERANGE},
        {"pow(2, -1075)", [] { return c_library::pow(2.0, -1075.0); }, 0.0, ERANGE},
        {"pow(2, -1074)", [] { return c_library::pow(2.0, -1074.0); }, 0x1p-1074, 0},
        {"pow(0, -1)", [] { return c_library::pow(0.0, -1.0); }, inf, ERANGE},
        {"pow(-2, 0.5)", [] { return c_library::pow(-2.0, 0.5); }, nan, EDOM},
        {"pow(-2, 3)", [] { return c_library::pow(-2.0, 3.0); }, -8.0, 0},
    });
    errno = untouched;
    // exp(-740) is about 2^-1067.6, subnormal but not zero. It has no exact expected value to put
    // in the table, so only its being positive and the untouched errno are checked.
    EXPECT_EQ(c_library::exp(-740.0) > 0, true) << "a subnormal exp";
    EXPECT_EQ(errno, untouched);
}

TEST(CLibrary, LogarithmsReportThePoleAndBelow)
{
    // The pole returns -inf with ERANGE, and either zero counts as the pole of log. Arguments
    // below it return NaN with EDOM, but a NaN argument is not a domain error and stays silent.
    // For log1p the same rules move to -1, and a negative zero keeps its sign.
    check<double>({
        {"log(0)", [] { return c_library::log(0.0); }, -inf, ERANGE},
        {"log(-0)", [] { return c_library::log(-0.0); }, -inf, ERANGE},
        {"log(-1)", [] { return c_library::log(-1.0); }, nan, EDOM},
        {"log(-inf)", [] { return c_library::log(-inf); }, nan, EDOM},
        {"log(NaN)", [] { return c_library::log(nan); }, nan, 0},
        {"log(1)", [] { return c_library::log(1.0); }, 0.0, 0},
        {"log1p(-1)", [] { return c_library::log1p(-1.0); }, -inf, ERANGE},
        {"log1p(-2)", [] { return c_library::log1p(-2.0); }, nan, EDOM},
        {"log1p(-0)", [] { return c_library::log1p(-0.0); }, -0.0, 0},
    });
}

TEST(CLibrary, RootAndSineReportOutsideTheirDomainsSplitNever)
{
    // Receives the exponents from the frexp rows, which capture it by reference, so it must
    // outlive the check call. Its value is not compared; only the returned fraction is.
    int e = 0;
    // Negative zero lies inside the domain of sqrt and comes back with its sign. For frexp,
    // 2^-1074 is 0.5 times 2^-1073, so even the smallest subnormal must give a normalised
    // fraction.
    check<double>({
        {"sqrt(-1)", [] { return c_library::sqrt(-1.0); }, nan, EDOM},
        {"sqrt(-0)", [] { return c_library::sqrt(-0.0); }, -0.0, 0},
        {"sqrt(4)", [] { return c_library::sqrt(4.0); }, 2.0, 0},
        {"sqrt(NaN)", [] { return c_library::sqrt(nan); }, nan, 0},
        {"sin(inf)", [] { return c_library::sin(inf); }, nan, EDOM},
        {"sin(0)", [] { return c_library::sin(0.0); }, 0.0, 0},
        {"frexp(0x1p-1074)", [&e] { return c_library::frexp(0x1p-1074, &e); }, 0.5, 0},
        {"frexp(inf)", [&e] { return c_library::frexp(inf, &e); }, inf, 0},
    });
}

} // namespace
