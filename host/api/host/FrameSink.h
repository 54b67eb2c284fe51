#pragma once

#include <cstdint>

namespace host {

// One presented frame: bytes R, G, B, A, rows top first, width * 4 bytes per row.
// The pixels are valid only during the call that receives them.
struct FrameView {
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
};

// Receives every presented frame on the drawing thread.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // The view's pixels are null when the sink wants none.
    virtual void frameReady(const FrameView& frame) = 0;
    // False spares the surface reading each frame back from GL.
    virtual bool wantsPixels() const { return true; }
};

} // namespace host
