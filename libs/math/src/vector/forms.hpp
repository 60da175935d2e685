// The seventeen functions with vector forms, the lane body of each, and the
// definitions an instruction set's file makes from them: the forms under
// the vector function ABI's names and the array loops.  Included by
// instruction_set_begin.hpp, inside the instruction set's target region.
//
// The special functions but cbrtf, tgammaf and lgammaf take every lane
// through the scalar export for now (their results and errno are the scalar
// ones by construction); the manipulation functions have vector bodies that
// send only their rare lanes there.
#ifndef VEXAL_MATH_SRC_VECTOR_FORMS_HPP
#define VEXAL_MATH_SRC_VECTOR_FORMS_HPP

#include <vexal/math/special_functions/vector/cbrtf.hpp>
#include <vexal/math/special_functions/vector/copysignf.hpp>
#include <vexal/math/special_functions/vector/fmaxf.hpp>
#include <vexal/math/special_functions/vector/fminf.hpp>
#include <vexal/math/special_functions/vector/hypotf.hpp>
#include <vexal/math/special_functions/vector/lanes.hpp>
#include <vexal/math/special_functions/vector/lgammaf.hpp>
#include <vexal/math/special_functions/vector/nextafterf.hpp>
#include <vexal/math/special_functions/vector/roundf.hpp>
#include <vexal/math/special_functions/vector/scalar_lanes.hpp>
#include <vexal/math/special_functions/vector/tgammaf.hpp>
#include <vexal/math/special_functions/vector/truncf.hpp>

// Each list calls X(context..., name).
// clang-format off
#define VEXAL_VECTOR_BY_SCALAR_LANES(X, ...) \
    X(__VA_ARGS__, acoshf) X(__VA_ARGS__, asinhf) X(__VA_ARGS__, atanhf) X(__VA_ARGS__, erff) \
    X(__VA_ARGS__, erfcf) X(__VA_ARGS__, expm1f) X(__VA_ARGS__, log1pf)
#define VEXAL_VECTOR_UNARY(X, ...) \
    VEXAL_VECTOR_BY_SCALAR_LANES(X, __VA_ARGS__) \
    X(__VA_ARGS__, cbrtf) X(__VA_ARGS__, roundf) X(__VA_ARGS__, truncf) X(__VA_ARGS__, tgammaf) \
    X(__VA_ARGS__, lgammaf)
#define VEXAL_VECTOR_BINARY(X, ...) \
    X(__VA_ARGS__, copysignf) X(__VA_ARGS__, fmaxf) X(__VA_ARGS__, fminf) X(__VA_ARGS__, hypotf) \
    X(__VA_ARGS__, nextafterf)
// clang-format on

