#pragma once
// The carrier of the cooperative user threads in a test binary: one operating-system thread that drives the
// scheduler for the whole run, as the ticker does in the program. Tests that step the scheduler themselves
// pause it first.
#include "java/lang/ThreadImp.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace usertest {

class Carrier {
public:
    static Carrier& instance();
    void start();
    void stop();
    // While a Pause lives the carrier drives nothing, so the test's own thread may step the scheduler.
    class Pause {
    public:
        Pause() { Carrier::instance().setPaused(true); }
        ~Pause() { Carrier::instance().setPaused(false); }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };
    std::thread::id id() const { return m_thread.get_id(); }

private:
    // Returns once the carrier has left the scheduler (pausing) or may enter it again.
    void setPaused(bool paused);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    bool m_paused = false;
    bool m_driving = false;
};

} // namespace usertest
