// Every exported function's results and errno values on a fixed stride of
// inputs, as digests: any change of any result bit or errno on those inputs
// fails here, with the function's name.  Regenerate the table with
//   vexal-accuracy --digest --stride 4099
// after a change that is meant to alter results, and say why in the commit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "digest.hpp"

namespace {

struct expected_digest
{
    const char* name;
    std::uint64_t digest;
};

constexpr bool glibc_classes =
    FP_NAN == 0 && FP_INFINITE == 1 && FP_ZERO == 2 && FP_SUBNORMAL == 3 && FP_NORMAL == 4;

const expected_digest expected[] = {
    {"acoshf", 0x022caf0f67794526ull},
    {"asinhf", 0x0866064a4b9aca5full},
    {"atanhf", 0x8f8c43716eabe97full},
    {"cbrtf", 0x3ae176c8595bb003ull},
    {"copysignf", 0x8aabb59fb8191603ull},
    {"erfcf", 0x56385bdf46e0813bull},
    {"erff", 0x685055b3f90b128full},
    {"expm1f", 0xb611bbd9e4f76720ull},
    {"fmaxf", 0x03388e01a7437d77ull},
    {"fminf", 0x7706a86ee9cbbc13ull},
    {"hypotf", 0xfdc7a4529cb01f39ull},
    {"lgammaf", 0xc9c0db2bb2712ec2ull},
    {"llroundf", 0x0ad7300124bd0709ull},
    {"log1pf", 0x17fcfe2236c017baull},
    // Where long has 32 bits, every float from 2^31 on (and NaN) is out of
    // its range: LONG_MAX or LONG_MIN with ERANGE.
    {"lroundf", sizeof(long) == 8 ? 0x0ad7300124bd0709ull : 0x4ce5ed06a0256047ull},
    {"nextafterf", 0x9915616efb393237ull},
    {"nexttowardf", 0x1d874948aef32144ull},
    {"roundf", 0xb3d6af2241267925ull},
    {"tgammaf", 0xfef1c747bed1b3e0ull},
    {"truncf", 0xa8bf47efe75fe2d3ull},
    // The classification is the C library's FP_ value: glibc's 0 to 4 for
    // NaN, infinite, zero, subnormal, normal, or another platform's (mingw-w64's
    // 0x100, 0x500, 0x4000, 0x4400, 0x400).
    {"tr1::fpclassify", glibc_classes ? 0xd1968b061493f4cbull : 0xbb3ceadfcd64a642ull},
    {"tr1::isfinite", 0xed1df81905146890ull},
    {"tr1::isinf", 0x8b86974a4aec7f72ull},
    {"tr1::isnan", 0x31fb3dcce0d64afaull},
    {"tr1::isnormal", 0x83ee83c4ce79076aull},
    {"tr1::signbit", 0xc1d3f8601f047fb4ull},
};

TEST(Digests, EveryExportedFunctionGivesItsCommittedDigest)
{
    vexal_accuracy::digest_set set;
    set.stride = 4099;
    set.pairs = 1 << 20;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    ASSERT_EQ(std::size(expected), vexal_tools::exports().size());
    for (const expected_digest& e : expected)
    {
        const auto* f = vexal_tools::find_export(e.name);
        ASSERT_NE(f, nullptr) << e.name;
        char got[17];
        std::snprintf(got, sizeof got, "%016llx",
                      static_cast<unsigned long long>(vexal_accuracy::digest(*f, set, threads)));
        char want[17];
        std::snprintf(want, sizeof want, "%016llx", static_cast<unsigned long long>(e.digest));
        EXPECT_STREQ(got, want) << e.name << " changed its results or errno values";
    }
}

} // namespace
