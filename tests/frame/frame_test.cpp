// The call frame through its headers: policies, raise functions, the
// narrowing checks, numeric tools, the polynomial scheme and the load-time
// initializer mechanism.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include <vexal/math/constants/constants.hpp>
#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/evaluation_road.hpp>
#include <vexal/math/policies/library_policies.hpp>
#include <vexal/math/tools/big_constant.hpp>
#include <vexal/math/tools/precision.hpp>
#include <vexal/math/tools/promotion.hpp>
#include <vexal/math/tools/rational.hpp>

#include "initializer_probe.hpp"
#include "support/float_bits.hpp"
#include "x86_features.hpp"

namespace pol = vexal::math::policies;
namespace tools = vexal::math::tools;
using pol::c_policy;
using pol::evaluation_policy;
using vexal_test::from_bits;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_d = std::numeric_limits<double>::quiet_NaN();

// --- policies ---------------------------------------------------------------

static_assert(std::is_same_v<c_policy::domain_error_type, pol::domain_error<pol::report_by_errno>>);
static_assert(
    std::is_same_v<c_policy::underflow_error_type, pol::underflow_error<pol::report_by_errno>>);
static_assert(std::is_same_v<c_policy::denorm_error_type, pol::denorm_error<pol::report_by_errno>>);
// The exports' policy evaluates float in double, while the evaluation policy turns promotion off.
// The two evaluation<float, ...> checks below show the effect: double under the first, float under
// the second.
static_assert(c_policy::promote_float_type::value);
static_assert(!evaluation_policy::promote_float_type::value);
static_assert(!evaluation_policy::promote_double_type::value);
static_assert(std::is_same_v<evaluation_policy::rounding_error_type,
                             pol::rounding_error<pol::report_by_errno>>);
static_assert(std::is_same_v<pol::evaluation<float, c_policy>::type, double>);
static_assert(std::is_same_v<pol::evaluation<float, evaluation_policy>::type, float>);
static_assert(std::is_same_v<pol::evaluation<double, evaluation_policy>::type, double>);
// is_same compares the whole argument list, so adding, dropping or reordering a setting in the
// normalised policy breaks this check even if behaviour stays the same.
static_assert(std::is_same_v<evaluation_policy,
                             pol::policy<pol::domain_error<pol::report_by_errno>,
                                         pol::pole_error<pol::report_by_errno>,
                                         pol::overflow_error<pol::report_by_errno>,
                                         pol::evaluation_error<pol::report_by_errno>,
                                         pol::rounding_error<pol::report_by_errno>,
                                         pol::promote_float<false>, pol::promote_double<false>,
                                         pol::float_kernels<false>>>);
// A float result comes from a kernel under the exports' policy only; inside
// any evaluation the kernels are off, so that the reference evaluation a
// kernel falls back on is the reference's own and the reference never
// reaches a kernel.
static_assert(pol::uses_float_kernel<float, c_policy>);
static_assert(!pol::uses_float_kernel<double, c_policy>);
static_assert(!pol::uses_float_kernel<float, pol::reference_policy>);
static_assert(!pol::uses_float_kernel<float, evaluation_policy>);
static_assert(!pol::normalise<pol::reference_policy>::type::float_kernel_type::value);
static_assert(std::is_same_v<pol::normalise<pol::reference_policy>::type, evaluation_policy>);
// Normalising twice changes nothing, so nested calls that normalise again keep one and the same
// policy type and instantiate nothing new.
static_assert(std::is_same_v<pol::normalise<evaluation_policy>::type, evaluation_policy>);
// The fused variants' policy differs from the exports' in the kernels'
// multiply-add only: the reference they fall back on is the same.
static_assert(pol::uses_float_kernel<float, pol::fused_c_policy>);
static_assert(std::is_same_v<pol::normalise<pol::fused_c_policy>::type, evaluation_policy>);

