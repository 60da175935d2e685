// The types of the common road of a generic function: its result type, the
// type it evaluates in, and the normalised policy its implementation gets.
#ifndef VEXAL_MATH_POLICIES_EVALUATION_ROAD_HPP
#define VEXAL_MATH_POLICIES_EVALUATION_ROAD_HPP

#include <limits>
#include <type_traits>

#include <vexal/math/policies/policy.hpp>
#include <vexal/math/tools/promotion.hpp>

namespace vexal::math::policies {

template <class T, class Policy> struct evaluation_road
{
    using result_type = typename tools::promote_args<T>::type;
    using value_type = typename evaluation<result_type, Policy>::type;
    using forwarding_policy = typename normalise<Policy>::type;
    // Selects the approximation made for the evaluation type's precision.
    using precision_tag = std::integral_constant<int, std::numeric_limits<value_type>::digits>;
};

} // namespace vexal::math::policies

#endif
