// What the proofs share: the flush modes they run under and the inputs
// they cross, the special values, a value of every exponent and a seeded
// random stream (vexal-manipulation-proof, vexal-vector-proof).
#ifndef VEXAL_TOOLS_COMMON_PROOF_INPUTS_HPP
#define VEXAL_TOOLS_COMMON_PROOF_INPUTS_HPP

#include <cstdint>
#include <vector>

#include <vexal/math/special_functions/detail/flush_to_zero.hpp>

#include "bit_patterns.hpp"

namespace vexal_tools {

namespace ftz = vexal::math::detail::flush_to_zero;

// No flushing, then each flush mode the processor offers (x86-64: ftz, daz,
// ftz+daz; AArch64: fz).
using mode = ftz::named_mode<ftz::control_word>;
inline const std::vector<mode> all_modes = [] {
    std::vector<mode> m{{"default", 0}};
    m.insert(m.end(), ftz::modes.begin(), ftz::modes.end());
    return m;
}();

// Sets this thread's flush modes for one block of work.
struct mode_scope
{
    ftz::control_word saved;
    explicit mode_scope(ftz::control_word bits) : saved(ftz::read_control())
    {
        ftz::write_control((saved & ~ftz::flush_bits) | bits);
    }
    ~mode_scope() { ftz::write_control(saved); }
};

inline std::vector<float> special_values()
{
    const std::uint32_t magnitudes[] = {
        0x00000000, 0x00000001, 0x00000002, 0x00400000, 0x007fffff, 0x00800000, 0x00800001,
        0x00ffffff, 0x0cffffff, 0x0d000000, 0x0d000001, 0x33ffffff, 0x34000000, 0x3effffff,
        0x3f000000, 0x3f000001, 0x3f7fffff, 0x3f800000, 0x3f800001, 0x3fc00000, 0x4affffff,
        0x4b000000, 0x4b000001, 0x5effffff, 0x5f000000, 0x5f000001, 0x7f000000, 0x7f7ffffe,
        0x7f7fffff, 0x7f800000, 0x7f800001, 0x7fa00000, 0x7fc00000, 0x7fc00001, 0x7fffffff};
    std::vector<float> v;
    for (const std::uint32_t m : magnitudes)
    {
        v.push_back(from_bits(m));
        v.push_back(from_bits(m | 0x80000000u));
    }
    return v;
}

// A value of every biased exponent and sign, with a few significands each.
inline std::vector<float> every_exponent()
{
    const std::uint32_t significands[] = {0x000000, 0x000001, 0x2aaaaa, 0x400000, 0x7fffff};
    std::vector<float> v;
    for (std::uint32_t e = 0; e < 256; ++e)
        for (const std::uint32_t s : significands)
            for (const std::uint32_t sign : {0u, 0x80000000u})
                v.push_back(from_bits(sign | e << 23 | s));
    return v;
}

inline std::uint64_t splitmix(std::uint64_t& s)
{
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace vexal_tools

#endif
