// A float kernel against the reference evaluation, bits and errno: the
// kernel is the function under c_policy, the reference the same function
// under reference_policy (float_kernels off).  The function comes as a
// lambda taking (x, policy), e.g.
//   [](float x, auto policy) { return vexal::math::acosh(x, policy); }
// returning the float, or a value_and_sign where an out-parameter is
// compared too.  The test includes the function's own header.
#ifndef VEXAL_TESTS_KERNEL_CHECKS_HPP
#define VEXAL_TESTS_KERNEL_CHECKS_HPP

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include <vexal/math/policies/library_policies.hpp>

#include "support/float_bits.hpp"
#include "support/relative_error.hpp"

namespace vexal_test {

using vexal::math::policies::c_policy;
using vexal::math::policies::reference_policy;

// A result with the sign lgamma reports through its out-parameter.
struct value_and_sign
{
    float value;
    int sign;
};

inline float value_of(float v) { return v; }
inline float value_of(const value_and_sign& v) { return v.value; }

// The kernel's result, not inlined, so that the compiler sees the kernel as
// in the export and not folded into each test's constants.
template <class F> [[gnu::noinline]] auto kernel_value(F f, float x) { return f(x, c_policy()); }

// Kernel and reference on x: the same bits (any NaN as any NaN), the same
// errno, and the same sign where there is one.
template <class F> void expect_same_as_reference(F f, float x)
{
    errno = 0;
    const auto got = kernel_value(f, x);
    const int got_errno = errno;
    errno = 0;
    const auto want = f(x, reference_policy());
    const int want_errno = errno;
    EXPECT_TRUE(same_bits(value_of(want), value_of(got))) << "at x = " << describe(x);
    EXPECT_EQ(got_errno, want_errno)
        << "at x = " << describe(x) << ": errno " << errno_name(got_errno) << ", the reference's "
        << errno_name(want_errno);
    if constexpr (requires { got.sign; })
    {
        EXPECT_EQ(got.sign, want.sign) << "at x = " << describe(x);
    }
}

// How far up the magnitudes around a boundary go: to infinity, or on
// through every NaN pattern.
constexpr std::uint32_t up_to_infinity = 0x7f800000u;
constexpr std::uint32_t up_to_nans = 0x7fffffffu;

// The magnitudes count each side of b's (b's included), by bit pattern,
// from 0 and at most up to top.
template <class Visit>
void for_magnitudes_around(float b, std::uint32_t count, std::uint32_t top, Visit visit)
{
    const std::uint32_t magnitude = bits(b) & 0x7fffffffu;
    const std::uint32_t first = magnitude > count ? magnitude - count : 0;
    const std::uint32_t last = std::min(magnitude + count, top);
    for (std::uint32_t m = first; m <= last; ++m) visit(m);
}

// count floats each side of b (b itself included), by bit pattern, both
// signs.
template <class F>
void expect_same_around(F f, float b, std::uint32_t count, std::uint32_t top = up_to_nans)
{
    for_magnitudes_around(b, count, top, [&](std::uint32_t m) {
        for (const std::uint32_t sign : {0u, 0x80000000u})
            expect_same_as_reference(f, from_bits(sign | m));
    });
}

// The same within b's sign.
template <class F>
void expect_same_around_on_its_side(F f, float b, std::uint32_t count,
                                    std::uint32_t top = up_to_nans)
{
    const std::uint32_t sign = bits(b) & 0x80000000u;
    for_magnitudes_around(
        b, count, top, [&](std::uint32_t m) { expect_same_as_reference(f, from_bits(sign | m)); });
}

// Every float in [lo, hi], walked by ordered index: stepping with
// nextafter towards hi + 1 would never end where hi + 1 rounds to hi.
template <class F> void expect_same_between(F f, float lo, float hi)
{
    const std::int64_t last = vexal_tools::ordered_index(hi);
    for (std::int64_t i = vexal_tools::ordered_index(lo); i <= last; ++i)
        expect_same_as_reference(f, vexal_tools::from_ordered_index(i));
}

// The arguments every kernel treats apart from its evaluation: the NaNs
// (either sign, a signalling one), the infinities, the zeros, the smallest
// subnormals and normals and the largest floats, both signs.
template <class F> void expect_same_on_specials(F f)
{
    using limits = std::numeric_limits<float>;
    const float specials[] = {
        limits::quiet_NaN(),
        -limits::quiet_NaN(),
        limits::signaling_NaN(),
        limits::infinity(),
        -limits::infinity(),
        0.0f,
        -0.0f,
        limits::denorm_min(),
        -limits::denorm_min(),
        limits::min(),
        -limits::min(),
        limits::max(),
        -limits::max(),
    };
    for (const float x : specials) expect_same_as_reference(f, x);
}

// Any float, uniform in the bit patterns.
inline float random_float(std::mt19937& gen)
{
    return from_bits(static_cast<std::uint32_t>(gen()));
}

// count arguments drawn by draw(gen), a float or none (the draw is then
// passed over).
template <class F, class Draw>
void expect_same_on_sample(F f, std::mt19937& gen, int count, Draw draw)
{
    for (int i = 0; i < count; ++i)
        if (const std::optional<float> x = draw(gen)) expect_same_as_reference(f, *x);
}

// Arguments below 0.5 for a table centred on 0, in turn: uniform over
// (-0.5, 0.5), uniform within near of 0 (the first entries, where the
// table's value and the remainder's cancel most), and the first kind scaled
// down by up to 2^-scales.
class below_half_sample
{
public:
    below_half_sample(std::uint32_t seed, float near, int scales)
        : gen_(seed), half_(-0.5f, 0.5f), near_(-near, near), scale_(0, scales)
    {}
    float operator()(int i)
    {
        return i % 3 == 0   ? half_(gen_)
               : i % 3 == 1 ? near_(gen_)
                            : std::ldexp(half_(gen_), -scale_(gen_));
    }

private:
    std::mt19937 gen_;
    std::uniform_real_distribution<float> half_, near_;
    std::uniform_int_distribution<int> scale_;
};

} // namespace vexal_test

#endif
