// N float lanes as one value of the compiler's vector extensions, with the
// unsigned words of the same bits and lane masks (all ones or all zeros,
// what a comparison gives), and N double lanes with their bits.  Every
// vector body is written once over such a lane type; an instruction set's
// file derives its lane type from lanes<N> and adds what the extensions
// cannot say: the comparisons whose result under denormals-are-zero is the
// instruction's (max_or_second, min_or_second), the square root, and where
// the set has one, a gather (gather_doubles).
//
// The bodies are templates of that lane type, which each instruction set's
// file declares in an anonymous namespace: so every instantiation is local
// to its file and is compiled for that file's instruction set only, never
// merged by the linker with another set's copy.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LANES_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LANES_HPP

#include <cstdint>

namespace vexal::math::vector {

template <int N> struct lanes
{
    static constexpr int width = N;
    typedef float floats __attribute__((vector_size(4 * N)));
    typedef std::uint32_t words __attribute__((vector_size(4 * N)));
    typedef std::int32_t signed_words __attribute__((vector_size(4 * N)));
    // The same lanes widened, for kernels that evaluate in double.
    typedef double doubles __attribute__((vector_size(8 * N)));
    typedef std::uint64_t wide_words __attribute__((vector_size(8 * N)));
};

template <class L> inline typename L::words as_words(typename L::floats x)
{
    return reinterpret_cast<typename L::words>(x);
}

template <class L> inline typename L::floats as_floats(typename L::words w)
{
    return reinterpret_cast<typename L::floats>(w);
}

// A comparison's lanes as words.
template <class L, class M> inline typename L::words mask(M m)
{
    return reinterpret_cast<typename L::words>(m);
}

// Lane by lane m ? a : b, on the bits.
template <class L>
inline typename L::words select(typename L::words m, typename L::words a, typename L::words b)
{
    return (a & m) | (b & ~m);
}

template <class L>
inline typename L::floats select(typename L::words m, typename L::floats a, typename L::floats b)
{
    return as_floats<L>(select<L>(m, as_words<L>(a), as_words<L>(b)));
}

// Table entries by lane index: the lane type's gather_doubles where its
// instruction set has one, else lane by lane.  Through a reference: a
// vector of doubles twice the floats' width passed by value would change
// the calling convention between sets.
template <class L>
inline void gather(const double* table, typename L::signed_words index, typename L::doubles& out)
{
    if constexpr (requires { L::gather_doubles(table, index, out); })
        L::gather_doubles(table, index, out);
    else
        for (int l = 0; l < L::width; ++l) out[l] = table[index[l]];
}

// Whether any lane of the mask is set: the lane type's any_set where its
// instruction set tests a vector in one instruction, else lane by lane.
template <class L> inline bool any(typename L::words m)
{
    if constexpr (requires { L::any_set(m); }) return L::any_set(m);
    std::uint32_t r = 0;
    for (int i = 0; i < L::width; ++i) r |= m[i];
    return r != 0;
}

} // namespace vexal::math::vector

#endif
