#pragma once
// Keeps the last frame a GL surface presented, for tests that read pixels back. Header-only: it needs the
// host layer, which the support library does not link. Safe to read while the drawing thread presents.
#include "host/FrameSink.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace testsupport {

class CapturingFrameSink : public host::FrameSink {
public:
    void frameReady(const host::FrameView& frame) override
    {
        std::lock_guard lock(m_mutex);
        m_width = frame.width;
        m_height = frame.height;
        m_pixels.assign(frame.rgba, frame.rgba + size_t(frame.width) * size_t(frame.height) * 4);
        ++m_frames;
    }
    // The pixel at (x, y), top row first, as 0xRRGGBBAA.
    uint32_t pixel(int x, int y) const
    {
        std::lock_guard lock(m_mutex);
        const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    int frames() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    int width() const
    {
        std::lock_guard lock(m_mutex);
        return m_width;
    }
    int height() const
    {
        std::lock_guard lock(m_mutex);
        return m_height;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
};

} // namespace testsupport
