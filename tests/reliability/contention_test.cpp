// The first calls of a freshly loaded library, from many threads released at
// once: no thread may see errno changed by the runtime (a thread that waits
// on an initialisation guard can come back with EAGAIN), and loading itself
// leaves errno alone.  Each export gets a fresh process, which loads the
// library with dlopen while its threads are already waiting.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "exports.hpp"

namespace {

constexpr unsigned thread_count = 16;
constexpr int preset = EILSEQ;
const float inf = std::numeric_limits<float>::infinity();
const float nan_f = std::numeric_limits<float>::quiet_NaN();

struct first_calls
{
    const char* name;
    float quiet_x, quiet_y;   // reports nothing: errno stays preset
    float report_x, report_y; // reports report_errno (0: nothing)
    int report_errno;
};

// clang-format off
const first_calls calls[] = {
    {"acoshf", 2.0f, 0, 0.5f, 0, EDOM},
    {"asinhf", 0.3f, 0, nan_f, 0, EDOM},
    {"atanhf", 0.3f, 0, 1.0f, 0, ERANGE},
    {"cbrtf", 2.0f, 0, nan_f, 0, EDOM},
    {"copysignf", 1.0f, -1.0f, -2.0f, 3.0f, 0},
    {"erfcf", 1.0f, 0, 9.5f, 0, ERANGE},
    {"erff", 0.5f, 0, nan_f, 0, EDOM},
    {"expm1f", 0.25f, 0, 100.0f, 0, ERANGE},
    {"fmaxf", 1.0f, 2.0f, nan_f, 2.0f, 0},
    {"fminf", 1.0f, 2.0f, nan_f, 2.0f, 0},
    {"hypotf", 3.0f, 4.0f, inf, 1.0f, ERANGE},
    {"lgammaf", 2.5f, 0, -1.0f, 0, EDOM},
    {"llroundf", 2.5f, 0, 1e30f, 0, ERANGE},
    {"log1pf", 0.5f, 0, -1.0f, 0, ERANGE},
    {"lroundf", 2.5f, 0, nan_f, 0, ERANGE},
    {"nextafterf", 1.0f, 2.0f, 3.4028235e38f, inf, ERANGE},
    {"nexttowardf", 1.0f, 2.0f, nan_f, 1.0f, EDOM},
    {"roundf", 2.5f, 0, inf, 0, ERANGE},
    {"tgammaf", 4.5f, 0, 0.0f, 0, EDOM},
    {"truncf", 2.5f, 0, nan_f, 0, ERANGE},
    {"tr1::fpclassify", 1.0f, 0, nan_f, 0, 0},
    {"tr1::isfinite", 1.0f, 0, inf, 0, 0},
    {"tr1::isinf", 1.0f, 0, inf, 0, 0},
    {"tr1::isnan", 1.0f, 0, nan_f, 0, 0},
    {"tr1::isnormal", 1.0f, 0, 1e-40f, 0, 0},
    {"tr1::signbit", 1.0f, 0, -0.0f, 0, 0},
};
// clang-format on

// Runs in the child; returns the exit status (0: every check held).
int first_calls_in_fresh_process(const first_calls& c)
{
    const vexal_tools::export_entry* e = vexal_tools::find_export(c.name);
    if (e == nullptr) return 10;
    std::barrier start(thread_count + 1);
    void* fn = nullptr;
    std::vector<int> failures(thread_count, 0);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < thread_count; ++t)
    {
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            const auto quiet =
                vexal_tools::call(e->kind, fn, c.quiet_x, c.quiet_y, c.quiet_y, preset);
            if (quiet.error != preset) failures[t] = 1;
            const auto report =
                vexal_tools::call(e->kind, fn, c.report_x, c.report_y, c.report_y, preset);
            if (report.error != (c.report_errno != 0 ? c.report_errno : preset)) failures[t] = 2;
        });
    }
    errno = preset;
    void* lib = dlopen(VEXAL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    const int after_load = errno;
    if (lib != nullptr) fn = dlsym(lib, e->symbol);
    start.arrive_and_wait();
    for (auto& th : pool) th.join();
    if (lib == nullptr || fn == nullptr) return 11;
    if (after_load != preset) return 12;
    for (const int f : failures)
        if (f != 0) return f;
    return 0;
}

TEST(Contention, FirstCallsFromManyThreadsKeepErrnoAsDesigned)
{
    ASSERT_EQ(std::size(calls), vexal_tools::exports().size());
    for (const first_calls& c : calls)
    {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(first_calls_in_fresh_process(c));
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        const char* what[] = {"ok", "a quiet call changed errno", "a report set the wrong errno"};
        const int code = WEXITSTATUS(status);
        EXPECT_EQ(code, 0) << c.name << ": "
                           << (code < 3     ? what[code]
                               : code == 12 ? "loading changed errno"
                                            : "could not load the library or find the symbol");
    }
}

} // namespace