static_assert(std::is_same_v<tools::promote_args<float>::type, float>);
static_assert(std::is_same_v<tools::promote_args<float, double>::type, double>);
static_assert(std::is_same_v<tools::promote_args<float, long double, double>::type, long double>);
// A policy in the argument list takes no part in promotion: float with a policy stays float.
static_assert(std::is_same_v<tools::promote_args<float, c_policy>::type, float>);
static_assert(std::is_same_v<tools::promote_args_permissive<float, float>::type, float>);

// --- numeric tools ----------------------------------------------------------

static_assert(tools::max_value<float>() == 0x1.fffffep127f);
// The smallest normal value, not the smallest subnormal. For float that is 2^-126, not 2^-149, and
// the narrowing tests below place the subnormal border there.
static_assert(tools::min_value<float>() == 0x1p-126f);
static_assert(tools::min_value<double>() == 0x1p-1022);
static_assert(tools::epsilon<float>() == 0x1p-23f);
static_assert(tools::epsilon<double>() == 0x1p-52);
// The square root of 2^-52 is 2^-26 and the fourth root is 2^-13, both exact powers of two, so
// equality can be asked for.
static_assert(tools::root_epsilon<double>() == 0x1p-26);
static_assert(tools::forth_root_epsilon<double>() == 0x1p-13);
// A whole number below the true logarithm of the largest double, about 709.78, so e raised to it
// still fits in a double.
static_assert(tools::log_max_value<double>() == 709.0);
static_assert(tools::digits<float>() == 24);
// A precision named in the policy overrides that of the type: 20 binary digits give 2^(1-20) =
// 2^-19, although double alone would give 2^-52.
static_assert(pol::get_epsilon<double, pol::policy<pol::digits2<20>>>() == 0x1p-19);
static_assert(vexal::math::constants::ln_two<double>() == 0.6931471805599453);
static_assert(vexal::math::constants::pi<double>() == 3.141592653589793);
static_assert(vexal::math::constants::euler<double>() == 0.5772156649015329);
static_assert(vexal::math::constants::half<double>() == 0.5);
static_assert(VEXAL_MATH_BIG_CONSTANT(double, 0.0834305892146531832907) ==
              0.0834305892146531832907);

// --- the second-order Horner scheme --------------------------------------

