// cbrtf where subnormal inputs read as zero (x86-64's denormals-are-zero,
// AArch64's FZ): a subnormal argument gives the cube root of the zero it is
// read as, the zero of its sign, without a report, as the zero itself does.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>
#include <vexal/math_c99f.h>

namespace {

namespace ftz = vexal::math::detail::flush_to_zero;

// Whether a flush mode reads subnormal inputs as zero: on x86-64 the ones
// with DAZ (FTZ alone flushes results, and a cube root is never subnormal);
// AArch64's FZ flushes both.
bool reads_inputs_as_zero(ftz::control_word bits)
{
#if defined(__x86_64__)
    return (bits & ftz::flush_inputs) != 0;
#else
    return bits != 0;
#endif
}

TEST(FlushModes, CbrtfOfASubnormalIsThatOfTheZeroItIsReadAs)
{
    for (const auto& m : ftz::modes)
    {
        if (!reads_inputs_as_zero(m.bits)) continue;
        SCOPED_TRACE(m.name);
        const auto saved = ftz::read_control();
        int wrong = 0;
        std::uint32_t first_wrong = 0;
        for (const std::uint32_t sign : {0u, 0x80000000u})
            for (std::uint32_t b = 1; b < 0x00800000u; ++b)
            {
                ftz::write_control(saved | m.bits);
                errno = 0;
                const float r = vexal_cbrtf(std::bit_cast<float>(b | sign));
                const int e = errno;
                ftz::write_control(saved);
                if (std::bit_cast<std::uint32_t>(r) != sign || e != 0)
                {
                    if (wrong++ == 0) first_wrong = b | sign;
                }
            }
        EXPECT_EQ(wrong, 0) << "first at bits 0x" << std::hex << first_wrong;
    }
}

} // namespace
