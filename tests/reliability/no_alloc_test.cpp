// No export allocates: this program replaces the allocation functions,
// sweeps every export over many inputs with the replacements armed, and
// fails on any call.  Exceptions are off in the library, so nothing can be
// thrown out of it either.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "exports.hpp"
#include "inputs.hpp"
#include "linked_exports.hpp"

extern "C" {
// Each replacement counts its call through note() and then hands the work to glibc's own __libc_
// entry points, which keeps it from calling itself. main arms the counter around one export's
// sweep at a time and reads it afterwards, so the program's own setup and output stay out of the
// count. The exit status is 0 only if no sweep was caught.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

bool armed = false;
unsigned long allocations = 0;

// Calls made before main or between sweeps find armed false and leave the total alone. The counter
// is not atomic; main sweeps on a single thread.
void note() { allocations += armed ? 1 : 0; }

} // namespace

extern "C" {
void* malloc(std::size_t n)
{
    note();
    return __libc_malloc(n);
}
void* calloc(std::size_t a, std::size_t b)
{
    note();
    return __libc_calloc(a, b);
}
void* realloc(void* p, std::size_t n)
{
    note();
    return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t a, std::size_t n)
{
    note();
    return __libc_memalign(a, n);
}
void* memalign(std::size_t a, std::size_t n)
{
    note();
    return __libc_memalign(a, n);
}
int posix_memalign(void** p, std::size_t a, std::size_t n)
{
    note();
    *p = __libc_memalign(a, n);
    return *p ? 0 : 12;
}
void free(void* p)
{
    // Releases count too, even of a null pointer, so an export that only freed memory would also
    // fail.
    note();
    __libc_free(p);
}
}

void* operator new(std::size_t n)
{
    note();
    // Going straight to __libc_malloc keeps one allocation from being counted twice. A request for
    // 0 bytes becomes 1, so that null can only mean failure.
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    note();
    return __libc_malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a)
{
    note();
    if (void* p = __libc_memalign(static_cast<std::size_t>(a), n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept
{
    note();
    __libc_free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
// The alignment can be dropped, since __libc_free also releases what __libc_memalign returned.
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }

int main()
{
    const auto xs = vexal_test::telling_floats(1 << 12);
    unsigned passed = 0, failed = 0;
    for (const auto& e : vexal_tools::exports())
    {
        // Looked up before arming, so that anything the lookup allocates is not charged to the
        // export.
        void* fn = vexal_tools::linked_address(e.name);
        armed = true;
        allocations = 0;
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            // 31 shares no factor with the 1048662 inputs, so each of them serves as y exactly
            // once per export.
            const float y = xs[(i * 31 + 5) % xs.size()];
            vexal_tools::call(e.kind, fn, xs[i], y, static_cast<long double>(y));
        }
        // The count is taken and the counter disarmed before printing, because printf may allocate
        // a buffer.
        const unsigned long seen = allocations;
        armed = false;
        if (seen == 0)
        {
            ++passed;
        }
        else
        {
            ++failed;
            std::printf("%s allocated %lu times\n", e.name, seen);
        }
    }
    std::printf("%u passed, %u failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
