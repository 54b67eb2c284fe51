#pragma once

#include "egl/FramePacer.h"
#include "host/GlSurface.h"
#include "host/PictureMemory.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace host {

// GL state this class guards: the surface's own framebuffer object (colour RGBA8 + depth renderbuffers)
// is what the application draws into; the EGL surface itself is a 1x1 pbuffer that only makes the
// context current. present() reads the framebuffer object back and restores the caller's binding.
class EglSurface final : public GlSurface {
public:
    static std::unique_ptr<EglSurface> create(int width, int height, std::string& error);
    ~EglSurface() override;

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool makeCurrent() override;
    void release() override;
    void present() override;
    void destroyFramebuffer() override;
    bool setupBuffers() override;
    void setDepthBits(int bits) override;
    bool hasExtension(const std::string& name) const override;
    void* procAddress(const char* name) const override;
    void setFrameSink(FrameSink* sink) override { m_sink.store(sink); }
    void setPresentRate(int hz) override { m_pacer.setRate(hz); }

    int depthBits() const { return m_depthBits; }
    GLuint framebuffer() const { return m_framebuffer; }

private:
    EglSurface(int width, int height);
    bool initialise(std::string& error);
    bool loadFramebufferFunctions(std::string& error);
    bool createFramebuffer();
    GLuint makeDepthbuffer(int bits);
    // The buffer frames are read back into; false when there is no memory for it.
    bool readbackMemory();

    int m_width;
    int m_height;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLConfig m_config = nullptr;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    GLuint m_framebuffer = 0;
    GLuint m_colorbuffer = 0;
    GLuint m_depthbuffer = 0;
    int m_depthBits = 16;
    // The framebuffer made with the surface has not been used yet.
    std::atomic<bool> m_framebufferUnused { false };
    PictureBuffer m_pixels; // picture memory: its first fill is on the way to the first frame
    std::vector<uint8_t> m_row;
    std::atomic<FrameSink*> m_sink { nullptr };
    FramePacer m_pacer;

    PFNGLGENFRAMEBUFFERSOESPROC m_genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC m_deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC m_bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC m_genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC m_deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC m_bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC m_renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC m_framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC m_checkFramebufferStatus = nullptr;
};

} // namespace host
