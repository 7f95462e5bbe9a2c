/*
 * Counts heap bytes through two sanitizer hooks and keeps the highest count reached while
 * peakAllocationOf runs its work. The hooks are installed once and stay in place; the metering
 * flag decides whether they count. Flag and counters are shared by all threads, so two
 * measurements must not overlap or nest. Without the sanitizer the same functions just run the
 * work and report 0.
 */
#include "support/AllocationMeter.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PICTROVA_ALLOCATION_HOOKS 1
// The sanitizer runtime's allocator interface (its header ships with clang
// only).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace testing_support {

#ifdef PICTROVA_ALLOCATION_HOOKS

namespace {

std::atomic<bool> metering{false};
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> highest{0};

void onAllocate(const volatile void*, std::size_t size)
{
    if (!metering.load(std::memory_order_relaxed))
        return;
    // fetch_add returns the count before the addition, so size is added again to get this thread's
    // new total.
    const std::size_t now = inUse.fetch_add(size) + size;
    std::size_t seen = highest.load();
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > seen && !highest.compare_exchange_weak(seen, now)) {
    }
}

void onFree(const volatile void* p)
{
    if (!metering.load(std::memory_order_relaxed))
        return;
    const std::size_t size = __sanitizer_get_allocated_size(p);
    std::size_t seen = inUse.load();
    // Blocks allocated before metering began may be freed during it, so the count stops at 0
    // instead of wrapping: 100 in use less 300 freed gives 0.
    while (!inUse.compare_exchange_weak(seen, seen > size ? seen - size : 0)) {
    }
}

bool installHooks()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
    return installed;
}

} // namespace

bool allocationMeterAvailable()
{
    return installHooks();
}

std::size_t allocatedBytes()
{
    return __sanitizer_get_current_allocated_bytes();
}

std::size_t peakAllocationOf(const std::function<void()>& work)
{
    if (!installHooks()) {
        work();
        return 0;
    }
    inUse = 0;
    highest = 0;
    metering = true;
    work();
    metering = false;
    return highest.load();
}

#else

bool allocationMeterAvailable()
{
    return false;
}

std::size_t allocatedBytes()
{
    return 0;
}

std::size_t peakAllocationOf(const std::function<void()>& work)
{
    work();
    return 0;
}

#endif

} // namespace testing_support
