// The library's policy and the forwarding layer between the exported C
// functions and the generic core: each forwarding function adds a c_policy
// object and nothing else.
#ifndef VEXAL_MATH_SRC_TR1_C_POLICY_HPP
#define VEXAL_MATH_SRC_TR1_C_POLICY_HPP

#include <vexal/math/policies/policy.hpp>

namespace vexal::math::policies {

// Every error kind reports by errno; float arguments are evaluated in
// double (the promote_float default).
using c_policy = policy<domain_error<report_by_errno>, pole_error<report_by_errno>,
                        overflow_error<report_by_errno>, evaluation_error<report_by_errno>,
                        rounding_error<report_by_errno>>;

// What implementation functions receive.
using evaluation_policy = normalise<c_policy>::type;

} // namespace vexal::math::policies

namespace c_policies {

using vexal::math::policies::c_policy;

} // namespace c_policies

#endif
