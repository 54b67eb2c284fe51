#pragma once

#include "host/FrameSink.h"

#include <memory>
#include <string>

namespace host {

// An offscreen OpenGL ES 1.1 drawing surface. Created on any thread and left current nowhere; the
// drawing thread makes it current, draws, and presents each frame, which is read back and handed
// to the frame sink. The context is current on one thread at a time.
class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Makes the context current on the calling thread and binds the surface's framebuffer.
    virtual bool makeCurrent() = 0;
    // Leaves no context current on the calling thread.
    virtual void release() = 0;
    // Reads the frame back (when the sink wants pixels), hands it to the sink, then waits for the next
    // presentation slot.
    virtual void present() = 0;
    // Deletes the framebuffer and its renderbuffers; makeCurrent then binds framebuffer 0 until setupBuffers.
    virtual void destroyFramebuffer() = 0;
    // Makes the context current and (re)creates the framebuffer; true when it is complete.
    virtual bool setupBuffers() = 0;
    // Replaces the depth buffer: 16 bits when asked for 16, else 24 bits.
    virtual void setDepthBits(int bits) = 0;
    // Whether the GL extension string names this extension exactly (needs the context current).
    virtual bool hasExtension(const std::string& name) const = 0;
    // GL and OES entry points by name.
    virtual void* procAddress(const char* name) const = 0;
    virtual void setFrameSink(FrameSink* sink) = 0;
    // Presentations per second; 0 = unpaced.
    virtual void setPresentRate(int hz) = 0;
};

// Headless EGL (surfaceless platform), RGBA8888 with a 16-bit depth buffer. Null with a message on failure.
std::unique_ptr<GlSurface> createGlSurface(int width, int height, std::string& error);

} // namespace host
