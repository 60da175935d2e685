// N float lanes as one value of the compiler's vector extensions, with the
// unsigned words of the same bits and lane masks (all ones or all zeros,
// what a comparison gives), and N double lanes with their bits.  Every
// vector body is written once over such a lane type; an instruction set's
// file derives its lane type from lanes<N> and adds what the extensions
// cannot say: the comparisons whose result under denormals-are-zero is the
// instruction's (max_or_second, min_or_second), the square root, and where
// the set has one, a gather (gather_doubles), quiet comparisons
// (quiet_less, any_unordered) and a mask test (any_set); for the kernels
// that take their double lanes half by half (halves), the square root of a
// half (sqrt_half) and where the set has one its gather (gather_half).
//
// The bodies are templates of that lane type, which each instruction set's
// file declares in an anonymous namespace: so every instantiation is local
// to its file and is compiled for that file's instruction set only, never
// merged by the linker with another set's copy.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LANES_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LANES_HPP

#include <cstddef>
#include <cstdint>
#include <utility>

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
    // Half the lanes widened, one register's worth (the floats' size), for
    // kernels that take their double lanes half by half: passed by value
    // and kept in registers, where the compiler may copy a wider vector
    // through memory.  Their float lanes' words and masks as half_words.
    typedef float half_floats __attribute__((vector_size(2 * N)));
    typedef double half_doubles __attribute__((vector_size(4 * N)));
    typedef std::uint64_t half_wide_words __attribute__((vector_size(4 * N)));
    typedef std::uint32_t half_words __attribute__((vector_size(2 * N)));
    typedef std::int32_t half_signed_words __attribute__((vector_size(2 * N)));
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
// set tests the lanes' top bits at once (x86's movmskps, vptestmd), else
// lane by lane.
template <class L> inline bool any(typename L::words m)
{
    if constexpr (requires { L::any_set(m); })
        return L::any_set(m);
    else
    {
        std::uint32_t r = 0;
        for (int i = 0; i < L::width; ++i) r |= m[i];
        return r != 0;
    }
}

// Whether a or b is a NaN in some lane, by a quiet comparison (FE_INVALID
// from a signaling NaN only): the lane type's any_unordered where its set
// compares unordered into one mask (cmpunordps), else two tests.
template <class L> inline bool any_unordered(typename L::floats a, typename L::floats b)
{
    if constexpr (requires { L::any_unordered(a, b); })
        return L::any_unordered(a, b);
    else
        return any<L>(mask<L>(a != a) | mask<L>(b != b));
}

// a < b lane by lane as a quiet comparison, which raises FE_INVALID on a
// signaling NaN only (the flag rule), where the extensions' `<` is x86's
// signaling cmpltps and AArch64's fcmgt: the lane type's quiet_less where
// its set has one (AVX's predicates), else `<` on operands whose NaN lanes
// are made +0, which compare false as a NaN does.
template <class L> inline typename L::words quiet_less(typename L::floats a, typename L::floats b)
{
    if constexpr (requires { L::quiet_less(a, b); })
        return L::quiet_less(a, b);
    else
    {
        const typename L::words numbers = mask<L>(a == a) & mask<L>(b == b);
        return mask<L>(as_floats<L>(as_words<L>(a) & numbers) <
                       as_floats<L>(as_words<L>(b) & numbers));
    }
}

// Four doubles: the group in which table rows are transposed.
typedef double quad __attribute__((vector_size(32)));

