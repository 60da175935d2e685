// The variants of the special functions' exports (kernel_variants.hpp in
// the library's sources), built here from the same header, so that the
// proof runs the ones the export does not choose on this processor too.
#ifndef VEXAL_TOOLS_KERNEL_PROOF_VARIANTS_HPP
#define VEXAL_TOOLS_KERNEL_PROOF_VARIANTS_HPP

#include <cstddef>
#include <span>
#include <string_view>

#include "kernel_variants.hpp"
#include "reference_functions.hpp"

namespace vexal_tools {

struct variant
{
    const char* name; // "baseline" or kernel_variants::fused_name
    float (*fn)(float);
    bool (*kernel_decides)(float); // the variant's own kernel
    bool fused;
};

namespace variant_detail {

namespace kernels = vexal::math::detail::kernels;

#if defined(VEXAL_MATH_FUSED_VARIANT)
// The fused kernel's decision, compiled for the processor it runs on.
template <bool (*Kernel)(float, double&)> VEXAL_MATH_FUSED_TARGET bool fused_decides(float x)
{
    double y;
    return Kernel(x, y);
}
#endif

inline constexpr std::size_t count =
#if defined(VEXAL_MATH_FUSED_VARIANT)
    2;
#else
    1;
#endif

struct variants
{
    const char* function;
    variant list[count];
};

// clang-format off
#if defined(VEXAL_MATH_FUSED_VARIANT)
#define VEXAL_TOOLS_FUSED(fn) , {kernel_variants::fused_name, kernel_variants::fn##_fused, \
                                 fused_decides<kernels::fn<kernels::fused>>, true}
#else
#define VEXAL_TOOLS_FUSED(fn)
#endif
#define VEXAL_TOOLS_VARIANTS(fn) {#fn, {{"baseline", kernel_variants::fn##_baseline, \
                                         kernel_decides::on<kernels::fn>, false} VEXAL_TOOLS_FUSED(fn)}}
// clang-format on

inline const variants table[] = {VEXAL_TOOLS_VARIANTS(acoshf), VEXAL_TOOLS_VARIANTS(asinhf),
                                 VEXAL_TOOLS_VARIANTS(atanhf), VEXAL_TOOLS_VARIANTS(cbrtf),
                                 VEXAL_TOOLS_VARIANTS(erfcf),  VEXAL_TOOLS_VARIANTS(expm1f),
                                 VEXAL_TOOLS_VARIANTS(log1pf), VEXAL_TOOLS_VARIANTS(tgammaf)};

#undef VEXAL_TOOLS_VARIANTS
#undef VEXAL_TOOLS_FUSED

} // namespace variant_detail

// The variants of the export `name`, the baseline first; empty where the
// export has no others.
inline std::span<const variant> variants_of(std::string_view name)
{
    for (const auto& v : variant_detail::table)
        if (name == v.function) return v.list;
    return {};
}

} // namespace vexal_tools

#endif
