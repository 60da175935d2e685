// A fixed-size array whose indexing is checked (VEXAL_CHECK).  It is an
// aggregate, so a constexpr table of it is constant-initialised.
#ifndef VEXAL_ARRAY_HPP
#define VEXAL_ARRAY_HPP

#include <cstddef>

#include <vexal/check.hpp>

namespace vexal {

template <class T, std::size_t N> struct array
{
    T elems[N];

    constexpr const T& operator[](std::size_t i) const
    {
        VEXAL_CHECK(i < N);
        return elems[i];
    }
    constexpr T& operator[](std::size_t i)
    {
        VEXAL_CHECK(i < N);
        return elems[i];
    }
    static constexpr std::size_t size() { return N; }
};

} // namespace vexal

#endif
