// vexal-accuracy's measurement of the special functions against the
// correctly rounded binary32 result (MPFR), beside the system C library's
// float functions on the same inputs, and its table of differences from
// those functions.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "differences.hpp"
#include "digest.hpp"
#include "functions.hpp"
#include "measure.hpp"
#include "options.hpp"

namespace vexal_accuracy {

namespace {

// Scores two libraries on the same inputs against one reference and reports the results.
// measure_all picks the inputs, has them scored in blocks into pair_stats, and ends with one
// merged total per function. Each total becomes two adjacent rows, vexal then system, and
// check_against counts on that pairing when it halves the number of rows. The rows then go to the
// Markdown table, the optional CSV file and the optional gate, in that order. run_differences
// takes a separate path and uses none of these rows.
struct result_row
{
    std::string function;
    std::string library;
    stats s;
    // The same number in both rows of a function, because one reference serves both libraries.
    std::uint64_t mpfr_calls;
    double seconds;
    // Tells hex_input whether the worst input packs two floats or holds one.
    bool pair_input;
};

// About `points` floats from a to b, evenly spaced in value order.
void add_range(std::vector<std::uint32_t>& out, float a, float b, std::int64_t points)
{
    using vexal_tools::from_ordered_index, vexal_tools::ordered_index;
    const std::int64_t lo = ordered_index(a), hi = ordered_index(b);
    // Integer division rounds the step down, so a range can give a few more floats than asked:
    // 0x1p-149f to 0x1p-126f spans 8388607 steps, 8388607 / 20000 = 419, and 20021 floats come
    // out. The minimum of 1 keeps the loop moving when the range is narrower than `points`.
    const std::int64_t step = std::max<std::int64_t>(1, (hi - lo) / points);
    for (std::int64_t i = lo; i <= hi; i += step) out.push_back(bits(from_ordered_index(i)));
}

// A fixed stride through all bit patterns, the function's own branch
// regions, and the special regions every function shares.
std::vector<std::uint32_t> sample_inputs(const unary_function& f)
{
    std::vector<std::uint32_t> in;
    // The counter has 64 bits because a 32-bit one would wrap below the limit and the loop would
    // never end. The stride gives 4307891 patterns.
    for (std::uint64_t b = 0; b < 0x100000000ull; b += 997)
        in.push_back(static_cast<std::uint32_t>(b));
    for (const auto& [a, b] : f.regions) add_range(in, a, b, 40000);
    for (const float sign : {1.0f, -1.0f})
    {
        add_range(in, sign * 0.0f, sign * 0x1p-140f, 4096);        // near zero
        add_range(in, sign * 0x1p-149f, sign * 0x1p-126f, 20000);  // subnormals
        add_range(in, sign * 0x1p-127f, sign * 0x1p-125f, 4096);   // the normal boundary
        add_range(in, sign * 0.99f, sign * 1.01f, 4096);           // around one
        add_range(in, sign * 3.0e38f, sign * 3.4028235e38f, 4096); // near overflow
        in.push_back(bits(sign * std::numeric_limits<float>::infinity()));
    }
    // Two quiet NaNs, one of each sign, the second with a payload bit set.
    in.push_back(0x7fc00000u);
    in.push_back(0xffc00001u);
    // unique drops only adjacent repeats, so the sort must come first. Without both steps, a
    // pattern found in two overlapping regions would count twice in the totals and the share.
    std::sort(in.begin(), in.end());
    in.erase(std::unique(in.begin(), in.end()), in.end());
    return in;
}

std::vector<float> special_floats()
{
    std::vector<float> v;
    for (const float x :
         {0.0f, 0x1p-149f, 0x1p-126f, 1e-30f, 0x1p-64f, 0.5f, 1.0f, 1.5f, 3.0f, 0x1p63f, 1e30f,
          0x1p126f, 0x1p127f, 3.4028235e38f, std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()})
    {
        v.push_back(x);
        // Negation also yields -0 and negative infinity, so the 16 values become 32.
        v.push_back(-x);
    }
    return v;
}

// Constant, and passed to pair_from with the pair's index alone, so neither the thread count nor
// the block layout enters into the choice of pairs.
constexpr std::uint64_t pair_seed = 0x5eed0fa11;

struct pair_stats
{
    stats ours, system;
    std::uint64_t mpfr_calls = 0;
    // The result does not depend on the order of merging: counts add up, and note_error settles
    // equal errors in favour of the smaller input. Keep it so for new fields, since blocks run on
    // several threads.
    void merge(const pair_stats& o)
    {
        ours.merge(o.ours);
        system.merge(o.system);
        mpfr_calls += o.mpfr_calls;
    }
};

void measure_unary_input(const unary_function& f, std::uint32_t b, pair_stats& acc)
{
    const float x = std::bit_cast<float>(b);
    const reference_value ref = unary_reference(f, x);
    acc.mpfr_calls += ref.asked_mpfr;
    acc.ours.record(f.ours(x), ref, b);
    acc.system.record(f.system(x), ref, b);
}

void measure_pair(float x, float y, pair_stats& acc)
{
    const reference_value ref = hypot_reference(x, y);
    acc.mpfr_calls += ref.asked_mpfr;
    // x goes in the high half and y in the low: 1.0f and 0.5f give 0x3f8000003f000000. The
    // widening must precede the shift, as shifting a 32-bit value by 32 is undefined. hex_input
    // takes the halves apart again.
    const std::uint64_t input = (std::uint64_t(bits(x)) << 32) | bits(y);
    acc.ours.record(vexal_hypotf(x, y), ref, input);
    acc.system.record(::hypotf(x, y), ref, input);
}

// Runs body(first, last, acc) over [0, n) in blocks on all cores.
template <class Body>
pair_stats run_blocks(std::uint64_t n, const options& opt, const char* label, Body body)
{
    return vexal_tools::reduce_blocks<pair_stats>(
        n, opt.threads, label, body,
        [](pair_stats& total, const pair_stats& part) { total.merge(part); });
}

void measure_all(const options& opt, std::vector<result_row>& rows)
{
    // Used only as a flag: the text is never printed, and a non-null pointer means that the
    // function's name is passed as the label.
    const char* progress = opt.exhaustive ? "" : nullptr;
    for (const auto& f : unary_functions())
    {
        // A name that matches nothing here or at hypotf below leaves rows empty, which
        // run_measurement reports as an error.
        if (!opt.only.empty() && opt.only != f.name) continue;
        const auto t0 = std::chrono::steady_clock::now();
        pair_stats total;
        if (opt.exhaustive)
        {
            total = run_blocks(0x100000000ull, opt, progress ? f.name : nullptr,
                               [&](std::uint64_t first, std::uint64_t last, pair_stats& acc) {
                                   // The index is itself the bit pattern, so NaNs and infinities
                                   // are measured too.
                                   for (std::uint64_t b = first; b < last; ++b)
                                       measure_unary_input(f, static_cast<std::uint32_t>(b), acc);
                               });
        }
        else
        {
            const auto inputs = sample_inputs(f);
            total = run_blocks(inputs.size(), opt, nullptr,
                               [&](std::uint64_t first, std::uint64_t last, pair_stats& acc) {
                                   for (std::uint64_t i = first; i < last; ++i)
                                       measure_unary_input(f, inputs[i], acc);
                               });
        }
        // Covers the reference, both libraries and, when sampling, building the inputs. Both rows
        // get this one figure, so it cannot compare the speed of the libraries.
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rows.push_back({f.name, "vexal", total.ours, total.mpfr_calls, secs, false});
        rows.push_back({f.name, "system", total.system, total.mpfr_calls, secs, false});
    }
    if (opt.only.empty() || opt.only == "hypotf")
    {
        const auto t0 = std::chrono::steady_clock::now();
        // Pairs of floats have 2^64 bit patterns, too many to walk, so even the exhaustive run
        // only draws 2^30 pairs.
        const std::uint64_t random_pairs = opt.exhaustive ? (1ull << 30) : (1ull << 21);
        pair_stats total =
            run_blocks(random_pairs, opt, progress ? "hypotf" : nullptr,
                       [&](std::uint64_t first, std::uint64_t last, pair_stats& acc) {
                           for (std::uint64_t i = first; i < last; ++i)
                           {
                               const auto [x, y] = pair_from(pair_seed, i);
                               measure_pair(x, y, acc);
                           }
                       });
        // These 32 * 32 = 1024 pairs are added on the calling thread, straight into the merged
        // total, so a sampled run reports 2^21 + 1024 = 2098176 inputs.
        const auto specials = special_floats();
        for (const float x : specials)
            for (const float y : specials) measure_pair(x, y, total);
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rows.push_back({"hypotf", "vexal", total.ours, total.mpfr_calls, secs, true});
        rows.push_back({"hypotf", "system", total.system, total.mpfr_calls, secs, true});
    }
}

std::string hex_input(const result_row& r)
{
    char buf[64];
    // No worst input exists when record never reached note_error, for example when each result was
    // a NaN or differed only in the sign of zero.
    if (!r.s.has_worst) return "-";
    if (r.pair_input)
        std::snprintf(buf, sizeof buf, "0x%08x, 0x%08x", unsigned(r.s.worst_input >> 32),
                      unsigned(r.s.worst_input & 0xffffffffu));
    else
        std::snprintf(buf, sizeof buf, "0x%08x", unsigned(r.s.worst_input));
    return buf;
}

std::string max_error_text(const stats& s)
{
    char buf[32];
    // An infinite error means that just one of result and reference was finite, or that they were
    // opposite infinities. check_against looks for this exact word.
    if (std::isinf(s.max_error)) return "inf";
    std::snprintf(buf, sizeof buf, "%.9f", s.max_error);
    return buf;
}

std::string share_text(const stats& s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f%%",
                  s.inputs ? 100.0 * double(s.wrong) / double(s.inputs) : 0.0);
    return buf;
}

void print_markdown(const std::vector<result_row>& rows, bool with_time)
{
    // check_against reads the name, library, maximum and share from cells 0, 1, 3 and 6 of such a
    // table, so moving the first seven columns breaks the gate.
    std::printf(
        "| function | library | inputs | max error (ulps) | at input | not correctly rounded "
        "| share | 1 ulp | 2 ulps | 3-4 ulps | 5+ ulps | signed zero | NaN vs number "
        "| MPFR calls |%s\n",
        with_time ? " time (s) |" : "");
    std::printf("|---|---|--:|--:|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|%s\n",
                with_time ? "--:|" : "");
    for (const auto& r : rows)
    {
        std::printf("| %s | %s | %llu | %s | %s | %llu | %s | %llu | %llu | %llu | %llu | %llu | "
                    "%llu | %llu |",
                    r.function.c_str(), r.library.c_str(), (unsigned long long)r.s.inputs,
                    max_error_text(r.s).c_str(), hex_input(r).c_str(),
                    (unsigned long long)r.s.wrong, share_text(r.s).c_str(),
                    (unsigned long long)r.s.histogram[0], (unsigned long long)r.s.histogram[1],
                    (unsigned long long)r.s.histogram[2], (unsigned long long)r.s.histogram[3],
                    (unsigned long long)r.s.signed_zero, (unsigned long long)r.s.nan_vs_number,
                    (unsigned long long)r.mpfr_calls);
        if (with_time) std::printf(" %.0f |", r.seconds);
        std::printf("\n");
    }
}

bool write_csv(const std::vector<result_row>& rows, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    std::fprintf(out, "function,library,inputs,max_error_ulps,at_input,not_correctly_rounded,"
                      "share_percent,ulp1,ulp2,ulp3_4,ulp5_plus,signed_zero,nan_vs_number,"
                      "mpfr_calls,seconds\n");
    for (const auto& r : rows)
        // The input of a pair holds a comma: quoted.
        std::fprintf(
            out, "%s,%s,%llu,%s,\"%s\",%llu,%.6f,%llu,%llu,%llu,%llu,%llu,%llu,%llu,%.1f\n",
            r.function.c_str(), r.library.c_str(), (unsigned long long)r.s.inputs,
            max_error_text(r.s).c_str(), hex_input(r).c_str(), (unsigned long long)r.s.wrong,
            r.s.inputs ? 100.0 * double(r.s.wrong) / double(r.s.inputs) : 0.0,
            (unsigned long long)r.s.histogram[0], (unsigned long long)r.s.histogram[1],
            (unsigned long long)r.s.histogram[2], (unsigned long long)r.s.histogram[3],
            (unsigned long long)r.s.signed_zero, (unsigned long long)r.s.nan_vs_number,
            (unsigned long long)r.mpfr_calls, r.seconds);
    // fclose writes out what is still buffered, so a disk that fills up at this point is reported
    // as a failure.
    return std::fclose(out) == 0;
}

// The gate: each of our functions' sampled max error and not-correctly-
// rounded share must not exceed the sampled table of the accuracy document
// (rows "| name | vexal | inputs | max | ... | share |" after the marker).
int check_against(const std::vector<result_row>& rows, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "vexal-accuracy: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string line;
    bool in_gate = false;
    int checked = 0, failed = 0;
    while (std::getline(in, line))
    {
        // The flag is never cleared, so table rows anywhere after the marker are read. The
        // separator row is skipped because it starts with "|-" and not "| ".
        if (line.find("<!-- sampled gate -->") != std::string::npos) in_gate = true;
        if (!in_gate || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the function name cell 0; otherwise an empty cell would
        // shift the others by one.
        std::stringstream ss(line.substr(1));
        for (std::string c; std::getline(ss, c, '|');)
        {
            // A blank cell is safe here: the first erase empties it, and in the second npos + 1
            // wraps to 0.
            c.erase(0, c.find_first_not_of(' '));
            c.erase(c.find_last_not_of(' ') + 1);
            cells.push_back(c);
        }
        if (cells.size() < 7 || cells[1] != "vexal") continue;
        for (const auto& r : rows)
        {
            if (r.library != "vexal" || r.function != cells[0]) continue;
            const double max_doc =
                cells[3] == "inf" ? INFINITY : std::strtod(cells[3].c_str(), nullptr);
            // strtod stops at the percent sign, so "0.123456%" reads as 0.123456.
            const double share_doc = std::strtod(cells[6].c_str(), nullptr);
            const double share = r.s.inputs ? 100.0 * double(r.s.wrong) / double(r.s.inputs) : 0.0;
            ++checked;
            // The margins absorb the rounding of the printed figures. A share of 0.1234564 is
            // documented as 0.123456%, and the excess of 4e-7 stays under 5e-7, half a unit of the
            // sixth decimal. A documented "inf" lets any maximum pass.
            if (r.s.max_error > max_doc + 1e-6 || share > share_doc + 5e-7)
            {
                ++failed;
                std::fprintf(stderr,
                             "%s: max error %s (documented %s), share %.6f%% (documented %s)\n",
                             r.function.c_str(), max_error_text(r.s).c_str(), cells[3].c_str(),
                             share, cells[6].c_str());
            }
        }
    }
    // Half the rows are vexal's. A function that the document omits makes the count too low, and
    // one listed twice can make it too high; either fails the gate even if the figures are good.
    // Documented functions that were not measured are ignored.
    const std::size_t expected = rows.size() / 2;
    if (checked != static_cast<int>(expected))
    {
        std::fprintf(stderr, "vexal-accuracy: %d of %zu functions documented in %s\n", checked,
                     expected, path.c_str());
        return 1;
    }
    std::fprintf(stderr, "%d functions within their documented accuracy, %d beyond\n",
                 checked - failed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace

int run_measurement(const options& opt)
{
    std::vector<result_row> rows;
    measure_all(opt, rows);
    if (rows.empty())
    {
        std::fprintf(stderr, "vexal-accuracy: no function named %s\n", opt.only.c_str());
        return 2;
    }
    print_markdown(rows, opt.exhaustive);
    // The table is already printed by now, but a failed CSV write returns before the gate is run.
    if (!opt.csv.empty() && !write_csv(rows, opt.csv))
    {
        std::fprintf(stderr, "vexal-accuracy: cannot write %s\n", opt.csv.c_str());
        return 2;
    }
    if (!opt.check.empty()) return check_against(rows, opt.check);
    return 0;
}

int run_differences(const options& opt)
{
    difference_options d;
    d.stride = opt.digest_stride;
    d.threads = opt.threads;
    d.only = opt.only;
    const difference_table t = find_differences(d);
    // With a check file the table is compared and not printed, and the comparison supplies the
    // exit status.
    if (!opt.check.empty()) return check_differences(t, opt.check);
    print_differences(t);
    return 0;
}

} // namespace vexal_accuracy
