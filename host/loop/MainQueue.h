#pragma once

#include "host/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

// The main thread's work queue. A waiting runOnMain is released when its work has run or when the
// queue ends, whichever comes first; work still queued at the end is dropped.
class MainQueue final : public MainThread {
public:
    // The calling thread becomes the main thread.
    MainQueue();
    ~MainQueue() override;

    bool postToMain(std::function<void()> work) override;
    bool runOnMain(std::function<void()> work) override;
    bool isMainThread() const override;

    // Main thread: runs everything queued so far. Returns the number of items run.
    int runPending();
    // Main thread: sleeps until work arrives, wake() is called or the timeout passes.
    void waitForWork(std::chrono::milliseconds timeout);
    void wake();
    // Called (from any thread) after new work arrives, e.g. to wake an event loop that sleeps elsewhere.
    void setWakeHook(std::function<void()> hook);
    // No more work is accepted; waiters return.
    void end();
    bool ended() const;
    size_t pendingCount() const;

private:
    struct Waiter;
    struct Item {
        std::function<void()> work;
        std::shared_ptr<Waiter> waiter;
    };
    void notifyLocked();

    std::thread::id m_mainId;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    std::function<void()> m_wakeHook;
    bool m_ended = false;
    bool m_woken = false;
};

} // namespace host
