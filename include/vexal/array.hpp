// A fixed-size array whose indexing is checked by an assertion.  It is an
// aggregate, so a constexpr table of it is constant-initialised.
#ifndef VEXAL_ARRAY_HPP
#define VEXAL_ARRAY_HPP

#include <cassert>
#include <cstddef>

namespace vexal {

template <class T, std::size_t N> struct array
{
    T elems[N];

    // clang-format off
    constexpr const T& operator[](std::size_t i) const
    {
        assert((i < N)&&("out of range"));
        return elems[i];
    }
    constexpr T& operator[](std::size_t i)
    {
        assert((i < N)&&("out of range"));
        return elems[i];
    }
    // clang-format on
    static constexpr std::size_t size() { return N; }
};

} // namespace vexal

#endif
