// vexal-accuracy: measures the special functions against the correctly
// rounded binary32 result, beside the system C library's float functions on
// the same inputs, and prints reproducibility digests of every export.  The
// digests are here, the measurement in measurement.cpp (see options.hpp).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "digest.hpp"
#include "options.hpp"

using namespace vexal_accuracy;

namespace {

// Prints one table row per export, or a single row when opt.only names one. Each digest comes from
// digest(), which calls the linked function on the inputs that set describes.
int print_digests(const options& opt)
{
    digest_set set;
    set.stride = opt.digest_stride;
    // Only binary functions get the smaller set here, 2^20 pairs instead of 2^26; a unary
    // function's inputs depend on the stride alone.
    if (!opt.exhaustive) set.pairs = 1 << 20;
    std::printf("| function | inputs | digest |\n|---|--:|---|\n");
    for (const auto& f : vexal_tools::exports())
    {
        if (!opt.only.empty() && opt.only != f.name) continue;
        const std::uint64_t d = digest(f, set, opt.threads, opt.exhaustive ? f.name : nullptr);
        // The count belongs with the digest, which starts its final fold from it: stride 3 gives
        // (2^32 + 2) / 3 = 1431655766 unary inputs, and digests compare only over the same set.
        std::printf("| %s | %llu | %016llx |\n", f.name, (unsigned long long)set.count(f.kind),
                    (unsigned long long)d);
    }
    return 0;
}

void usage(std::FILE* out)
{
    std::fprintf(out,
                 "usage: vexal-accuracy [--exhaustive] [--function NAME] [--csv FILE] "
                 "[--check FILE] [--threads N]\n"
                 "       vexal-accuracy --digest [--exhaustive] [--stride N] [--function NAME] "
                 "[--threads N]\n"
                 "       vexal-accuracy --differences [--stride N] [--function NAME] [--check README.md]\n");
}

} // namespace

int main(int argc, char** argv)
{
    options opt;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // Captures i by reference and advances it, so the loop skips the argument taken as the
        // value, even one that begins with a dash.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "vexal-accuracy: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // A repeated option keeps its last value. Text that is not a number parses as 0, which
        // --stride raises to 1 because digest_set::count divides by it.
        if (a == "--exhaustive")
            opt.exhaustive = true;
        else if (a == "--digest")
            opt.digests = true;
        else if (a == "--differences")
            opt.differences = true;
        else if (a == "--function")
            opt.only = value();
        else if (a == "--csv")
            opt.csv = value();
        else if (a == "--check")
            opt.check = value();
        else if (a == "--threads")
            opt.threads = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--stride")
            opt.digest_stride = std::max(1ull, std::strtoull(value().c_str(), nullptr, 10));
        else if (a == "-h" || a == "--help")
        {
            usage(stdout);
            return 0;
        }
        else
        {
            std::fprintf(stderr, "vexal-accuracy: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    // --digest wins over --differences when both are given. Where digests_only.cpp is linked, the
    // other two calls print a refusal and return 2 as the exit status.
    if (opt.digests) return print_digests(opt);
    if (opt.differences) return run_differences(opt);
    return run_measurement(opt);
}
