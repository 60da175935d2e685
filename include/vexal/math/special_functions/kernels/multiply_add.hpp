// The multiply-add of the float kernels, as a template parameter: a kernel
// written with M::plus_product(c, a, b) evaluates c + a b (minus_product
// c - a b, product_plus a b + c, product_minus a b - c) with two roundings
// under separate, the baseline kernels' own operations in their own order,
// and with one under fused.  One rounding fewer never loosens a bound
// derived for two, so each kernel's rounding test holds for both; the
// kernel proof checks both on every input.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_MULTIPLY_ADD_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_MULTIPLY_ADD_HPP

namespace vexal::math::detail::kernels {

struct separate
{
    [[gnu::always_inline]] static double plus_product(double c, double a, double b)
    {
        return c + a * b;
    }
    [[gnu::always_inline]] static double minus_product(double c, double a, double b)
    {
        return c - a * b;
    }
    [[gnu::always_inline]] static double product_plus(double a, double b, double c)
    {
        return a * b + c;
    }
    [[gnu::always_inline]] static double product_minus(double a, double b, double c)
    {
        return a * b - c;
    }
    [[gnu::always_inline]] static float product_plus(float a, float b, float c)
    {
        return a * b + c;
    }
};

// Only for the variants that run where the instruction is: x86-64-v3's
// (compiled with its target attribute) and AArch64's.  On x86-64 the
// instruction itself, in assembly: a compiler may leave parts of the road
// out of line, compiled for the baseline (Clang does, and GCC without
// optimisation), where the builtin would be a call into the platform's
// library.  On AArch64 the builtin is fmadd everywhere.
// tests/check_exports.sh checks that the library imports no fma.
#if defined(__x86_64__)
// The factors' constraints: under GCC one may come from memory, a constant
// needing no load of its own, and the two may swap ("%"); Clang would spill
// a register to the stack for a memory operand, so there both are registers.
#if defined(__clang__)
#define VEXAL_MATH_FUSED_FACTORS(a, b) "x"(a), "x"(b)
#else
#define VEXAL_MATH_FUSED_FACTORS(a, b) "%x"(a), "xm"(b)
#endif
struct fused
{
    [[gnu::always_inline]] static double plus_product(double c, double a, double b)
    {
        asm("vfmadd231sd %2, %1, %0" : "+x"(c) : VEXAL_MATH_FUSED_FACTORS(a, b));
        return c;
    }
    [[gnu::always_inline]] static double minus_product(double c, double a, double b)
    {
        asm("vfnmadd231sd %2, %1, %0" : "+x"(c) : VEXAL_MATH_FUSED_FACTORS(a, b));
        return c;
    }
    [[gnu::always_inline]] static double product_plus(double a, double b, double c)
    {
        return plus_product(c, a, b);
    }
    [[gnu::always_inline]] static double product_minus(double a, double b, double c)
    {
        asm("vfmsub231sd %2, %1, %0" : "+x"(c) : VEXAL_MATH_FUSED_FACTORS(a, b));
        return c;
    }
    [[gnu::always_inline]] static float product_plus(float a, float b, float c)
    {
        asm("vfmadd231ss %2, %1, %0" : "+x"(c) : VEXAL_MATH_FUSED_FACTORS(a, b));
        return c;
    }
};
#undef VEXAL_MATH_FUSED_FACTORS
#else
struct fused
{
    [[gnu::always_inline]] static double plus_product(double c, double a, double b)
    {
        return __builtin_fma(a, b, c);
    }
    [[gnu::always_inline]] static double minus_product(double c, double a, double b)
    {
        return __builtin_fma(-a, b, c);
    }
    [[gnu::always_inline]] static double product_plus(double a, double b, double c)
    {
        return __builtin_fma(a, b, c);
    }
    [[gnu::always_inline]] static double product_minus(double a, double b, double c)
    {
        return __builtin_fma(a, b, -c);
    }
    [[gnu::always_inline]] static float product_plus(float a, float b, float c)
    {
        return __builtin_fmaf(a, b, c);
    }
};
#endif

} // namespace vexal::math::detail::kernels

#endif
