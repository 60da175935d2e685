// Result types of the generic functions: the widest floating type among
// the arguments.  Unused slots are float; a policy type does not count.
#ifndef VEXAL_MATH_TOOLS_PROMOTION_HPP
#define VEXAL_MATH_TOOLS_PROMOTION_HPP

#include <type_traits>

namespace vexal::math::tools {

namespace detail {

template <class T> struct promotion_rank : std::integral_constant<int, 0>
{};
template <> struct promotion_rank<double> : std::integral_constant<int, 1>
{};
template <> struct promotion_rank<long double> : std::integral_constant<int, 2>
{};

template <class A, class B>
using wider = std::conditional_t<(promotion_rank<B>::value > promotion_rank<A>::value), B, A>;

// An integer argument is evaluated in double; anything else that is not a
// floating type (a policy, say) promotes like float, so it does not count.
template <class T>
using as_floating = std::conditional_t<std::is_floating_point_v<T>, T,
                                       std::conditional_t<std::is_integral_v<T>, double, float>>;

} // namespace detail

template <class T1, class T2 = float, class T3 = float, class T4 = float, class T5 = float,
          class T6 = float>
struct promote_args
{
    using type = detail::wider<
        detail::wider<detail::wider<detail::as_floating<T1>, detail::as_floating<T2>>,
                      detail::wider<detail::as_floating<T3>, detail::as_floating<T4>>>,
        detail::wider<detail::as_floating<T5>, detail::as_floating<T6>>>;
};

// Result type of copysign and changesign; the same widening for the floating
// types this library instantiates.
template <class T1, class T2 = float, class T3 = float, class T4 = float, class T5 = float,
          class T6 = float>
struct promote_args_permissive : promote_args<T1, T2, T3, T4, T5, T6>
{};

} // namespace vexal::math::tools

#endif
