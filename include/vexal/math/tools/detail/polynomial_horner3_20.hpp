// Second-order Horner scheme: the even and the odd coefficients run in two
// independent chains in x^2, so the two multiply-add chains can overlap; the
// odd chain is multiplied by x once, at the end.  Results of the
// approximations built on it depend on this exact order of operations.
#ifndef VEXAL_MATH_TOOLS_DETAIL_POLYNOMIAL_HORNER3_20_HPP
#define VEXAL_MATH_TOOLS_DETAIL_POLYNOMIAL_HORNER3_20_HPP

#include <cstddef>

namespace vexal::math::tools::detail {

// Horner's rule in x2 over a[First], a[First + 2], ... a[Last] (Last has the
// parity of First), starting from the highest coefficient.
template <std::size_t First, std::size_t Last, class T, class V>
constexpr V horner_every_other(const T* a, const V& x2)
{
    V r = static_cast<V>(a[Last]);
    for (std::size_t i = Last; i > First; i -= 2) r = r * x2 + static_cast<V>(a[i - 2]);
    return r;
}

template <std::size_t N, class T, class V>
constexpr V evaluate_polynomial_c_imp(const T (&a)[N], const V& x)
{
    static_assert(N >= 2, "the scheme needs at least one odd coefficient");
    constexpr std::size_t last_even = (N - 1) % 2 == 0 ? N - 1 : N - 2;
    constexpr std::size_t last_odd = (N - 1) % 2 == 1 ? N - 1 : N - 2;
    const V x2 = x * x;
    const V even = horner_every_other<0, last_even>(a, x2);
    const V odd = horner_every_other<1, last_odd>(a, x2);
    return even + x * odd;
}

} // namespace vexal::math::tools::detail

#endif
