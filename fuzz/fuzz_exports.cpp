// libFuzzer harness: the input picks an export and its arguments (float bit
// patterns, and a long double for nexttoward), and every call must keep the
// library's invariants; a special function must also agree with its
// reference evaluation, result bits and errno.  The same input, read as an
// array of float patterns, also feeds an array form, which must give the
// scalar export's bits and errno, out of place and in place.  A violation
// aborts with the function's name.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "array_forms.hpp"
#include "bit_patterns.hpp"
#include "exports.hpp"
#include "linked_exports.hpp"
#include "reference_functions.hpp"

namespace {

constexpr int preset = EILSEQ;

[[noreturn]] void violated(const char* name, const char* what, float x, float y)
{
    std::fprintf(stderr, "%s(%a, %a): %s\n", name, static_cast<double>(x), static_cast<double>(y),
                 what);
    std::abort();
}

using vexal_tools::bits;
using vexal_tools::from_bits;

bool same(std::uint64_t a, std::uint64_t b, bool is_float)
{
    if (is_float && std::isnan(from_bits(static_cast<std::uint32_t>(a))) &&
        std::isnan(from_bits(static_cast<std::uint32_t>(b))))
        return true;
    return a == b;
}

void check(const vexal_tools::export_entry& e, float x, float y, long double yl)
{
    using vexal_tools::signature;
    void* fn = vexal_tools::linked_address(e.name);
    const auto first = vexal_tools::call(e.kind, fn, x, y, yl, preset);
    if (first.error != preset && first.error != EDOM && first.error != ERANGE)
        violated(e.name, "errno is neither kept, EDOM nor ERANGE", x, y);
    const auto again = vexal_tools::call(e.kind, fn, x, y, yl, preset);
    if (!(first == again)) violated(e.name, "a repeated call differs", x, y);
    const float r = from_bits(static_cast<std::uint32_t>(first.bits));
    const std::string_view name = e.name;

    if (const auto reference = vexal_tools::find_reference(name))
    {
        errno = preset;
        const float want = reference(x);
        if (!same(first.bits, bits(want), true))
            violated(e.name, "the result differs from the reference evaluation", x, y);
        if (first.error != errno)
            violated(e.name, "errno differs from the reference evaluation", x, y);
    }

    if ((name == "erff" || name == "asinhf" || name == "atanhf" || name == "cbrtf") && x != 0)
    {
        const auto mirrored = vexal_tools::call(e.kind, fn, -x, y, yl);
        if (!same(mirrored.bits, bits(-r), true)) violated(e.name, "f(-x) != -f(x)", x, y);
    }
    if (name == "fmaxf" || name == "fminf")
    {
        if (first.bits != bits(x) && first.bits != bits(y))
            violated(e.name, "the result is neither argument", x, y);
    }
    if ((name == "roundf" || name == "truncf") && !std::isnan(r) && std::floor(r) != r)
        violated(e.name, "the result is not integral", x, y);
    if (name == "nextafterf" || name == "nexttowardf")
    {
        const bool nan_direction = name == "nextafterf" ? std::isnan(y) : std::isnan(yl);
        if (std::isnan(x) || nan_direction)
        {
            if (!std::isnan(r)) violated(e.name, "a NaN argument gave a number", x, y);
        }
        else if (vexal_tools::float_steps(r, x) > 1)
        {
            violated(e.name, "the result is not x or its neighbour", x, y);
        }
    }
    if (name == "tr1::fpclassify" && static_cast<int>(first.bits) != std::fpclassify(x))
        violated(e.name, "disagrees with <cmath>", x, y);
    if (name == "tr1::isnan" && (first.bits != 0) != std::isnan(x))
        violated(e.name, "disagrees with <cmath>", x, y);
    if (name == "tr1::isinf" && (first.bits != 0) != std::isinf(x))
        violated(e.name, "disagrees with <cmath>", x, y);
    if (name == "tr1::isfinite" && (first.bits != 0) != std::isfinite(x))
        violated(e.name, "disagrees with <cmath>", x, y);
    if (name == "tr1::isnormal" && (first.bits != 0) != std::isnormal(x))
        violated(e.name, "disagrees with <cmath>", x, y);
    if (name == "tr1::signbit" && (first.bits != 0) != std::signbit(x))
        violated(e.name, "disagrees with <cmath>", x, y);
}

// The bytes from 1 on as (x, y) pairs of float patterns; the first byte
// picks the array form.
void check_array(const std::uint8_t* data, std::size_t size)
{
    const auto& f =
        vexal_tools::vector_functions[data[0] % std::size(vexal_tools::vector_functions)];
    const std::size_t n = (size - 1) / 8;
    std::vector<float> x(n), y(n), got(n), want(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        std::memcpy(&x[i], data + 1 + 8 * i, 4);
        std::memcpy(&y[i], data + 5 + 8 * i, 4);
    }
    errno = preset;
    vexal_tools::call_scalar(f, n, x.data(), y.data(), want.data());
    const int want_errno = errno;
    for (const bool in_place : {false, true})
    {
        if (in_place) got = x;
        errno = preset;
        vexal_tools::call_array(f, n, in_place ? got.data() : x.data(), y.data(), got.data());
        if (errno != want_errno) violated(f.name, "the array form's errno differs", x[0], y[0]);
        for (std::size_t i = 0; i < n; ++i)
            if (bits(got[i]) != bits(want[i]))
                violated(f.name, "an element of the array form differs", x[i], y[i]);
    }
}

} // namespace

// Layout: [function index][x: 4 bytes][y: 4 bytes][long double: 10 bytes];
// missing bytes read as zero.  Without the last ten bytes the long double
// direction is y widened.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t buf[19] = {};
    std::memcpy(buf, data, size < sizeof buf ? size : sizeof buf);
    const auto& all = vexal_tools::exports();
    const auto& e = all[buf[0] % all.size()];
    std::uint32_t xb, yb;
    std::memcpy(&xb, buf + 1, 4);
    std::memcpy(&yb, buf + 5, 4);
    const float x = from_bits(xb), y = from_bits(yb);
    long double yl = y;
    if (size >= sizeof buf)
    {
        yl = 0.0L;
        std::memcpy(&yl, buf + 9, 10);
    }
    check(e, x, y, yl);
    if (size > 0) check_array(data, size);
    return 0;
}
