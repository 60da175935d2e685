// The C++ user's plain loop over the exports, one function template for
// all of them; built like loops.c, GCC calls the vector forms.  Checked the
// same way: every element is the scalar call's result, and errno where the
// loops keep it (VEXAL_KEEP_ERRNO, `#pragma omp simd`).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <vexal/math_c99f.h>

namespace {

std::uint32_t bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// f is a template argument, so the loop holds a direct call to a known function, which the
// compiler can replace by its vector form; a pointer passed at run time would hide it. More is
// empty for a unary function and one vector for a binary one.
template <auto f, class... More>
void apply(std::vector<float>& out, const std::vector<float>& x, const More&... more)
{
    const std::size_t n = out.size();
#if defined(VEXAL_KEEP_ERRNO)
#pragma omp simd
#endif
    // The length comes from out alone, so x and each vector in more must hold at least that many
    // elements.
    for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i], more[i]...);
}

int failures = 0;

// Scalar is deduced without the volatile of the caller's variable. The volatile read happens as
// the argument is passed, and from then on the compiler cannot assume which function scalar points
// to.
template <auto f, class Scalar, class... More>
void check(const char* name, Scalar scalar, const std::vector<float>& x, const More&... more)
{
    std::vector<float> got(x.size()), want(x.size());
    errno = 0;
    apply<f>(got, x, more...);
    const int got_errno = errno;
    errno = 0;
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = scalar(x[i], more[i]...);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (bits(got[i]) != bits(want[i]))
        {
            std::printf("%s: element %zu is %08x, the scalar call's %08x\n", name, i,
                        unsigned(bits(got[i])), unsigned(bits(want[i])));
            ++failures;
            return;
        }
#if defined(VEXAL_KEEP_ERRNO)
    // errno still holds the scalar loop's value here: the comparison loop above only copies bits,
    // and its one printf is followed by a return.
    if (got_errno != errno)
    {
        std::printf("%s: errno %d, the scalar loop's %d\n", name, got_errno, errno);
        ++failures;
    }
#else
    (void)got_errno;
#endif
}

} // namespace

int main()
{
    // y takes its size from x, so x has to be declared first.
    std::vector<float> x(1031), y(x.size());
    std::uint32_t s = 54321u;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        s = s * 1664525u + 1013904223u;
        std::uint32_t a = s;
        s = s * 1664525u + 1013904223u;
        const std::uint32_t b = s;
        // An index divisible by 7 gets a zero or subnormal, one divisible by 11 an infinity or
        // NaN. Index 77 meets both tests and ends with the full exponent field, as the second mask
        // is applied last.
        if (i % 7 == 0) a &= 0x807fffffu;
        if (i % 11 == 0) a |= 0x7f800000u;
        std::memcpy(&x[i], &a, sizeof a);
        std::memcpy(&y[i], &b, sizeof b);
    }
    // The scalar calls go through volatile pointers, which no compiler
    // vectorises.
    float (*volatile unary)(float) = nullptr;
    float (*volatile binary)(float, float) = nullptr;
// The same name supplies the template argument and the pointer, so the two loops cannot drift to
// different functions. The expansion carries its own semicolons, so its uses have none.
#define VEXAL_CHECK_UNARY(f)                                                                       \
    unary = vexal_##f;                                                                             \
    check<vexal_##f>(#f, unary, x);
#define VEXAL_CHECK_BINARY(f)                                                                      \
    binary = vexal_##f;                                                                            \
    check<vexal_##f>(#f, binary, x, y);
    VEXAL_CHECK_UNARY(acoshf)
    VEXAL_CHECK_UNARY(asinhf)
    VEXAL_CHECK_UNARY(atanhf)
    VEXAL_CHECK_UNARY(cbrtf)
    VEXAL_CHECK_UNARY(erff)
    VEXAL_CHECK_UNARY(erfcf)
    VEXAL_CHECK_UNARY(expm1f)
    VEXAL_CHECK_UNARY(lgammaf)
    VEXAL_CHECK_UNARY(log1pf)
    VEXAL_CHECK_UNARY(tgammaf)
    VEXAL_CHECK_UNARY(roundf)
    VEXAL_CHECK_UNARY(truncf)
    VEXAL_CHECK_BINARY(copysignf)
    VEXAL_CHECK_BINARY(fmaxf)
    VEXAL_CHECK_BINARY(fminf)
    VEXAL_CHECK_BINARY(hypotf)
    VEXAL_CHECK_BINARY(nextafterf)
    if (failures != 0) return 1;
    std::puts("vectorised C++ loops: the scalar results");
    return 0;
}
