/*
 * Makes guarded mmap stacks for user threads and switches between the scheduler's context and a
 * thread's with swapcontext. A context is prepared once, then entered from the scheduler and left
 * from the thread, with arrived as the first step on a new stack. Under a sanitizer each switch is
 * announced before swapcontext and completed after it.
 */
#include "java/lang/UserContext.h"
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PLIMSETT_ASAN_FIBERS 1
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__SANITIZE_THREAD__)
#define PLIMSETT_TSAN_FIBERS 1
#include <sanitizer/tsan_interface.h>
#endif

namespace java::lang::usercontext {

namespace {

    size_t pageBytes()
    {
        long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? size_t(page) : 4096;
    }

#ifdef PLIMSETT_ASAN_FIBERS
    // The stack of the thread that drives the scheduler, learnt on every switch into a user thread.
    const void* carrierBottom = nullptr;
    size_t carrierSize = 0;
#endif

} // namespace

void* allocateStack(size_t bytes)
{
    size_t guard = pageBytes();
    void* block = mmap(nullptr, bytes + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    // The lowest page becomes inaccessible; stacks grow down, so running past the bottom faults
    // there. The caller gets the address just above it, and freeStack steps back by the same page
    // size to unmap the whole block.
    if (mprotect(block, guard, PROT_NONE) != 0) {
        munmap(block, bytes + guard);
        return nullptr;
    }
    return static_cast<char*>(block) + guard;
}

void freeStack(void* stack, size_t bytes)
{
    if (!stack)
        return;
    size_t guard = pageBytes();
    munmap(static_cast<char*>(stack) - guard, bytes + guard);
}

bool prepare(UserContext& thread, void* stack, size_t bytes, void (*entry)())
{
    if (getcontext(&thread.context) != 0)
        return false;
    thread.context.uc_stack.ss_sp = stack;
    thread.context.uc_stack.ss_size = bytes;
    // The entry never returns: a finished thread leaves for good.
    thread.context.uc_link = nullptr;
    makecontext(&thread.context, entry, 0);
    thread.stackBottom = stack;
    thread.stackSize = bytes;
#ifdef PLIMSETT_TSAN_FIBERS
    thread.sanitizerFiber = __tsan_create_fiber(0);
#endif
    return true;
}

void release([[maybe_unused]] UserContext& thread)
{
#ifdef PLIMSETT_TSAN_FIBERS
    if (thread.sanitizerFiber)
        __tsan_destroy_fiber(thread.sanitizerFiber);
    thread.sanitizerFiber = nullptr;
#endif
}

void enter(UserContext& scheduler, UserContext& thread)
{
#ifdef PLIMSETT_TSAN_FIBERS
    // The scheduler's fiber is recorded on each entry, since it is whatever fiber the carrier runs
    // now; leave switches back to it.
    scheduler.sanitizerFiber = __tsan_get_current_fiber();
    __tsan_switch_to_fiber(thread.sanitizerFiber, 0);
#endif
#ifdef PLIMSETT_ASAN_FIBERS
    __sanitizer_start_switch_fiber(&scheduler.fakeStack, thread.stackBottom, thread.stackSize);
#endif
    swapcontext(&scheduler.context, &thread.context);
#ifdef PLIMSETT_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(scheduler.fakeStack, nullptr, nullptr);
#endif
}

void leave(UserContext& thread, UserContext& scheduler, [[maybe_unused]] bool forGood)
{
#ifdef PLIMSETT_TSAN_FIBERS
    __tsan_switch_to_fiber(scheduler.sanitizerFiber, 0);
#endif
#ifdef PLIMSETT_ASAN_FIBERS
    // A finished thread's fake stack is given back now: it is never resumed.
    __sanitizer_start_switch_fiber(forGood ? nullptr : &thread.fakeStack, carrierBottom, carrierSize);
#endif
    swapcontext(&thread.context, &scheduler.context);
#ifdef PLIMSETT_ASAN_FIBERS
    // On resuming, the thread records the carrier's stack bounds again for its next leave, because
    // the scheduler's context has no stack of its own.
    __sanitizer_finish_switch_fiber(thread.fakeStack, &carrierBottom, &carrierSize);
#endif
}

void arrived([[maybe_unused]] UserContext& thread)
{
#ifdef PLIMSETT_ASAN_FIBERS
    // A new thread has no fake stack to restore; it only records the carrier's stack, which its
    // first leave needs.
    __sanitizer_finish_switch_fiber(nullptr, &carrierBottom, &carrierSize);
#endif
}

} // namespace java::lang::usercontext
