#pragma once
// The context routines of cooperative user threads: a saved processor context and the stack it runs on,
// switched with the C library's ucontext. The sanitizers are told of every switch, so they follow the stacks.
#include <cstddef>
#include <ucontext.h>

namespace java::lang {

struct UserContext {
    ucontext_t context {};
    // The usable stack (above its guard page); null for the scheduler's context, which runs on the carrier's.
    void* stackBottom = nullptr;
    size_t stackSize = 0;
    // Sanitizer bookkeeping of the context: AddressSanitizer's fake stack, ThreadSanitizer's fiber.
    void* fakeStack = nullptr;
    void* sanitizerFiber = nullptr;
};

namespace usercontext {

    // A stack of `bytes` usable bytes, zeroed, with an inaccessible guard page below it so an overflow faults
    // instead of overwriting memory. Null when the memory cannot be had.
    void* allocateStack(size_t bytes);
    void freeStack(void* stack, size_t bytes);

    // Prepares a thread's context to enter `entry` on its stack the first time it is switched to.
    bool prepare(UserContext& thread, void* stack, size_t bytes, void (*entry)());
    void release(UserContext& thread);

    // From the scheduler: runs the thread until it switches back.
    void enter(UserContext& scheduler, UserContext& thread);
    // From the thread: back to the scheduler. Returns when the scheduler resumes the thread; never when
    // `forGood` is set (the thread has finished).
    void leave(UserContext& thread, UserContext& scheduler, bool forGood);
    // The first thing a thread's entry does on its new stack.
    void arrived(UserContext& thread);

} // namespace usercontext

} // namespace java::lang
