// Compile-time policies: which action each error kind takes, whether float
// and double arguments are evaluated in a wider type, and the working
// precision.  Policy objects are empty; they only select template instances.
#ifndef VEXAL_MATH_POLICIES_POLICY_HPP
#define VEXAL_MATH_POLICIES_POLICY_HPP

#include <type_traits>

#include <vexal/math/tools/evaluation_method.hpp>

namespace vexal::math::policies {

// The only action this library has: set errno and return a substitute.
enum error_policy_type
{
    report_by_errno = 1
};

// Policy components.  Each is an empty class template over one value.
// clang-format off
template <error_policy_type N> struct domain_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct pole_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct overflow_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct underflow_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct denorm_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct evaluation_error : std::integral_constant<error_policy_type, N> {};
template <error_policy_type N> struct rounding_error : std::integral_constant<error_policy_type, N> {};
template <bool B> struct promote_float : std::integral_constant<bool, B> {};
template <bool B> struct promote_double : std::integral_constant<bool, B> {};
template <int N> struct digits2 : std::integral_constant<int, N> {};
template <bool B> struct float_kernels : std::integral_constant<bool, B> {};
template <bool B> struct fused_kernels : std::integral_constant<bool, B> {};
// clang-format on

// Filler for a slot left at its default.
struct default_policy
{};

namespace detail {

// Picks the first slot that Match accepts, else Default.
template <class Default, class Match, class... Slots> struct pick;
template <class Default, class Match> struct pick<Default, Match>
{
    using type = Default;
};
template <class Default, class Match, class First, class... Rest>
struct pick<Default, Match, First, Rest...>
{
    using type = std::conditional_t<Match::template test<First>::value, First,
                                    typename pick<Default, Match, Rest...>::type>;
};

#define VEXAL_MATH_POLICY_MATCHER(name, value_type)                                                \
    struct match_##name                                                                            \
    {                                                                                              \
        template <class S> struct test : std::false_type                                           \
        {};                                                                                        \
        template <value_type V> struct test<name<V>> : std::true_type                              \
        {};                                                                                        \
    };
VEXAL_MATH_POLICY_MATCHER(domain_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(pole_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(overflow_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(underflow_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(denorm_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(evaluation_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(rounding_error, error_policy_type)
VEXAL_MATH_POLICY_MATCHER(promote_float, bool)
VEXAL_MATH_POLICY_MATCHER(promote_double, bool)
VEXAL_MATH_POLICY_MATCHER(digits2, int)
VEXAL_MATH_POLICY_MATCHER(float_kernels, bool)
VEXAL_MATH_POLICY_MATCHER(fused_kernels, bool)
#undef VEXAL_MATH_POLICY_MATCHER

} // namespace detail

// Thirteen slots; a slot holds one component or default_policy.  A
// component that is not named takes the library's default: every error kind
// reports by errno, float is promoted to double, double is not promoted,
// digits2 of 0 means "the full precision of the type", and a float result
// comes from the function's float kernel (float_kernels<false> selects the
// reference double evaluation, which the kernels are proven against) with
// separate multiplications and additions (fused_kernels<true>: the fused
// multiply-add, for code compiled for a processor that has it).
template <class A1 = default_policy, class A2 = default_policy, class A3 = default_policy,
          class A4 = default_policy, class A5 = default_policy, class A6 = default_policy,
          class A7 = default_policy, class A8 = default_policy, class A9 = default_policy,
          class A10 = default_policy, class A11 = default_policy, class A12 = default_policy,
          class A13 = default_policy>
struct policy
{
private:
    template <class Default, class Match>
    using pick = typename detail::pick<Default, Match, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11,
                                       A12, A13>::type;

public:
    using domain_error_type = pick<domain_error<report_by_errno>, detail::match_domain_error>;
    using pole_error_type = pick<pole_error<report_by_errno>, detail::match_pole_error>;
    using overflow_error_type = pick<overflow_error<report_by_errno>, detail::match_overflow_error>;
    using underflow_error_type =
        pick<underflow_error<report_by_errno>, detail::match_underflow_error>;
    using denorm_error_type = pick<denorm_error<report_by_errno>, detail::match_denorm_error>;
    using evaluation_error_type =
        pick<evaluation_error<report_by_errno>, detail::match_evaluation_error>;
    using rounding_error_type = pick<rounding_error<report_by_errno>, detail::match_rounding_error>;
    using promote_float_type = pick<promote_float<true>, detail::match_promote_float>;
    using promote_double_type = pick<promote_double<false>, detail::match_promote_double>;
    using precision_type = pick<digits2<0>, detail::match_digits2>;
    using float_kernel_type = pick<float_kernels<true>, detail::match_float_kernels>;
    using fused_kernel_type = pick<fused_kernels<false>, detail::match_fused_kernels>;
};

// Whether a type is a policy (the two-argument tgamma tells its forms apart
// by this).
template <class T> struct is_policy : std::false_type
{};
template <class... A> struct is_policy<policy<A...>> : std::true_type
{};

// The type a generic function evaluates an argument of type T in.
template <class T, class Policy> struct evaluation
{
    using type = T;
};
template <class Policy> struct evaluation<float, Policy>
{
    using type = std::conditional_t<Policy::promote_float_type::value, double, float>;
};
template <class Policy> struct evaluation<double, Policy>
{
    using type = std::conditional_t<Policy::promote_double_type::value, long double, double>;
};

// The policy that implementation functions receive: the error actions of
// Policy with promotion switched off, so that an inner call stays in the
// type it is already in, and the float kernels off.  The choice of a kernel
// is made once, on the road into the outer call (its precision tag); what
// runs inside, the reference evaluation a kernel falls back on included, is
// the reference evaluation whatever the outer policy, so that the proof
// compares a kernel with the reference and never with another kernel.
template <class Policy> struct normalise
{
    using type =
        policy<typename Policy::domain_error_type, typename Policy::pole_error_type,
               typename Policy::overflow_error_type, typename Policy::evaluation_error_type,
               typename Policy::rounding_error_type, promote_float<false>, promote_double<false>,
               float_kernels<false>>;
};

} // namespace vexal::math::policies

#endif
