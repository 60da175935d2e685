// Many threads calling every export at once over the same inputs: each
// thread's results and its own errno must equal a single-threaded run.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "exports.hpp"
#include "inputs.hpp"
#include "linked_exports.hpp"

using vexal_tools::outcome;

namespace {

// Takes one sweep on the main thread as the reference, then lets 24 threads repeat the same sweep
// together and compares their outcomes with it by position. Inputs and export order are the same
// in each run, so equal positions stand for equal calls.
constexpr unsigned thread_count = 24;

std::vector<outcome> run_all(const std::vector<float>& xs)
{
    std::vector<outcome> out;
    for (const auto& e : vexal_tools::exports())
    {
        void* fn = vexal_tools::linked_address(e.name);
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const float y = xs[(i * 7 + 3) % xs.size()];
            // The factor moves the long double off the float grid: y = 1 gives 1 + 2^-40, while
            // the next float is 1 + 2^-23.
            out.push_back(vexal_tools::call(e.kind, fn, xs[i], y,
                                            static_cast<long double>(y) * (1 + 0x1p-40L)));
        }
    }
    return out;
}

TEST(Threads, EveryExportAgreesWithASingleThreadedRun)
{
    const std::vector<float> xs = vexal_test::telling_floats(1 << 18);
    const std::vector<outcome> reference = run_all(xs);
    std::vector<std::vector<outcome>> got(thread_count);
    std::barrier start(thread_count);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < thread_count; ++t)
    {
        pool.emplace_back([&, t] {
            // Holds each thread until all have started, so that the sweeps overlap.
            start.arrive_and_wait();
            // Each thread writes only its own element of got, which already has its full size, so
            // no lock is needed.
            got[t] = run_all(xs);
        });
    }
    for (auto& th : pool) th.join();
    for (unsigned t = 0; t < thread_count; ++t)
    {
        ASSERT_EQ(got[t].size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i)
        {
            // run_all stores xs.size() outcomes per export: with 16470 inputs, i = 20000 is export
            // 1, input 3530.
            const auto& e = vexal_tools::exports()[i / xs.size()];
            ASSERT_EQ(got[t][i].bits, reference[i].bits) << e.name << " in thread " << t;
            ASSERT_EQ(got[t][i].error, reference[i].error) << e.name << " in thread " << t;
        }
    }
}

} // namespace
