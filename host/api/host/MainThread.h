#pragma once

#include <functional>

namespace host {

// Work handed to the main thread, which runs the event loop.
class MainThread {
public:
    virtual ~MainThread() = default;
    // Queues the work and returns at once; false (work dropped) once the loop has ended.
    virtual bool postToMain(std::function<void()> work) = 0;
    // Runs the work on the main thread and waits for it. Runs inline when called on the main thread;
    // returns false without running it when the loop has ended (also while waiting), so nothing waits for ever.
    virtual bool runOnMain(std::function<void()> work) = 0;
    virtual bool isMainThread() const = 0;
};

} // namespace host
