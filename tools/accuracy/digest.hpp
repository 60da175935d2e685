// Reproducibility digests: a 64-bit digest over the result bits and errno of
// an exported function on a fixed, ordered set of inputs, every NaN result
// counted as the same NaN.  Equal digests on two platforms mean equal results
// on every input of the set.
#ifndef VEXAL_ACCURACY_DIGEST_HPP
#define VEXAL_ACCURACY_DIGEST_HPP

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "bit_patterns.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "parallel.hpp"

namespace vexal_accuracy {

inline std::uint64_t mix64(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Random pair i of a seed: x the low half of mix64(seed + i), y the high.
inline std::pair<float, float> pair_from(std::uint64_t seed, std::uint64_t i)
{
    const std::uint64_t w = mix64(seed + i);
    return {vexal_tools::from_bits(static_cast<std::uint32_t>(w)),
            vexal_tools::from_bits(static_cast<std::uint32_t>(w >> 32))};
}

using vexal_tools::export_entry;
using vexal_tools::signature;

// Inputs of a unary function: the bit patterns 0, stride, 2 stride, ...
// below 2^32.  Inputs of a binary function: pair i is the two halves of
// mix64(seed + i); the long double direction of nexttoward is, in turn, x
// moved up by a tiny relative amount, the second float, and x moved down, so
// that directions strictly between x and its neighbours occur.
struct digest_set
{
    std::uint64_t stride = 1;      // unary
    std::uint64_t pairs = 1 << 26; // binary
    std::uint64_t seed = 20261220;

    std::uint64_t count(signature kind) const
    {
        if (vexal_tools::is_binary(kind)) return pairs;
        return (0x100000000ull + stride - 1) / stride;
    }
};

inline long double direction_for(std::uint64_t i, float x, float y)
{
    switch (i % 3)
    {
    case 0: return static_cast<long double>(x) * (1.0L + 0x1p-40L);
    case 1: return static_cast<long double>(y);
    default: return static_cast<long double>(x) * (1.0L - 0x1p-40L);
    }
}

// One input's contribution: the result bits, then errno.
inline std::uint64_t digest_step(const export_entry& f, void* fn, const digest_set& set,
                                 std::uint64_t i, std::uint64_t h)
{
    vexal_tools::outcome o;
    if (vexal_tools::is_binary(f.kind))
    {
        const auto [x, y] = pair_from(set.seed, i);
        o = vexal_tools::call(f.kind, fn, x, y, direction_for(i, x, y));
    }
    else
    {
        o = vexal_tools::call(f.kind, fn,
                              vexal_tools::from_bits(static_cast<std::uint32_t>(i * set.stride)),
                              0.0f, 0.0L);
    }
    // NaN counts as NaN: which operand's payload an operation on two NaNs
    // passes on is up to the compiler's operand order, not the arithmetic.
    const bool float_result = vexal_tools::returns_float(f.kind);
    const std::uint64_t bits =
        float_result && std::isnan(vexal_tools::from_bits(static_cast<std::uint32_t>(o.bits)))
            ? 0x7fc00000u
            : o.bits;
    return mix64(mix64(h ^ bits) ^ static_cast<std::uint64_t>(o.error));
}

// Blocks of 2^16 inputs are digested on all cores, then folded in order.
inline std::uint64_t digest(const export_entry& f, const digest_set& set, unsigned threads,
                            const char* progress_label = nullptr)
{
    void* fn = vexal_tools::linked_address(f.name);
    constexpr std::uint64_t block = 1 << 16;
    const std::uint64_t n = set.count(f.kind);
    const std::uint64_t blocks = (n + block - 1) / block;
    std::vector<std::uint64_t> hashes(blocks);
    vexal_tools::for_each_block(blocks, threads, progress_label, [&](std::uint64_t b) {
        std::uint64_t h = b;
        const std::uint64_t end = std::min(n, (b + 1) * block);
        for (std::uint64_t i = b * block; i < end; ++i) h = digest_step(f, fn, set, i, h);
        hashes[b] = h;
    });
    std::uint64_t h = n;
    for (const std::uint64_t v : hashes) h = mix64(h ^ v);
    return h;
}

} // namespace vexal_accuracy

#endif
