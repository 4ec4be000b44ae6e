/*
 * Replaces the C allocation functions for the whole process with versions that add one to a shared
 * atomic counter and then forward to glibc. A benchmark reads the counter before and after its
 * loop and hands the difference to report(). The counter only grows and free() leaves it alone, so
 * it tells requests made, not blocks still held.
 */
#include "allocationcounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own allocator, still reachable under these names when malloc is replaced.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* ptr, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* ptr);
}

namespace {
std::atomic<std::uint64_t> allocations{0};

void counted() {
    // Relaxed order is enough: increments must not get lost between threads, but no other data
    // depends on their order.
    allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" {

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

// Growing or moving a block is heap work too.
void* realloc(void* ptr, std::size_t size) {
    counted();
    return __libc_realloc(ptr, size);
}

void free(void* ptr) {
    __libc_free(ptr);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // A power of two shares no bit with the number below it: 32 & 31 is 0 and passes, 24 & 23 is
    // 16 and is refused, uncounted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace AllocationCounter {

std::uint64_t count() {
    return allocations.load(std::memory_order_relaxed);
}

void report(benchmark::State& state, std::uint64_t allocations) {
    // kAvgIterations divides by the iterations run: 500 allocations over 100 iterations show as 5.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace AllocationCounter
