// vexal-accuracy's command line, and its three ways to run: the digests
// (main.cpp), which need only the library, and the measurement and the
// table of differences (measurement.cpp), which need MPFR and the system C
// library.  A build without MPFR links digests_only.cpp in their place.
#ifndef VEXAL_ACCURACY_OPTIONS_HPP
#define VEXAL_ACCURACY_OPTIONS_HPP

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>

namespace vexal_accuracy {

struct options
{
    bool exhaustive = false;
    bool digests = false;
    bool differences = false;
    std::string only;
    std::string csv;
    std::string check;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t digest_stride = 1;
};

// Each returns the program's exit status.
int run_measurement(const options& opt);
int run_differences(const options& opt);

} // namespace vexal_accuracy

#endif
