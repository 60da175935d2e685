// The build without MPFR (mingw-w64, whose MPFR Debian does not build):
// the digests alone, so that a platform's exhaustive digests can be
// compared with docs/accuracy.md's.
#include <cstdio>

#include "options.hpp"

namespace vexal_accuracy {

namespace {

int refuse(const char* what)
{
    std::fprintf(stderr,
                 "vexal-accuracy: %s needs MPFR, which this build lacks; only --digest runs\n",
                 what);
    return 2;
}

} // namespace

int run_measurement(const options&) { return refuse("the measurement"); }
int run_differences(const options&) { return refuse("--differences"); }

} // namespace vexal_accuracy
