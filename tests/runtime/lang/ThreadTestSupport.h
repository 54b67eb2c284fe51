#pragma once
// Helpers for tests that start runtime threads.
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"
#include "java/lang/Thread.h"
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace threadtest {

// A Runnable that runs a lambda and counts its own destruction.
struct Task : java::lang::Object, java::lang::Runnable {
    TOLV_CLASS(Task, "test.Task", Object, Runnable)
    static inline std::atomic<int> destroyed { 0 };
    std::function<void()> body;
    ~Task() override { ++destroyed; }
    void run() override
    {
        if (body)
            body();
    }
};

inline JavaPtr<java::lang::Thread, true> startThread(std::function<void()> body)
{
    JavaPtr<Task, true> task = jnew<Task>();
    task->body = std::move(body);
    JavaPtr<java::lang::Thread, true> thread = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(task));
    thread->start();
    return thread;
}

// An object that knows whether it is still alive, counts those alive and destroyed, and notes deaths on a
// thread that marked itself with `onDropper`. A second destruction fails the test.
struct Marked : java::lang::Object {
    TOLV_CLASS(Marked, "test.counts.Marked", Object)
    static constexpr int ALIVE = 0x600dcafe;
    static inline std::atomic<int> live { 0 };
    static inline std::atomic<int> destroyed { 0 };
    static inline std::atomic<int> diedOnDropper { 0 };
    static inline thread_local bool onDropper = false;
    int alive = ALIVE;

    Marked() { live.fetch_add(1, std::memory_order_relaxed); }
    ~Marked() override
    {
        EXPECT_EQ(alive, ALIVE) << "destroyed twice";
        alive = 0;
        live.fetch_sub(1, std::memory_order_relaxed);
        destroyed.fetch_add(1, std::memory_order_relaxed);
        if (onDropper)
            diedOnDropper.fetch_add(1, std::memory_order_relaxed);
    }
};

// Waits for a condition another thread brings about; false only if it never comes (a hang, not slowness).
inline bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 20000; ++i) {
        if (condition())
            return true;
        java::lang::Thread::sleep(1);
    }
    return condition();
}

} // namespace threadtest
