// Runs fn(block) for every block index on all cores, with an optional
// progress line on standard error.
#ifndef VEXAL_ACCURACY_PARALLEL_HPP
#define VEXAL_ACCURACY_PARALLEL_HPP

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace vexal_accuracy {

// Threads take block indices from one shared counter, so a slow block holds up only its own
// thread. They share a single fn, which must therefore allow concurrent calls, and the function
// returns after joining them.
template <class Fn>
void for_each_block(std::uint64_t blocks, unsigned threads, const char* label, Fn fn)
{
    if (threads == 0) threads = 1;
    std::atomic<std::uint64_t> next{0}, done{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
    {
        pool.emplace_back([&] {
            // fetch_add hands each index out once; a thread stops at its first index past the end.
            for (std::uint64_t b; (b = next.fetch_add(1)) < blocks;)
            {
                fn(b);
                done.fetch_add(1);
            }
        });
    }
    // The calling thread only reports, waking twice a second.
    if (label != nullptr)
    {
        while (done.load() < blocks)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::fprintf(stderr, "\r%-10s %5.1f%%", label, 100.0 * done.load() / blocks);
        }
        std::fprintf(stderr, "\r%-10s done  \n", label);
    }
    for (auto& t : pool) t.join();
}

} // namespace vexal_accuracy

#endif
