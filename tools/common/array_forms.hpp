// The seventeen exports with vector and array forms, with the addresses of
// the scalar export and its array form in a program that links the library
// (the vector proof, the fuzzing harness).  The vector forms are found by
// their ABI names from the name here.
#ifndef VEXAL_TOOLS_COMMON_ARRAY_FORMS_HPP
#define VEXAL_TOOLS_COMMON_ARRAY_FORMS_HPP

#include <cstddef>

#include <vexal/math_c99f.h>

namespace vexal_tools {

struct vector_function
{
    const char* name; // without the prefix: "erff"
    bool binary;
    void* scalar;
    void* array;
};

namespace array_detail {
template <class F> void* erase(F* f) { return reinterpret_cast<void*>(f); }
} // namespace array_detail

// clang-format off
#define VEXAL_TOOLS_VECTOR_FUNCTION(name, binary) \
    {#name, binary, array_detail::erase(vexal_##name), array_detail::erase(vexal_v##name)}
inline const vector_function vector_functions[] = {
    VEXAL_TOOLS_VECTOR_FUNCTION(acoshf, false), VEXAL_TOOLS_VECTOR_FUNCTION(asinhf, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(atanhf, false), VEXAL_TOOLS_VECTOR_FUNCTION(cbrtf, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(copysignf, true), VEXAL_TOOLS_VECTOR_FUNCTION(erff, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(erfcf, false), VEXAL_TOOLS_VECTOR_FUNCTION(expm1f, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(fmaxf, true), VEXAL_TOOLS_VECTOR_FUNCTION(fminf, true),
    VEXAL_TOOLS_VECTOR_FUNCTION(hypotf, true), VEXAL_TOOLS_VECTOR_FUNCTION(lgammaf, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(log1pf, false), VEXAL_TOOLS_VECTOR_FUNCTION(nextafterf, true),
    VEXAL_TOOLS_VECTOR_FUNCTION(roundf, false), VEXAL_TOOLS_VECTOR_FUNCTION(tgammaf, false),
    VEXAL_TOOLS_VECTOR_FUNCTION(truncf, false),
};
#undef VEXAL_TOOLS_VECTOR_FUNCTION
// clang-format on

using unary_array = void (*)(std::size_t, const float*, float*);
using binary_array = void (*)(std::size_t, const float*, const float*, float*);

// r[i] = f(x[i]) or f(x[i], y[i]) for i < n through the array form.
inline void call_array(const vector_function& f, std::size_t n, const float* x, const float* y,
                       float* r)
{
    if (f.binary)
        reinterpret_cast<binary_array>(f.array)(n, x, y, r);
    else
        reinterpret_cast<unary_array>(f.array)(n, x, r);
}

// The same through the scalar export, element by element in order.
inline void call_scalar(const vector_function& f, std::size_t n, const float* x, const float* y,
                        float* r)
{
    for (std::size_t i = 0; i < n; ++i)
        r[i] = f.binary ? reinterpret_cast<float (*)(float, float)>(f.scalar)(x[i], y[i])
                        : reinterpret_cast<float (*)(float)>(f.scalar)(x[i]);
}

} // namespace vexal_tools

#endif
