#pragma once
// Objects are the runtime's most frequent short-lived allocations. A thread keeps the blocks of a few objects it
// freed, by exact size, and makes its next objects of that size in them, which costs far less than a round trip
// through the allocator. The lists are the thread's own, so they need no lock; a block may have come from any
// thread's allocation, and a kept block goes back to the allocator with the size it was allocated with.
#include <cstddef>
#include <cstdint>
#include <new>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace java::lang::blocks {

// Sizes are kept in steps of 8 bytes up to 256: every polymorphic class is 8-aligned, so its size is a step.
inline constexpr size_t STEP = 8;
inline constexpr size_t LARGEST = 256;
inline constexpr size_t SIZES = LARGEST / STEP;
// Enough for the objects a loop makes and drops; 8 KiB of each size a thread at most.
inline constexpr size_t KEPT_BYTES = 8192;

// OPEN only once the thread's end work is armed; CLOSED once the thread is ending, when freed blocks go
// straight back to the allocator.
enum : uint8_t { UNARMED, OPEN, CLOSED };

struct KeptBlocks {
    void* head[SIZES]; // each kept block's first word links to the next
    uint16_t count[SIZES];
    uint8_t state;
};
inline constinit thread_local KeptBlocks kept {};

// A kept block is dead memory: the address checker reports any use of it, as it would after a free.
inline void bury([[maybe_unused]] void* p, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, size);
#endif
}

inline void raise([[maybe_unused]] void* p, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#endif
}

constexpr bool keptSize(size_t size) { return size > 0 && size <= LARGEST && size % STEP == 0; }

// Keeps a block on a thread whose kept blocks are not open: arms the thread's end work first, or frees the
// block when the thread is ending.
void keepSlow(void* p, size_t size) noexcept;

inline void* take(size_t size)
{
    if (keptSize(size)) {
        size_t i = size / STEP - 1;
        if (void* block = kept.head[i]) [[likely]] {
            raise(block, size);
            kept.head[i] = *static_cast<void**>(block);
            --kept.count[i];
            return block;
        }
    }
    return ::operator new(size);
}

inline void give(void* p, size_t size) noexcept
{
    if (keptSize(size)) {
        size_t i = size / STEP - 1;
        if (kept.count[i] < KEPT_BYTES / size) [[likely]] {
            if (kept.state != OPEN) [[unlikely]] {
                keepSlow(p, size);
                return;
            }
            *static_cast<void**>(p) = kept.head[i];
            kept.head[i] = p;
            ++kept.count[i];
            bury(p, size);
            return;
        }
    }
    // GCC 12 pairs this call, once inlined from Object's operator delete, with Object's operator new, and warns
    // of a mismatch; that operator new takes its blocks from the global one with the same size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
    ::operator delete(p, size);
#pragma GCC diagnostic pop
}

} // namespace java::lang::blocks
