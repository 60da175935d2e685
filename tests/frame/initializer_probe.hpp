// A load-time initializer used from two translation units of the frame test,
// to show that it runs once, before main, whichever unit references it.
#ifndef VEXAL_TESTS_INITIALIZER_PROBE_HPP
#define VEXAL_TESTS_INITIALIZER_PROBE_HPP

#include <vexal/math/tools/load_time_initializer.hpp>

namespace vexal_test {

inline int probe_runs = 0;

template <class T>
struct probe_initializer : vexal::math::tools::load_time_initializer<probe_initializer<T>>
{
    static void do_init() { ++probe_runs; }
};

int probe_from_first_unit();
int probe_from_second_unit();

} // namespace vexal_test

#endif
