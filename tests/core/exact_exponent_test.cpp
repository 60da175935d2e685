// The exact frexp and ldexp against the C library's, bits and errno, on
// both sides of every range boundary of the exponent field.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <random>

#include <vexal/math/special_functions/detail/exact_exponent.hpp>

#include "support/float_bits.hpp"

namespace detail = vexal::math::detail;

namespace {

// Values at the edges of the zero, subnormal, normal and special ranges, followed by random ones,
// and then the negative of each.
template <class T> std::vector<T> probes()
{
    using lim = std::numeric_limits<T>;
    std::vector<T> v = {T(0),
                        T(1),
                        T(0.5),
                        T(3),
                        lim::min(),
                        lim::max(),
                        lim::denorm_min(),
                        lim::min() / 2,
                        lim::infinity(),
                        lim::quiet_NaN(),
                        std::nextafter(lim::min(), T(0))};
    std::mt19937_64 rng(5);
    // The range starts 30 below min_exponent so that subnormals are drawn often. For float it
    // reaches 2^-155, under the smallest subnormal, so some draws round to zero.
    std::uniform_int_distribution<int> e(lim::min_exponent - 30, lim::max_exponent);
    std::uniform_real_distribution<T> m(T(0.5), T(1));
    for (int i = 0; i < 20000; ++i) v.push_back(std::ldexp(m(rng), e(rng)));
    // The size is fixed before the loop because v grows inside it; testing v.size() instead would
    // never end.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    return v;
}

// Each errno from the C library is saved before the exact version runs. The ASSERT macros return
// from this function, so the first mismatch ends the run for that type.
template <class T> void check_against_the_c_library()
{
    using lim = std::numeric_limits<T>;
    for (const T x : probes<T>())
    {
        int e1 = 0, e2 = 0;
        errno = 0;
        const T a = std::frexp(x, &e1);
        const int err1 = errno;
        errno = 0;
        const T b = detail::frexp_exact(x, &e2);
        ASSERT_TRUE(vexal_test::same_bits(a, b)) << vexal_test::describe(x);
        // C leaves the stored exponent unspecified for an infinity or NaN, so there only the
        // returned value is compared.
        if (std::isfinite(x))
        {
            ASSERT_EQ(e1, e2) << vexal_test::describe(x);
        }
        ASSERT_EQ(errno, err1);
        // The exponents move values across both ends of the range. For float, -1 takes the
        // smallest normal into the subnormals, and 3 * 128 = 384 overflows even the smallest
        // subnormal, as 2^-149 becomes 2^235.
        for (const int k : {-lim::digits - 5, -2 * lim::digits, -1, 0, 1, 48, -48,
                            lim::min_exponent, lim::max_exponent, 3 * lim::max_exponent})
        {
            errno = 0;
            const T c = std::ldexp(x, k);
            const int err3 = errno;
            errno = 0;
            const T d = detail::ldexp_exact(x, k);
            ASSERT_TRUE(vexal_test::same_bits(c, d)) << vexal_test::describe(x) << " by " << k;
            // The report is glibc's on every platform (c_library_test), so
            // only glibc's own ldexp gives the same.
#if defined(__GLIBC__)
            ASSERT_EQ(errno, err3) << vexal_test::describe(x) << " by " << k;
#else
            (void)err3;
#endif
        }
    }
}

TEST(ExactExponent, FloatAgreesWithTheCLibrary) { check_against_the_c_library<float>(); }
TEST(ExactExponent, DoubleAgreesWithTheCLibrary) { check_against_the_c_library<double>(); }

} // namespace