// The eight consecutive table entries from the index of each of the lanes
// g to g + 3 on, as eight columns: c[j][i] = table[index[g + i] + j].  Two
// loads of four for each lane, then shuffles, which the compiler makes of
// its set's own: fewer instructions than a gather for each entry.
template <class L>
inline void row_columns(const double* table, typename L::words index, int g, quad (&c)[8])
{
#pragma GCC unroll 2
    for (int half = 0; half < 8; half += 4)
    {
        quad r[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
            __builtin_memcpy(&r[i], table + index[g + i] + half, sizeof(quad));
        const quad t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 2, 6);
        const quad t1 = __builtin_shufflevector(r[0], r[1], 1, 5, 3, 7);
        const quad t2 = __builtin_shufflevector(r[2], r[3], 0, 4, 2, 6);
        const quad t3 = __builtin_shufflevector(r[2], r[3], 1, 5, 3, 7);
        c[half] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        c[half + 1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        c[half + 2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        c[half + 3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }
}

// Count lanes of v from First on.  This helper and those below take the
// lane type even where their types alone would do: so their instantiations
// too stay local to the instruction set's file.
template <class L, class V, std::size_t First, std::size_t... I>
inline auto lanes_from(const V& v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, (First + I)...);
}

template <class L, std::size_t Count, std::size_t First = 0, class V> inline auto part(const V& v)
{
    return lanes_from<L, V, First>(v, std::make_index_sequence<Count>{});
}

// Double lanes as two halves, each one register.
template <class L> struct halves
{
    typename L::half_doubles low, high;
};

template <class L> inline halves<L> split(const typename L::doubles& d)
{
    return {part<L, L::width / 2>(d), part<L, L::width / 2, L::width / 2>(d)};
}

// The float lanes widened, as halves.
template <class L> inline halves<L> widen(typename L::floats x)
{
    return split<L>(__builtin_convertvector(x, typename L::doubles));
}

template <class L, class Whole, class Half, std::size_t... I>
inline Whole joined(Half low, Half high, std::index_sequence<I...>)
{
    return Whole(__builtin_shufflevector(low, high, I...));
}

// Two halves of float lanes (or their words) joined.
template <class L, class Whole, class Half> inline Whole join_floats(Half low, Half high)
{
    return joined<L, Whole>(low, high, std::make_index_sequence<2 * sizeof low / sizeof low[0]>{});
}

// Table entries for half the lanes: the lane type's gather_half where its
// instruction set has one, else lane by lane.
template <class L>
inline typename L::half_doubles gather_half(const double* table,
                                            typename L::half_signed_words index)
{
    if constexpr (requires { L::gather_half(table, index); })
        return L::gather_half(table, index);
    else
    {
        typename L::half_doubles r;
        for (int l = 0; l < L::width / 2; ++l) r[l] = table[index[l]];
        return r;
    }
}

// The double lanes rounded to float.
template <class L> inline typename L::floats narrow(const halves<L>& y)
{
    using half_floats = typename L::half_floats;
    return join_floats<L, typename L::floats>(__builtin_convertvector(y.low, half_floats),
                                              __builtin_convertvector(y.high, half_floats));
}

// A float lanes' mask widened to double lanes (its sign extended), as
// halves' masks.
template <class L> struct mask_halves
{
    typename L::half_wide_words low, high;
};

template <class L> inline mask_halves<L> widen_mask(typename L::words m)
{
    typedef std::int64_t signed_wide __attribute__((vector_size(8 * L::width)));
    const typename L::wide_words w =
        typename L::wide_words(__builtin_convertvector(typename L::signed_words(m), signed_wide));
    return {part<L, L::width / 2>(w), part<L, L::width / 2, L::width / 2>(w)};
}

// Lane by lane m ? a : b on half the lanes widened.
template <class L>
inline typename L::half_doubles select(typename L::half_wide_words m, typename L::half_doubles a,
                                       typename L::half_doubles b)
{
    using wide = typename L::half_wide_words;
    return typename L::half_doubles((wide(a) & m) | (wide(b) & ~m));
}

// Table entries by an index in 64-bit lanes, as the double lanes carry it:
// the lane type's gather_doubles_wide where it has one, else lane by lane.
// The index through a reference too, for the same reason as the doubles.
template <class L>
inline void gather_wide(const double* table, const typename L::wide_words& index,
                        typename L::doubles& out)
{
    if constexpr (requires { L::gather_doubles_wide(table, index, out); })
        L::gather_doubles_wide(table, index, out);
    else
        for (int l = 0; l < L::width; ++l) out[l] = table[index[l]];
}

// The low 32 bits of each 64-bit lane: the lane type's low_words where the
// compiler's conversion takes more instructions than its shuffles.
template <class L> inline typename L::words low_words(const typename L::wide_words& w)
{
    if constexpr (requires { L::low_words(w); })
        return L::low_words(w);
    else
        return __builtin_convertvector(w, typename L::words);
}

// a b lane by lane for a and b below 2^15: the lane type's multiply_small
// where its set multiplies 16-bit halves and adds them in one instruction
// (x86's pmaddwd, cheaper than a 32-bit product, which SSE2 lacks), else
// the words' product.
template <class L> inline typename L::words multiply_small(typename L::words a, typename L::words b)
{
    if constexpr (requires { L::multiply_small(a, b); })
        return L::multiply_small(a, b);
    else
        return a * b;
}

// Entries of a table of four doubles by an index from 0 to 3 in 64-bit
// lanes: the lane type's permute_doubles_4 where its set permutes a
// register by lane indices (vpermps, vpermpd), else lane by lane.  For
// small tables whose entry a gather would take a load per lane.
template <class L>
inline void permute_4(const double (&table)[4], const typename L::wide_words& index,
                      typename L::doubles& out)
{
    if constexpr (requires { L::permute_doubles_4(table, index, out); })
        L::permute_doubles_4(table, index, out);
    else
        for (int l = 0; l < L::width; ++l) out[l] = table[index[l]];
}

// c + a b: with one rounding where the lane type fuses multiply-adds
// (AVX-512), else with two, for lane evaluations whose bound holds either
// way.  The argument order of kernels/multiply_add.hpp's.
template <class L, class D> [[gnu::always_inline]] inline D plus_product(D c, D a, D b)
{
    if constexpr (requires { L::multiply_add(a, b, c); })
        return L::multiply_add(a, b, c);
    else
        return c + a * b;
}

} // namespace vexal::math::vector

#endif