TEST(EvaluatePolynomial, WorkedCaseOfSixOnes)
{
    // With x = 0.5 and x^2 = 0.25, the even and the odd part are both 1 + 0.25 * 1.25 = 1.3125,
    // and 1.3125 + 0.5 * 1.3125 = 1.96875 = 63/32. Each step is exact in binary, so rounding plays
    // no part.
    const double a[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(tools::evaluate_polynomial(a, 0.5), 63.0 / 32.0);
}

TEST(EvaluatePolynomial, ZeroGivesTheConstantAndNegationOnlyFlipsTheOddPart)
{
    // Seven coefficients put indices 0, 2, 4 and 6 in the even part and 1, 3 and 5 in the odd
    // part.
    const double a[7] = {0.1, -0.7, 1.3, 0.01, -2.5, 3.75, 1e-3};
    EXPECT_EQ(tools::evaluate_polynomial(a, 0.0), 0.1);
    const double x = 0.3;
    const double x2 = x * x;
    // The comparisons below are for exact equality, so these expressions must keep the nesting and
    // order of operations of the scheme. An algebraically equal rewrite may round differently and
    // fail.
    const double even = 0.1 + x2 * (1.3 + x2 * (-2.5 + x2 * 1e-3));
    const double odd = -0.7 + x2 * (0.01 + x2 * 3.75);
    EXPECT_EQ(tools::evaluate_polynomial(a, x), even + x * odd);
    // x^2 is the same for x and -x, so both parts keep their bits and only the product with the
    // odd part changes sign.
    EXPECT_EQ(tools::evaluate_polynomial(a, -x), even + (-x) * odd);
}

// Each size against the scheme written out; the arguments are chosen so that
// plain Horner in x rounds differently, which the last check makes sure of.
TEST(EvaluatePolynomial, EachSizeFollowsTheWrittenOutScheme)
{
    const double c[8] = {0.37568269008611815, 1.3304968705558025,  -1.4897101632445036,
                         1.2875573098219835,  -0.6398703759826468, 0.13584489959258636,
                         -0.0123456789,       0.00098765};
    // Counts the arguments at which the two schemes disagree. A single one is enough for the final
    // check.
    int differs_from_plain_horner = 0;
    for (double x = 0.5; x < 1.0; x += 0.0137)
    {
        const double x2 = x * x;
        const double a5[5] = {c[0], c[1], c[2], c[3], c[4]};
        const double a6[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
        const double a7[7] = {c[0], c[1], c[2], c[3], c[4], c[5], c[6]};
        const double e5 = c[0] + x2 * (c[2] + x2 * c[4]), o5 = c[1] + x2 * c[3];
        // A coefficient with an odd index extends only the odd part, so six coefficients share the
        // even part of five. In the same way seven share the odd part of six, and eight share the
        // even part of seven.
        const double e6 = e5, o6 = c[1] + x2 * (c[3] + x2 * c[5]);
        const double e7 = c[0] + x2 * (c[2] + x2 * (c[4] + x2 * c[6])), o7 = o6;
        const double o8 = c[1] + x2 * (c[3] + x2 * (c[5] + x2 * c[7]));
        EXPECT_EQ(tools::evaluate_polynomial(a5, x), e5 + x * o5);
        EXPECT_EQ(tools::evaluate_polynomial(a6, x), e6 + x * o6);
        EXPECT_EQ(tools::evaluate_polynomial(a7, x), e7 + x * o7);
        EXPECT_EQ(tools::evaluate_polynomial(c, x), e7 + x * o8);
        // Plain Horner starts from the highest coefficient and multiplies by x at each step, seven
        // times for eight coefficients.
        double plain = c[7];
        for (int i = 6; i >= 0; --i) plain = plain * x + c[i];
        // The comparison yields 0 or 1, which is added to the count.
        differs_from_plain_horner += plain != tools::evaluate_polynomial(c, x);
    }
    // If both schemes agreed at each argument, the equalities above could not tell one from the
    // other and would prove little.
    EXPECT_GT(differs_from_plain_horner, 0);
}

// --- raise functions --------------------------------------------------------

TEST(RaiseFunctions, SetTheirErrnoAndReturnTheirSubstitute)
{
    // The raise functions only set errno, so it is cleared before each call. Otherwise an ERANGE
    // left by one call would pass for that of the next.
    errno = 0;
    EXPECT_TRUE(
        std::isnan(pol::raise_domain_error<double>("f<%1%>(%1%)", nullptr, 2.0, c_policy())));
    EXPECT_EQ(errno, EDOM);
    errno = 0;
    // A pole gives NaN and EDOM here, just as a domain error does. A function that wants infinity
    // at its pole has to get it another way.
    const double pole = pol::raise_pole_error<double>("f", "at %1%", -1.0, evaluation_policy());
    EXPECT_TRUE(std::isnan(pole));
    EXPECT_EQ(errno, EDOM);
    errno = 0;
    EXPECT_EQ(pol::raise_overflow_error<double>("f", nullptr, evaluation_policy()), inf);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    // Compared by bits so that -0 would fail, as it equals +0 under ==.
    EXPECT_SAME_BITS(0.0f, pol::raise_underflow_error<float>("f", nullptr, evaluation_policy()));
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    // Unlike the other raise functions, this one hands its value back: 2^-1050, below the smallest
    // normal double 2^-1022, is returned unchanged and only reported.
    EXPECT_EQ(pol::raise_denorm_error<double>("f", nullptr, 0x1p-1050, evaluation_policy()),
              0x1p-1050);
    EXPECT_EQ(errno, ERANGE);
}

TEST(RaiseFunctions, QuietNaNIsTheFormatDefault)
{
    const float f = pol::raise_domain_error<float>("f", nullptr, 1.0f, c_policy());
    const double d = pol::raise_domain_error<double>("f", nullptr, 1.0, c_policy());
    // isnan would accept any payload or sign. The bits pin the positive quiet NaN with an empty
    // payload, whatever the argument was.
    EXPECT_EQ(vexal_test::bits(f), 0x7fc00000u);
    EXPECT_EQ(vexal_test::bits(d), 0x7ff8000000000000u);
}

template <class Target> Target rounding_substitute(double v)
{
    // The fourth argument fixes the return type. Its zero is not the result: in the cases below
    // the answer is an end of the target's range.
    return pol::raise_rounding_error("f", nullptr, v, Target(0), evaluation_policy());
}

TEST(RaiseFunctions, RoundingSubstitutesFollowTheSignOfTheValue)
{
    struct Case
    {
        double value;
        int as_int;
        long long as_llong;
        double as_double;
    };
    // Only a value greater than zero picks the upper end. Both zeros and NaN fail that comparison
    // and so take the lower end along with the negative values.
    const Case cases[] = {
        {1.5, INT_MAX, LLONG_MAX, 1.7976931348623157e+308},
        {-1.5, INT_MIN, LLONG_MIN, -1.7976931348623157e+308},
        {0.0, INT_MIN, LLONG_MIN, -1.7976931348623157e+308},
        {-0.0, INT_MIN, LLONG_MIN, -1.7976931348623157e+308},
        {nan_d, INT_MIN, LLONG_MIN, -1.7976931348623157e+308},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        errno = 0;
        EXPECT_EQ(rounding_substitute<int>(c.value), c.as_int);
        EXPECT_EQ(errno, ERANGE);
        errno = 0;
        // long has 32 or 64 bits depending on the platform, so the expected end is derived from
        // the long long column instead of being written as a number.
        EXPECT_EQ(rounding_substitute<long>(c.value), c.as_llong == LLONG_MAX ? LONG_MAX : LONG_MIN);
        EXPECT_EQ(rounding_substitute<long long>(c.value), c.as_llong);
        EXPECT_EQ(rounding_substitute<double>(c.value), c.as_double);
        EXPECT_EQ(errno, ERANGE);
        errno = 0;
        // The conversion to float keeps the sign and NaN, so each row must choose the same end as
        // before, now that of float and under the exports' policy.
        const float f =
            pol::raise_rounding_error("f", nullptr, static_cast<float>(c.value), 0.0f, c_policy());
        EXPECT_EQ(f, c.as_double > 0 ? 3.4028234663852886e+38f : -3.4028234663852886e+38f);
        EXPECT_EQ(errno, ERANGE);
    }
}

// --- the narrowing ---------------------------------------------------------

struct Narrowing
{
    // A double as it comes out of an evaluation, before it is narrowed to the result type.
    double value;
    float expected;
    // errno is cleared before the cast, so 0 means that the cast left it alone.
    int expected_errno;
};

// Carries one row of the table to each run, so that a failing row is reported as a test of its
// own.
class NarrowToFloat : public ::testing::TestWithParam<Narrowing>
{};

TEST_P(NarrowToFloat, FollowsTheOutcomeTable)
{
    const Narrowing& n = GetParam();
    errno = 0;
    const float r = pol::checked_narrowing_cast<float, evaluation_policy>(n.value, "f<%1%>(%1%)");
    // Equality would let a wrong zero sign through and would reject a correct NaN, so the bits are
    // compared.
    EXPECT_SAME_BITS(n.expected, r);
    EXPECT_EQ(errno, n.expected_errno) << vexal_test::errno_name(errno);
}

constexpr float flt_max = 3.4028234663852886e+38f;
constexpr float finf = std::numeric_limits<float>::infinity();

// The range checks look at the double as well as at the rounded float. 0x1.fffffe8p127 rounds down
// to the largest float yet is reported, because the double lies above it. 0x1.fffffffp-127 rounds
// up to the normal 2^-126 yet is reported, because the double lies below it. 2^-151 is under half
// of the smallest subnormal 2^-149 and so rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, NarrowToFloat,
    ::testing::Values(
        Narrowing{1.5, 1.5f, 0}, Narrowing{-0.0, -0.0f, 0}, Narrowing{0.0, 0.0f, 0},
        Narrowing{nan_d, std::numeric_limits<float>::quiet_NaN(), 0},
        Narrowing{0x1p-126, 0x1p-126f, 0}, Narrowing{3.4028234663852886e+38, flt_max, 0},
        Narrowing{inf, finf, ERANGE}, Narrowing{-inf, -finf, ERANGE},
        // Above the largest float but below the halfway point to 2^128.
        Narrowing{0x1.fffffe8p127, flt_max, ERANGE}, Narrowing{-0x1.fffffe8p127, -flt_max, ERANGE},
        // From the halfway point on the conversion gives infinity.
        Narrowing{0x1.ffffffp127, finf, ERANGE}, Narrowing{1e300, finf, ERANGE},
        // Rounds to zero: +0 whatever the sign.
        Narrowing{-1e-50, 0.0f, ERANGE}, Narrowing{1e-50, 0.0f, ERANGE},
        Narrowing{0x1p-151, 0.0f, ERANGE},
        // Subnormal results, and one that rounds up to the smallest normal.
        Narrowing{1e-40, static_cast<float>(1e-40), ERANGE},
        Narrowing{-0x1p-149, -0x1p-149f, ERANGE}, Narrowing{0x1.fffffffp-127, 0x1p-126f, ERANGE}));

// Source and target have the same format here, so nothing is rounded: the value comes back bit for
// bit, and overflow or loss to zero cannot arise. Infinity and subnormals are still reported,
// which separates these checks from those that compare the two formats.
TEST(NarrowToDouble, ReportsOnlyInfiniteAndSubnormalResults)
{
    const struct
    {
        double value;
        int expected_errno;
    } cases[] = {{1.0, 0},
                 {1.7976931348623157e+308, 0},
                 {0x1p-1022, 0},
                 {-0.0, 0},
                 {nan_d, 0},
                 {inf, ERANGE},
                 {-inf, ERANGE},
                 {0x1p-1074, ERANGE},
                 {-0x1.8p-1030, ERANGE}};
    for (const auto& c : cases)
    {
        errno = 0;
        const double r = pol::checked_narrowing_cast<double, evaluation_policy>(c.value, "f");
        EXPECT_SAME_BITS(c.value, r);
        EXPECT_EQ(errno, c.expected_errno) << c.value;
    }
}

// A successful cast must leave an earlier error in place, so that a caller can run several calls
// and look at errno once at the end.
TEST(NarrowToFloat, NeverClearsErrno)
{
    errno = EDOM;
    const float r = pol::checked_narrowing_cast<float, evaluation_policy>(2.0, "f");
    EXPECT_EQ(r, 2.0f);
    EXPECT_EQ(errno, EDOM);
}

// --- load-time initializers ------------------------------------------------

TEST(LoadTimeInitializer, RanOnceBeforeMainWhicheverUnitUsesIt)
{
    // Both units reference the initializer; it has already run, once.
    EXPECT_EQ(vexal_test::probe_from_first_unit(), 1);
    // Both units name probe_initializer<float>, a single type across the program, and probe_runs
    // is an inline variable with one shared copy. A count of 2 would mean one run per unit, and 0
    // would mean the initializer had not run before main.
    EXPECT_EQ(vexal_test::probe_from_second_unit(), 1);
}

#if defined(VEXAL_MATH_X86_DISPATCH) && !defined(__clang__)
// The resolvers' test for the fused variants reads the processor as GCC's
// own test of the level does.
TEST(LoadTimeDispatch, X86_64V3AsTheCompilerReadsIt)
{
    // The builtin returns an int that is nonzero when the level is supported, not necessarily 1,
    // so it is turned into a bool before the comparison.
    EXPECT_EQ(vexal_x86::has_x86_64_v3(), __builtin_cpu_supports("x86-64-v3") != 0);
}
#endif

} // namespace

namespace vexal_test {

// Placed outside the unnamed namespace, because it defines the function the header declares and
// needs external linkage. The reference to the initializer is what makes this unit instantiate it.
// The test expects 1 after both calls, so force_instantiate itself must not add a run.
int probe_from_first_unit()
{
    probe_initializer<float>::force_instantiate();
    return probe_runs;
}

} // namespace vexal_test
