// errno discipline of every export: a call that reports nothing leaves a
// preset errno as it was; a call that reports sets exactly its value.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "exports.hpp"
#include "linked_exports.hpp"

namespace {

// Drives every exported function from one table of name, arguments and expected errno. Each row is
// resolved with find_export and linked_address and run through vexal_tools::call, which is given
// this preset and returns the errno seen as error. The preset differs from 0, EDOM and ERANGE, so
// an untouched errno can be told from a cleared one and from a report. A second test walks the
// list of exports and requires a row for each that expects no report.
constexpr int preset = EILSEQ;
const float inf = std::numeric_limits<float>::infinity();
const float nan_f = std::numeric_limits<float>::quiet_NaN();

// Functions of one argument have 0 in y. The name has to be spelled as in the export list,
// including the tr1:: prefix, because both tests look rows up by it.
struct errno_case
{
    const char* name;
    float x, y;
    int expected; // preset means "left alone"
};

// clang-format off
const errno_case cases[] = {
    {"acoshf", 1.0f, 0, preset},      {"acoshf", 0.5f, 0, EDOM},      {"acoshf", inf, 0, ERANGE},
    {"asinhf", -3.0f, 0, preset},     {"asinhf", nan_f, 0, EDOM},     {"asinhf", 1e-40f, 0, ERANGE},
    {"atanhf", -0.5f, 0, preset},     {"atanhf", 2.0f, 0, EDOM},      {"atanhf", -1.0f, 0, ERANGE},
    {"cbrtf", -inf, 0, preset},       {"cbrtf", 1e-45f, 0, preset},   {"cbrtf", nan_f, 0, EDOM},
    {"copysignf", nan_f, -1.0f, preset},
    {"erfcf", -inf, 0, preset},       {"erfcf", 28.0f, 0, preset},    {"erfcf", 20.0f, 0, ERANGE},
    {"erfcf", nan_f, 0, EDOM},
    {"erff", inf, 0, preset},         {"erff", 1e-45f, 0, ERANGE},    {"erff", nan_f, 0, EDOM},
    {"expm1f", -inf, 0, preset},      {"expm1f", inf, 0, ERANGE},     {"expm1f", 1e-40f, 0, ERANGE},
    {"fmaxf", nan_f, nan_f, preset},  {"fminf", -inf, nan_f, preset},
    {"hypotf", nan_f, 1.0f, preset},  {"hypotf", 3.4028235e38f, 3.4028235e38f, ERANGE},
    {"hypotf", 1.0f, -inf, ERANGE},
    {"lgammaf", -0.5f, 0, preset},    {"lgammaf", nan_f, 0, preset},  {"lgammaf", 0.0f, 0, EDOM},
    {"lgammaf", inf, 0, ERANGE},
    {"llroundf", -0x1p63f, 0, preset}, {"llroundf", 0x1p63f, 0, ERANGE},
    {"log1pf", inf, 0, preset},       {"log1pf", nan_f, 0, preset},   {"log1pf", -2.0f, 0, EDOM},
    {"log1pf", -1.0f, 0, ERANGE},
    {"lroundf", -2.5f, 0, preset},    {"lroundf", inf, 0, ERANGE},
    {"nextafterf", 1.0f, nan_f, preset}, {"nextafterf", inf, 0.0f, preset},
    {"nextafterf", nan_f, 1.0f, EDOM}, {"nextafterf", -3.4028235e38f, -inf, ERANGE},
    {"nextafterf", 0x1p-126f, 0.0f, ERANGE},
    {"nexttowardf", 1.0f, 1.0f, preset}, {"nexttowardf", nan_f, 1.0f, EDOM},
    {"roundf", 2.5f, 0, preset},      {"roundf", nan_f, 0, ERANGE},
    {"tgammaf", 0.5f, 0, preset},     {"tgammaf", nan_f, 0, preset},  {"tgammaf", -2.0f, 0, EDOM},
    {"tgammaf", 36.0f, 0, ERANGE},    {"tgammaf", -40.5f, 0, ERANGE},
    {"truncf", -0.7f, 0, preset},     {"truncf", -inf, 0, ERANGE},
    {"tr1::fpclassify", nan_f, 0, preset}, {"tr1::isfinite", inf, 0, preset},
    {"tr1::isinf", inf, 0, preset},   {"tr1::isnan", nan_f, 0, preset},
    {"tr1::isnormal", 1e-40f, 0, preset}, {"tr1::signbit", -nan_f, 0, preset},
};
// clang-format on

TEST(Errno, EveryExportReportsExactlyWhatItShould)
{
    for (const errno_case& c : cases)
    {
        const auto* e = vexal_tools::find_export(c.name);
        // Stops the test at a misspelled name, before e is dereferenced below.
        ASSERT_NE(e, nullptr) << c.name;
        const auto o =
            vexal_tools::call(e->kind, vexal_tools::linked_address(c.name), c.x, c.y, c.y, preset);
        // Both directions count: erfcf at 28 must leave the preset alone, while at 20 it must
        // replace it with ERANGE.
        EXPECT_EQ(o.error, c.expected) << c.name << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(Errno, EveryExportIsCoveredByAQuietCase)
{
    // Starts from the exports and not from the rows, so an export added without a quiet row fails
    // here.
    for (const auto& e : vexal_tools::exports())
    {
        // Set by any one matching row; rows that expect a report do not count, so an export with
        // only such rows still fails.
        bool quiet = false;
        for (const errno_case& c : cases)
            quiet |= std::string_view(c.name) == e.name && c.expected == preset;
        // EXPECT lets the loop go on, so one run names every export that lacks a quiet row.
        EXPECT_TRUE(quiet) << e.name;
    }
}

} // namespace
