/*
 * Reads milliseconds from a test-installed source when one is set, and otherwise from the steady
 * clock. The source pointer is swapped atomically.
 */
#include "DevicesClock.h"

#include <atomic>
#include <chrono>

namespace devices {

namespace {
    std::atomic<MillisSource> source { nullptr };
}

long long monotonicMillis()
{
    if (MillisSource s = source.load(std::memory_order_acquire))
        return s();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setMonotonicSource(MillisSource s) { source.store(s, std::memory_order_release); }

} // namespace devices
