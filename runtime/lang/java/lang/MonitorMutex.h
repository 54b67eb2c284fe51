#pragma once
#include <condition_variable>
#include <mutex>

namespace java::lang {

// The per-object lock behind a monitor, made the first time the object is used as one.
struct MonitorMutex {
    std::mutex mutex;
    std::condition_variable changed;
};

} // namespace java::lang
