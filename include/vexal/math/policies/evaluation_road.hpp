// The common road of a generic function: its result type, the type it
// evaluates in, the normalised policy its implementation gets, and the walk
// itself (convert, run the implementation, narrow with the checks).
#ifndef VEXAL_MATH_POLICIES_EVALUATION_ROAD_HPP
#define VEXAL_MATH_POLICIES_EVALUATION_ROAD_HPP

#include <limits>
#include <type_traits>

#include <vexal/math/policies/error_handling.hpp>
#include <vexal/math/policies/policy.hpp>
#include <vexal/math/special_functions/kernels/multiply_add.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math::policies {

// The precision tag of a float result evaluated in double when the policy
// allows float kernels: an implementation that has a kernel made for a float
// result overloads on it; one that has none takes it as the 53-bit tag it
// derives from and runs its double evaluation.  MultiplyAdd is the
// kernel's multiply-add (kernels/multiply_add.hpp).
template <class MultiplyAdd = math::detail::kernels::separate>
struct float_kernel_tag : std::integral_constant<int, 53>
{
    using multiply_add = MultiplyAdd;
};

// Whether a result of type R under Policy comes from a float kernel: a float
// result evaluated in double, with the policy's float kernels on.
template <class R, class Policy>
inline constexpr bool
    uses_float_kernel = (std::is_same_v<R, float> &&
                         std::is_same_v<typename evaluation<R, Policy>::type, double> &&
                         Policy::float_kernel_type::value);

// The multiply-add of Policy's float kernels.
template <class Policy>
using kernel_multiply_add =
    std::conditional_t<Policy::fused_kernel_type::value, math::detail::kernels::fused,
                       math::detail::kernels::separate>;

namespace detail {

// The reference evaluation of an argument a float kernel leaves in doubt:
// out of line and cold, so that the kernel's path pays for none of its
// registers.
template <class Reference>
[[gnu::cold, gnu::noinline]] double evaluate_out_of_line(const Reference& reference, double x)
{
    return reference(x);
}

} // namespace detail

// A float result from the function's float kernel or its reference
// evaluation.  Every kernel has one contract:
//   bool kernel(float x, double& y)
// (lgammaf's with the sign of Gamma as a third argument) returns true where
// its rounding bound decides that the narrowing of y gives the reference's
// float and errno, and false elsewhere, where the reference evaluation
// takes x.  A kernel reports nothing itself.  Where the reference's result
// leaves the float range (an overflow, an underflow, a subnormal), or the
// platform's library reports an underflow inside it that the narrowing
// would report alike, y is a value whose narrowing makes that report; every
// other report (a domain error, a pole, any other of the platform's) is the
// reference's, on an argument the kernel leaves to it.
template <class Kernel, class Reference>
inline double kernel_or_reference(const Kernel& kernel, const Reference& reference, double x)
{
    double y;
    if (kernel(static_cast<float>(x), y)) [[likely]]
        return y;
    return detail::evaluate_out_of_line(reference, x);
}

template <class T, class Policy> struct evaluation_road
{
    using result_type = typename tools::promote_args<T>::type;
    using value_type = typename evaluation<result_type, Policy>::type;
    using forwarding_policy = typename normalise<Policy>::type;
    // Selects the approximation made for the evaluation type's precision, or
    // the float kernel.
    using precision_tag =
        std::conditional_t<uses_float_kernel<result_type, Policy>,
                           float_kernel_tag<kernel_multiply_add<Policy>>,
                           std::integral_constant<int, std::numeric_limits<value_type>::digits>>;

    // Converts x exactly to the evaluation type, runs imp(value, policy, tag)
    // and brings its result back to the result type through the checks of
    // checked_narrowing_cast, reported under the function's name.  An
    // infinite result of a finite x is an overflow, but where pole(x): a
    // pole that gives an infinity, which raises FE_DIVBYZERO instead.
    template <class Imp, class Pole>
    static result_type run(T x, const char* function, Imp imp, Pole pole)
    {
        return checked_narrowing_cast<result_type, forwarding_policy>(
            imp(static_cast<value_type>(x), forwarding_policy(), precision_tag()), function,
            [x, pole] { return __builtin_isfinite(x) && !pole(x); });
    }

    template <class Imp> static result_type run(T x, const char* function, Imp imp)
    {
        return run(x, function, imp, [](T) { return false; });
    }

    // The same walk for a function whose result by design narrows with a
    // plain conversion and no report (cbrt, log1p); a tiny float from a
    // double still raises FE_UNDERFLOW, as the conversion would.
    template <class Imp> static result_type run_unchecked(T x, Imp imp)
    {
        const auto y = imp(static_cast<value_type>(x), forwarding_policy(), precision_tag());
        if constexpr (std::is_same_v<result_type, float> &&
                      std::is_same_v<std::remove_const_t<decltype(y)>, double>)
            return narrowing_cast_raising_underflow(y);
        else
            return static_cast<result_type>(y);
    }
};

} // namespace vexal::math::policies

#endif
