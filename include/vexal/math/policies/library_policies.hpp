// The library's policies: the exports' and the reference's, which differ
// only in the float kernels.  Internal, but public to the library's tests,
// proofs and tools, which evaluate both and compare them.
#ifndef VEXAL_MATH_POLICIES_LIBRARY_POLICIES_HPP
#define VEXAL_MATH_POLICIES_LIBRARY_POLICIES_HPP

#include <vexal/math/policies/policy.hpp>

namespace vexal::math::policies {

// Every error kind reports by errno; float arguments are evaluated in
// double (the promote_float default); the float kernels on or off.
template <bool FloatKernels, bool FusedKernels = false>
using errno_policy = policy<domain_error<report_by_errno>, pole_error<report_by_errno>,
                            overflow_error<report_by_errno>, evaluation_error<report_by_errno>,
                            rounding_error<report_by_errno>, float_kernels<FloatKernels>,
                            fused_kernels<FusedKernels>>;

// The exports' policy.
using c_policy = errno_policy<true>;

// The exports' variants for a processor with the fused multiply-add, in
// code compiled for it: the same results (the kernel proof checks every
// variant this processor runs).
using fused_c_policy = errno_policy<true, true>;

// What implementation functions receive.
using evaluation_policy = normalise<c_policy>::type;

// The float kernels switched off: the double evaluation that defines every
// special function's float result.  The exports never use it; the proofs,
// tests and tools evaluate it to check the kernels against it.
using reference_policy = errno_policy<false>;

} // namespace vexal::math::policies

#endif
