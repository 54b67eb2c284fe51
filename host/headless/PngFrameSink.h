#pragma once

#include "host/FrameSink.h"

#include <atomic>
#include <string>

namespace host {

// Writes each frame to DIR/frame-NNNNNN.png, numbered from 1. A frame that cannot be written is
// reported once on stderr and skipped.
class PngFrameSink final : public FrameSink {
public:
    explicit PngFrameSink(std::string dir);
    void frameReady(const FrameView& frame) override;
    int framesWritten() const { return m_written.load(); }
    std::string pathFor(int number) const;

private:
    std::string m_dir;
    std::atomic<int> m_next { 1 };
    std::atomic<int> m_written { 0 };
    std::atomic<bool> m_reported { false };
};

// Drops every frame (headless without --frames).
class NullFrameSink final : public FrameSink {
public:
    void frameReady(const FrameView&) override { }
};

} // namespace host
