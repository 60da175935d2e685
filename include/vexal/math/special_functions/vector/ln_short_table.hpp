// The logarithms the lane logarithms gather (vector/ln_short.hpp), under
// one index for both of their reductions: first log1pf's ln(1 + c) for
// c = k/128, k = -64 .. 64 (kernels/log1pf_tables.hpp), then ln_short's
// ln(c) for its 128 entries (the leading part in ln_accurate's table).  So
// a vector whose lanes take either reduction gathers once.  Copied from the
// generated tables while compiling: no generator of its own.  The other
// quantities of an entry, c and 1/c, the lanes compute: the checks below
// show them equal to the tables'.  Included before an instruction set's
// target region, as the scalar kernels' tables are.
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SHORT_TABLE_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_VECTOR_LN_SHORT_TABLE_HPP

#include <bit>
#include <cstdint>

#include <vexal/math/special_functions/kernels/ln_accurate.hpp>
#include <vexal/math/special_functions/kernels/log1pf_tables.hpp>

namespace vexal::math::vector::ln_short_lanes {

inline constexpr int centred_entries = 129;
inline constexpr int centred_offset = 64;
inline constexpr int ln_short_entries = 128;
inline constexpr int ln_short_first = centred_entries;

struct logarithm_table
{
    double log_c[centred_entries + ln_short_entries];
    constexpr logarithm_table() : log_c()
    {
        namespace k = vexal::math::detail::kernels;
        for (int i = 0; i < centred_entries; ++i) log_c[i] = k::log1pf_detail::log_one_plus_c[i];
        for (int j = 0; j < ln_short_entries; ++j)
            log_c[ln_short_first + j] = k::ln_accurate_detail::log_table[j].log_c_high;
    }
};
inline constexpr logarithm_table table;

// ln_short's c for the entry j from the significand's bits: the top seven
// fraction bits with half of the next, the centre of the entry's interval;
// the entries 0 and 127, next to 1, have c = 1.
inline constexpr int index_shift = vexal::math::detail::kernels::ln_accurate_detail::index_shift;
inline constexpr std::uint64_t below_index = (std::uint64_t(1) << index_shift) - 1;
inline constexpr std::uint64_t half_below_index = std::uint64_t(1) << (index_shift - 1);
inline constexpr std::uint32_t last_entry = ln_short_entries - 1;

constexpr bool computed_entries_agree()
{
    namespace k = vexal::math::detail::kernels;
    constexpr std::uint64_t one = 0x3ff0000000000000u, half = 0x3fe0000000000000u;
    for (std::uint32_t j = 0; j <= last_entry; ++j)
    {
        // The least significand of the entry's interval.
        const std::uint64_t m = (j < 64 ? one : half) | (std::uint64_t(j) << index_shift);
        const double c = j == 0 || j == last_entry
                             ? 1.0
                             : std::bit_cast<double>((m & ~below_index) | half_below_index);
        if (k::ln_accurate_detail::log_table[j].c != c ||
            k::ln_accurate_detail::log_table[j].inv_c != 1 / c)
            return false;
    }
    for (int i = 0; i < centred_entries; ++i)
        if (k::log1pf_detail::inv_one_plus_c[i] != 1 / (1 + (i - centred_offset) * 0x1p-7))
            return false;
    return true;
}
static_assert(computed_entries_agree(), "c and 1/c as the lanes compute them are the tables'");

} // namespace vexal::math::vector::ln_short_lanes

#endif
