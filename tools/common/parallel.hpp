// Runs fn(block) for every block index on the given number of threads, with
// an optional progress line on standard error: vexal-accuracy, the kernel
// proof and the manipulation proof walk the floats this one way.
#ifndef VEXAL_TOOLS_COMMON_PARALLEL_HPP
#define VEXAL_TOOLS_COMMON_PARALLEL_HPP

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace vexal_tools {

template <class Fn>
void for_each_block(std::uint64_t blocks, unsigned threads, const char* label, Fn fn)
{
    if (threads == 0) threads = 1;
    std::atomic<std::uint64_t> next{0}, done{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
    {
        pool.emplace_back([&] {
            for (std::uint64_t b; (b = next.fetch_add(1)) < blocks;)
            {
                fn(b);
                done.fetch_add(1);
            }
        });
    }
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

} // namespace vexal_tools

#endif
