// Strings are the runtime's most frequent short-lived objects. A thread keeps the blocks of a few strings it
// freed and makes its next strings in them, which costs far less than a round trip through the allocator.
// The list is the thread's own, so it needs no lock; a block may have come from any thread's allocation.
#include "java/lang/String.h"
#include "java/lang/ThreadEnd.h"
#include <cstdint>
#include <new>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace java::lang {

namespace {

    // Enough for the strings a loop makes and drops; 8 KiB a thread at most.
    constexpr int32_t KEPT_BLOCKS = 64;

    struct FreeBlocks {
        void* head; // each kept block's first word links to the next
        int32_t count;
        bool armed; // the thread's end work is armed
        bool closed; // the thread is ending: blocks go straight back to the allocator
    };
    constinit thread_local FreeBlocks freeBlocks {};

    // A kept block is dead memory: the address checker reports any use of it, as it would after a free.
    void bury(void* p)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(p, sizeof(String));
#else
        (void)p;
#endif
    }

    void raise(void* p)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(p, sizeof(String));
#else
        (void)p;
#endif
    }

    void* pop(FreeBlocks& f)
    {
        void* block = f.head;
        raise(block);
        f.head = *static_cast<void**>(block);
        --f.count;
        return block;
    }

} // namespace

void closeStringBlocks() noexcept
{
    FreeBlocks& f = freeBlocks;
    f.closed = true;
    while (f.head)
        ::operator delete(pop(f), sizeof(String));
}

void* String::operator new(size_t size)
{
    FreeBlocks& f = freeBlocks;
    if (f.head && size == sizeof(String)) [[likely]]
        return pop(f);
    return ::operator new(size);
}

void String::operator delete(void* p, size_t size) noexcept
{
    FreeBlocks& f = freeBlocks;
    if (size != sizeof(String) || f.count >= KEPT_BLOCKS || f.closed) {
        ::operator delete(p, size);
        return;
    }
    if (!f.armed) {
        giveBackAtThreadEnd();
        f.armed = true;
    }
    *static_cast<void**>(p) = f.head;
    f.head = p;
    ++f.count;
    bury(p);
}

} // namespace java::lang
