#include "TouchRing.h"

namespace platform {

TouchRing& touchRing()
{
    static TouchRing ring;
    return ring;
}

void TouchRing::reset()
{
    std::lock_guard lock(m_mutex);
    m_start.store(0, std::memory_order_release);
    m_end.store(0, std::memory_order_release);
    m_closed = false;
}

bool TouchRing::push(int8_t type, int x, int y)
{
    int end = m_end.load(std::memory_order_relaxed);
    int next = (end + 1) % kEntries;
    if (next == m_start.load(std::memory_order_acquire)) {
        // Full: an unread touch would be overwritten, so wait for the ticker's next delivery.
        std::unique_lock lock(m_mutex);
        m_roomMade.wait(lock, [&] { return m_closed || next != m_start.load(std::memory_order_acquire); });
        if (m_closed)
            return false;
    }
    m_pointerX[end] = x;
    m_pointerY[end] = y;
    m_pointerType[end] = type;
    m_end.store(next, std::memory_order_release);
    return true;
}

int TouchRing::deliver(void (*touch)(int8_t type, int x, int y))
{
    int start = m_start.load(std::memory_order_relaxed);
    int end = m_end.load(std::memory_order_acquire);
    if (start == end)
        return 0;
    if (start > end)
        end += kEntries;
    for (int i = start; i < end; ++i) {
        int k = i % kEntries;
        int8_t type = m_pointerType[k];
        if (type >= Press && type <= Release && touch)
            touch(type, m_pointerX[k], m_pointerY[k]);
    }
    {
        // Under the lock, so a writer that found the ring full cannot miss the room made here.
        std::lock_guard lock(m_mutex);
        m_start.store(end % kEntries, std::memory_order_release);
    }
    m_roomMade.notify_all();
    return end - start;
}

void TouchRing::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_roomMade.notify_all();
}

} // namespace platform
