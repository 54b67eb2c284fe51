#pragma once
// The touch ring of the threaded-input option: touches queued by the main thread and delivered by the ticker.
// One writer and one reader; each index is written by one side only and published with release, read with
// acquire. The ring holds up to 1023 touches; a writer that finds it full waits for the ticker to make room
// (unless the ring was closed: the ticker has ended, so the touch is dropped).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class TouchRing {
public:
    static constexpr int kEntries = 1024;
    enum Type : int8_t { Press = 1, Drag = 2, Release = 3 };

    // The launch's allocation: empty and open, both indices 0.
    void reset();
    // Main thread: queues one touch. False when the ring is closed and the touch was dropped.
    bool push(int8_t type, int x, int y);
    // Ticker: delivers the touches queued when it looks, in order; entries of another type are skipped but
    // consumed. Returns the number of entries consumed.
    int deliver(void (*touch)(int8_t type, int x, int y));
    // Ticker: nothing will read the ring any more; writers stop waiting.
    void close();

    int pointerStart() const { return m_start.load(std::memory_order_acquire); }
    int pointerEnd() const { return m_end.load(std::memory_order_acquire); }

private:
    int32_t m_pointerX[kEntries] {};
    int32_t m_pointerY[kEntries] {};
    int8_t m_pointerType[kEntries] {};
    std::atomic<int> m_start { 0 }; // read index, written by the ticker
    std::atomic<int> m_end { 0 }; // write index, written by the main thread
    std::mutex m_mutex;
    std::condition_variable m_roomMade;
    bool m_closed = false;
};

// The process's ring.
TouchRing& touchRing();

} // namespace platform
