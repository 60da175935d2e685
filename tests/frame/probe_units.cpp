/*
 * Gives the frame test a second translation unit that references the same initializer and returns
 * the shared run count.
 */
#include "initializer_probe.hpp"

namespace vexal_test {

int probe_from_second_unit()
{
    probe_initializer<float>::force_instantiate();
    return probe_runs;
}

} // namespace vexal_test