namespace vexal_vector {

namespace v = vexal::math::vector;

// The lane body of each function, by the export's name without its prefix,
// and the scalar export through a local function (scalar_erff): the
// library never takes the address of an export, which for one chosen while
// the library loads (an ifunc) would make the loader run its resolver
// before the library's calls to other libraries are bound.
template <class L> struct bodies
{
    using floats = typename L::floats;
#define VEXAL_VECTOR_UNARY_SCALAR(unused, name)                                                    \
    static float scalar_##name(float x) { return vexal_##name(x); }
#define VEXAL_VECTOR_BINARY_SCALAR(unused, name)                                                   \
    static float scalar_##name(float x, float y) { return vexal_##name(x, y); }
    VEXAL_VECTOR_UNARY(VEXAL_VECTOR_UNARY_SCALAR, )
    VEXAL_VECTOR_BINARY(VEXAL_VECTOR_BINARY_SCALAR, )
#undef VEXAL_VECTOR_UNARY_SCALAR
#undef VEXAL_VECTOR_BINARY_SCALAR
#define VEXAL_VECTOR_EVERY_LANE(unused, name)                                                      \
    static floats name(floats x) { return v::every_lane<L>(x, scalar_##name); }
    VEXAL_VECTOR_BY_SCALAR_LANES(VEXAL_VECTOR_EVERY_LANE, )
#undef VEXAL_VECTOR_EVERY_LANE
    static floats cbrtf(floats x) { return v::cbrtf<L>(x, scalar_cbrtf); }
    static floats roundf(floats x) { return v::roundf<L>(x, scalar_roundf); }
    static floats truncf(floats x) { return v::truncf<L>(x, scalar_truncf); }
    static floats tgammaf(floats x) { return v::tgammaf<L>(x, scalar_tgammaf); }
    static floats lgammaf(floats x) { return v::lgammaf<L>(x, scalar_lgammaf); }
    static floats copysignf(floats x, floats y) { return v::copysignf<L>(x, y); }
    static floats fmaxf(floats x, floats y) { return v::fmaxf<L>(x, y); }
    static floats fminf(floats x, floats y) { return v::fminf<L>(x, y); }
    static floats hypotf(floats x, floats y) { return v::hypotf<L>(x, y, scalar_hypotf); }
    static floats nextafterf(floats x, floats y)
    {
        return v::nextafterf<L>(x, y, scalar_nextafterf);
    }
};

// n elements in order: whole vectors, then the last few through the scalar
// export, so errno ends as a loop of scalar calls leaves it.  Loads and
// stores go through memcpy: the arrays need no alignment, and y may be x.
template <class L, auto body, auto scalar> void unary_array(std::size_t n, const float* x, float* y)
{
    typename L::floats v;
    std::size_t i = 0;
    for (; n - i >= L::width; i += L::width)
    {
        __builtin_memcpy(&v, x + i, sizeof v);
        v = body(v);
        __builtin_memcpy(y + i, &v, sizeof v);
    }
    for (; i < n; ++i) y[i] = scalar(x[i]);
}

template <class L, auto body, auto scalar>
void binary_array(std::size_t n, const float* x, const float* y, float* r)
{
    typename L::floats a, b;
    std::size_t i = 0;
    for (; n - i >= L::width; i += L::width)
    {
        __builtin_memcpy(&a, x + i, sizeof a);
        __builtin_memcpy(&b, y + i, sizeof b);
        a = body(a, b);
        __builtin_memcpy(r + i, &a, sizeof a);
    }
    for (; i < n; ++i) r[i] = scalar(x[i], y[i]);
}

} // namespace vexal_vector

// The forms under the ABI's names for one lane type: MANGLED(v, erff) or
// MANGLED(vv, hypotf) gives the name, VEXAL_VECTOR_ABI (defined by the
// instruction set's file) the calling convention if it has one of its own.
#define VEXAL_VECTOR_DEFINE_UNARY_FORM(MANGLED, L, name)                                           \
    extern "C" VEXAL_MATH_C99F_API VEXAL_VECTOR_ABI L::floats MANGLED(v, name)(L::floats x)        \
    {                                                                                              \
        return vexal_vector::bodies<L>::name(x);                                                   \
    }
#define VEXAL_VECTOR_DEFINE_BINARY_FORM(MANGLED, L, name)                                          \
    extern "C" VEXAL_MATH_C99F_API VEXAL_VECTOR_ABI L::floats MANGLED(vv, name)(L::floats x,       \
                                                                                L::floats y)       \
    {                                                                                              \
        return vexal_vector::bodies<L>::name(x, y);                                                \
    }
#define VEXAL_VECTOR_DEFINE_FORMS(MANGLED, L)                                                      \
    VEXAL_VECTOR_UNARY(VEXAL_VECTOR_DEFINE_UNARY_FORM, MANGLED, L)                                 \
    VEXAL_VECTOR_BINARY(VEXAL_VECTOR_DEFINE_BINARY_FORM, MANGLED, L)

// The array loops of one instruction set, vexal_vector_SET_erff and so on
// (hidden; C names, since the C++ runtime check reads every mangled name
// that one object of the archive takes from another as the runtime's), for
// array_forms.cpp to choose from.
#define VEXAL_VECTOR_ARRAY(set, name) vexal_vector_##set##_##name
#define VEXAL_VECTOR_DECLARE_UNARY_ARRAY(set, name)                                                \
    extern "C" void VEXAL_VECTOR_ARRAY(set, name)(std::size_t n, const float* x, float* y);
#define VEXAL_VECTOR_DECLARE_BINARY_ARRAY(set, name)                                               \
    extern "C" void VEXAL_VECTOR_ARRAY(set, name)(std::size_t n, const float* x, const float* y,   \
                                                  float* r);
#define VEXAL_VECTOR_DECLARE_ARRAYS(set)                                                           \
    VEXAL_VECTOR_UNARY(VEXAL_VECTOR_DECLARE_UNARY_ARRAY, set)                                      \
    VEXAL_VECTOR_BINARY(VEXAL_VECTOR_DECLARE_BINARY_ARRAY, set)

#define VEXAL_VECTOR_DEFINE_UNARY_ARRAY(set, L, name)                                              \
    extern "C" void VEXAL_VECTOR_ARRAY(set, name)(std::size_t n, const float* x, float* y)         \
    {                                                                                              \
        vexal_vector::unary_array<L, vexal_vector::bodies<L>::name,                                \
                                  vexal_vector::bodies<L>::scalar_##name>(n, x, y);                \
    }
#define VEXAL_VECTOR_DEFINE_BINARY_ARRAY(set, L, name)                                             \
    extern "C" void VEXAL_VECTOR_ARRAY(set, name)(std::size_t n, const float* x, const float* y,   \
                                                  float* r)                                        \
    {                                                                                              \
        vexal_vector::binary_array<L, vexal_vector::bodies<L>::name,                               \
                                   vexal_vector::bodies<L>::scalar_##name>(n, x, y, r);            \
    }
#define VEXAL_VECTOR_DEFINE_ARRAYS(set, L)                                                         \
    VEXAL_VECTOR_UNARY(VEXAL_VECTOR_DEFINE_UNARY_ARRAY, set, L)                                    \
    VEXAL_VECTOR_BINARY(VEXAL_VECTOR_DEFINE_BINARY_ARRAY, set, L)

#endif
