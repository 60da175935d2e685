// The variants of a special function's export: the baseline, and where the
// processor can have it, one whose kernel fuses its multiply-adds
// (kernels/multiply_add.hpp), compiled for x86-64-v3 and chosen while the
// library loads (load_time_dispatch.hpp), or on AArch64, where the
// instruction is always there, the build's only choice.  Both give the
// same results: the kernel proof checks each on every input, and builds
// its copies of the variants the export does not run from this header.
#ifndef VEXAL_MATH_SRC_TR1_KERNEL_VARIANTS_HPP
#define VEXAL_MATH_SRC_TR1_KERNEL_VARIANTS_HPP

#include "c_policy.hpp"
#include "load_time_dispatch.hpp"
#include "x86_features.hpp"

#if defined(VEXAL_MATH_X86_DISPATCH)
#define VEXAL_MATH_FUSED_VARIANT 1
#define VEXAL_MATH_FUSED_TARGET [[gnu::target("arch=x86-64-v3")]]
#elif defined(__aarch64__)
#define VEXAL_MATH_FUSED_VARIANT 1
#define VEXAL_MATH_FUSED_TARGET
#endif

namespace kernel_variants {

// What the fused variants are compiled for, as the proof names it.
inline constexpr const char* fused_name =
#if defined(__aarch64__)
    "aarch64";
#else
    "x86-64-v3";
#endif

// Whether this processor runs the fused variants.
inline bool fused_runs()
{
#if defined(VEXAL_MATH_X86_DISPATCH)
    return vexal_x86::has_x86_64_v3();
#elif defined(VEXAL_MATH_FUSED_VARIANT)
    return true;
#else
    return false;
#endif
}

// fn_baseline and fn_fused for the export vexal_fn, forwarding to
// c_policies::imp.
#define VEXAL_MATH_BASELINE_VARIANT(fn, imp)                                                       \
    inline float fn##_baseline(float x) { return c_policies::imp<float>(x); }
#if defined(VEXAL_MATH_FUSED_VARIANT)
#define VEXAL_MATH_KERNEL_VARIANTS(fn, imp)                                                        \
    VEXAL_MATH_BASELINE_VARIANT(fn, imp)                                                           \
    VEXAL_MATH_FUSED_TARGET inline float fn##_fused(float x)                                       \
    {                                                                                              \
        return c_policies::imp<float, c_policies::fused_c_policy>(x);                              \
    }
#else
#define VEXAL_MATH_KERNEL_VARIANTS(fn, imp) VEXAL_MATH_BASELINE_VARIANT(fn, imp)
#endif

VEXAL_MATH_KERNEL_VARIANTS(acoshf, acosh)
VEXAL_MATH_KERNEL_VARIANTS(asinhf, asinh)
VEXAL_MATH_KERNEL_VARIANTS(atanhf, atanh)
VEXAL_MATH_KERNEL_VARIANTS(cbrtf, cbrt)
VEXAL_MATH_KERNEL_VARIANTS(erfcf, erfc)
VEXAL_MATH_KERNEL_VARIANTS(expm1f, expm1)
VEXAL_MATH_KERNEL_VARIANTS(log1pf, log1p)
VEXAL_MATH_KERNEL_VARIANTS(tgammaf, tgamma)

#undef VEXAL_MATH_KERNEL_VARIANTS
#undef VEXAL_MATH_BASELINE_VARIANT

} // namespace kernel_variants

// Defines the export vexal_fn: on x86-64 the variant chosen while the
// library loads, on AArch64 the fused one, elsewhere the baseline.
#if defined(VEXAL_MATH_X86_DISPATCH)
#define VEXAL_MATH_KERNEL_EXPORT(fn)                                                               \
    VEXAL_MATH_RESOLVER float (*vexal_resolve_##fn())(float)                                       \
    {                                                                                              \
        return kernel_variants::fused_runs() ? kernel_variants::fn##_fused                         \
                                             : kernel_variants::fn##_baseline;                     \
    }                                                                                              \
    VEXAL_MATH_LOAD_TIME_DISPATCH(float, vexal_##fn, (float x), (x), vexal_resolve_##fn,           \
                                  kernel_variants::fn##_baseline)
#elif defined(VEXAL_MATH_FUSED_VARIANT)
#define VEXAL_MATH_KERNEL_EXPORT(fn)                                                               \
    extern "C" float vexal_##fn(float x) { return kernel_variants::fn##_fused(x); }
#else
#define VEXAL_MATH_KERNEL_EXPORT(fn)                                                               \
    extern "C" float vexal_##fn(float x) { return kernel_variants::fn##_baseline(x); }
#endif

#endif
