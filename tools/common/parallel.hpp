// Runs fn(block) for every block index on the given number of threads, with
// an optional progress line on standard error: vexal-accuracy, the kernel
// proof and the manipulation proof walk the floats this one way, most of
// them through reduce_blocks.
#ifndef VEXAL_TOOLS_COMMON_PARALLEL_HPP
#define VEXAL_TOOLS_COMMON_PARALLEL_HPP

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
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

// Runs body(first, last, part) over [0, n) in blocks of 2^16 indices, each
// block into a fresh Part, and folds each part into the total with
// merge(total, part) under a lock, in the order the blocks finish.
template <class Part, class Body, class Merge>
Part reduce_blocks(std::uint64_t n, unsigned threads, const char* label, Body body, Merge merge)
{
    constexpr std::uint64_t block = 1 << 16;
    Part total{};
    std::mutex lock;
    for_each_block((n + block - 1) / block, threads, label, [&](std::uint64_t b) {
        Part part{};
        body(b * block, std::min(n, (b + 1) * block), part);
        const std::lock_guard<std::mutex> g(lock);
        merge(total, part);
    });
    return total;
}

} // namespace vexal_tools

#endif
