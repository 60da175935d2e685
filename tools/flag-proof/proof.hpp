// What the flag proof's two checks share: the command line's options, the
// rounding modes, the special values and the two-argument exports' pairs,
// and the judgement of the flags one call raised against what the rule asks
// of it.  The scalar exports' check is main.cpp's, the vector and array
// forms' forms.cpp's.
#ifndef VEXAL_TOOLS_FLAG_PROOF_PROOF_HPP
#define VEXAL_TOOLS_FLAG_PROOF_PROOF_HPP

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bit_patterns.hpp"
#include "rule.hpp"

namespace vexal_flag_proof {

using vexal_tools::from_bits;

struct options
{
    std::uint64_t stride = 1;
    std::uint64_t random = 1 << 24;
    std::uint64_t mixed = 1 << 22; // vectors of the widest form, per mode (--forms)
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    unsigned examples = 4;
    bool forms = false;
    std::vector<std::string> only;
    std::vector<int> modes; // all four when empty

    bool runs(int mode) const
    {
        return modes.empty() || std::find(modes.begin(), modes.end(), mode) != modes.end();
    }
    bool checks(const std::string& name) const
    {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    }
};

constexpr int all_modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

inline const char* mode_name(int mode)
{
    switch (mode)
    {
    case FE_UPWARD: return "upward";
    case FE_DOWNWARD: return "downward";
    case FE_TOWARDZERO: return "toward zero";
    default: return "to nearest";
    }
}

inline std::string flag_names(int f)
{
    std::string s;
    const auto add = [&](int bit, const char* name) {
        if (f & bit) s += s.empty() ? name : std::string("|") + name;
    };
    add(FE_INVALID, "INVALID");
    add(FE_DIVBYZERO, "DIVBYZERO");
    add(FE_OVERFLOW, "OVERFLOW");
    add(FE_UNDERFLOW, "UNDERFLOW");
    return s.empty() ? "none" : s;
}

// The flags an expectation names, FE_UNDERFLOW among them when asked.
inline int wanted_flags(const vexal_flags::expectation& e)
{
    return e.strict_flags | (e.underflow ? FE_UNDERFLOW : 0);
}

// Calls checked and how they broke the rule.
struct counts
{
    std::uint64_t calls = 0, missing = 0, forbidden = 0, extra_underflow = 0;

    void add(const counts& c)
    {
        calls += c.calls;
        missing += c.missing;
        forbidden += c.forbidden;
        extra_underflow += c.extra_underflow;
    }
    // Counts one call that raised `raised` where the rule asks `want`;
    // whether it broke the rule.
    bool judge(int raised, const vexal_flags::expectation& want)
    {
        ++calls;
        const int strict = raised & vexal_flags::strict;
        const bool missed =
            (want.strict_flags & ~strict) != 0 || (want.underflow && (raised & FE_UNDERFLOW) == 0);
        const bool extra = (strict & ~want.strict_flags) != 0;
        if (missed) ++missing;
        if (extra) ++forbidden;
        if (!want.underflow && (raised & FE_UNDERFLOW) != 0) ++extra_underflow;
        return missed || extra;
    }
    bool clean() const { return missing == 0 && forbidden == 0; }
};

// Special values and the ends of each range, both signs, NaNs of both kinds.
inline std::vector<float> special_values()
{
    std::vector<float> v;
    for (const std::uint32_t b :
         {0x00000000u, 0x00000001u, 0x00000002u, 0x007fffffu, 0x00800000u, 0x00800001u, 0x0c000000u,
          0x1f800000u, 0x33800000u, 0x3f000000u, 0x3f7fffffu, 0x3f800000u, 0x3f800001u, 0x3fc00000u,
          0x40000000u, 0x40490fdbu, 0x4b000000u, 0x5f000000u, 0x5f800000u, 0x7e800000u, 0x7f000000u,
          0x7f3504f3u, 0x7f7ffffeu, 0x7f7fffffu, 0x7f800000u, 0x7f800001u, 0x7fa00000u, 0x7fbfffffu,
          0x7fc00000u, 0x7fc00001u, 0x7fffffffu})
    {
        v.push_back(from_bits(b));
        v.push_back(from_bits(b | 0x80000000u));
    }
    return v;
}

struct pair
{
    float x, y;
};

// The special values crossed, every x with every y.
inline std::vector<pair> special_pairs()
{
    std::vector<pair> p;
    const auto s = special_values();
    for (const float x : s)
        for (const float y : s) p.push_back({x, y});
    return p;
}

// The two-argument exports' pairs: specials crossed; hypotf's pairs with
// both magnitudes in [2^127, FLT_MAX] (where its overflow classes lie);
// every subnormal and normal-boundary x of the next-value functions toward
// both infinities and zeros; random patterns.  Every stride-th of the
// structured ones.
inline std::vector<pair> pairs_for(const std::string& name, const options& o)
{
    std::vector<pair> p = special_pairs();
    std::mt19937_64 random(0x5eed + name.size());
    if (name == "hypotf")
        for (std::uint64_t i = 0; i < o.random; ++i)
        {
            const auto x = static_cast<std::uint32_t>(0x7f000000u + random() % 0x800000u);
            const auto y = static_cast<std::uint32_t>(0x7f000000u + random() % 0x800000u);
            p.push_back({from_bits(x), from_bits(y | (random() & 1) << 31)});
        }
    if (name == "nextafterf" || name == "nexttowardf")
        for (std::uint64_t b = 0; b <= 0x00800001u; b += o.stride)
            for (const std::uint32_t sign : {0u, 0x80000000u})
                for (const float y : {INFINITY, -INFINITY, 0.0f, -0.0f})
                    p.push_back({from_bits(static_cast<std::uint32_t>(b) | sign), y});
    for (std::uint64_t i = 0; i < o.random; ++i)
        p.push_back({from_bits(static_cast<std::uint32_t>(random())),
                     from_bits(static_cast<std::uint32_t>(random()))});
    return p;
}

// The vector and array forms' check (forms.cpp): prints its table, returns
// whether every form kept the rule.
bool check_forms(const options& o);

} // namespace vexal_flag_proof

#endif
