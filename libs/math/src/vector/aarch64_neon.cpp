// The Advanced SIMD forms (vector function ABI 'n'): four lanes in a q
// register and two in a d register, the widths GCC calls.  They follow the
// vector procedure call standard, which keeps more of the vector registers
// across the call than the base one: the compiler saves what they use.
// Advanced SIMD is in every AArch64 processor, so no target of their own.
#define VEXAL_VECTOR_ABI __attribute__((aarch64_vector_pcs))
#include "instruction_set_begin.hpp"

namespace {

// The scalar forms compare with fcmp and choose, so ties and NaNs keep the
// second operand here too; the comparisons flush as theirs do under FZ.
template <int N> struct neon_lanes : vexal::math::vector::lanes<N>
{
    using floats = typename vexal::math::vector::lanes<N>::floats;
    static floats max_or_second(floats a, floats b)
    {
        return vexal::math::vector::select<neon_lanes>(vexal::math::vector::mask<neon_lanes>(a > b),
                                                       a, b);
    }
    static floats min_or_second(floats a, floats b)
    {
        return vexal::math::vector::select<neon_lanes>(vexal::math::vector::mask<neon_lanes>(a < b),
                                                       a, b);
    }
    static floats sqrt(floats a)
    {
        if constexpr (N == 4)
            return vsqrtq_f32(a);
        else
            return vsqrt_f32(a);
    }
    using half_doubles = typename vexal::math::vector::lanes<N>::half_doubles;
    static half_doubles sqrt_half(half_doubles a)
    {
        if constexpr (N == 4)
            return vsqrtq_f64(a);
        else
            return vsqrt_f64(a);
    }
};
using neon4 = neon_lanes<4>;
using neon2 = neon_lanes<2>;

} // namespace

#define VEXAL_VECTOR_MANGLED4(params, name) _ZGVnN4##params##_vexal_##name
#define VEXAL_VECTOR_MANGLED2(params, name) _ZGVnN2##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED4, neon4)
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED2, neon2)
VEXAL_VECTOR_DEFINE_ARRAYS(neon, neon4)

#include "instruction_set_end.hpp"
