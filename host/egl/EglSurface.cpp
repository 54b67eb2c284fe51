#include "egl/EglSurface.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

namespace host {

namespace {

    bool hasWord(const char* list, std::string_view word)
    {
        if (!list)
            return false;
        std::string_view rest(list);
        while (!rest.empty()) {
            size_t end = rest.find(' ');
            if (rest.substr(0, end) == word)
                return true;
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        return false;
    }

    std::string eglErrorText(const char* what)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
        return text;
    }

    // One display for the whole process, initialised on first use and never terminated: EGL hands the
    // same display to every caller, so terminating it would kill other surfaces' contexts, and it
    // unloads the driver under threads that still hold its per-thread state.
    EGLDisplay sharedDisplay(std::string& error)
    {
        static std::mutex mutex;
        static EGLDisplay display = EGL_NO_DISPLAY;
        std::lock_guard lock(mutex);
        if (display != EGL_NO_DISPLAY)
            return display;
        EGLDisplay candidate = EGL_NO_DISPLAY;
        // The surfaceless platform needs no display server; fall back to the default display elsewhere.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay
            = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay && hasWord(clientExtensions, "EGL_MESA_platform_surfaceless"))
            candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (candidate == EGL_NO_DISPLAY)
            candidate = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0;
        EGLint minor = 0;
        if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor)) {
            error = eglErrorText("eglInitialize");
            return EGL_NO_DISPLAY;
        }
        display = candidate;
        return display;
    }

    // The first config whose sizes are exactly RGBA 8888 with a 16-bit depth buffer and no stencil
    // buffer if possible: eglChooseConfig sorts deeper colour (10-bit) and larger buffers first.
    bool chooseExactConfig(EGLDisplay display, EGLConfig& chosen)
    {
        const EGLint wanted[] = { EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
            EGL_DEPTH_SIZE, 16, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE };
        EGLint count = 0;
        if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0)
            return false;
        std::vector<EGLConfig> configs(static_cast<size_t>(count), nullptr);
        if (!eglChooseConfig(display, wanted, configs.data(), count, &count))
            return false;
        int bestStencil = -1;
        for (int i = 0; i < count; ++i) {
            auto get = [&](EGLint attribute) {
                EGLint value = -1;
                eglGetConfigAttrib(display, configs[size_t(i)], attribute, &value);
                return value;
            };
            if (get(EGL_RED_SIZE) != 8 || get(EGL_GREEN_SIZE) != 8 || get(EGL_BLUE_SIZE) != 8
                || get(EGL_ALPHA_SIZE) != 8 || get(EGL_DEPTH_SIZE) != 16)
                continue;
            int stencil = get(EGL_STENCIL_SIZE);
            if (bestStencil < 0 || stencil < bestStencil) {
                bestStencil = stencil;
                chosen = configs[size_t(i)];
            }
        }
        return bestStencil >= 0;
    }

} // namespace

std::unique_ptr<GlSurface> createGlSurface(int width, int height, std::string& error)
{
    return EglSurface::create(width, height, error);
}

std::unique_ptr<EglSurface> EglSurface::create(int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "bad surface size";
        return nullptr;
    }
    std::unique_ptr<EglSurface> surface(new EglSurface(width, height));
    if (!surface->initialise(error))
        return nullptr;
    return surface;
}

EglSurface::EglSurface(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

bool EglSurface::initialise(std::string& error)
{
    m_display = sharedDisplay(error);
    if (m_display == EGL_NO_DISPLAY)
        return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglErrorText("eglBindAPI");
        return false;
    }
    if (!chooseExactConfig(m_display, m_config)) {
        error = "no EGL config with RGBA 8888, depth 16 and OpenGL ES 1";
        return false;
    }
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE };
    m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        error = eglErrorText("eglCreateContext");
        return false;
    }
    const EGLint surfaceAttributes[] = { EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE };
    m_surface = eglCreatePbufferSurface(m_display, m_config, surfaceAttributes);
    if (m_surface == EGL_NO_SURFACE) {
        error = eglErrorText("eglCreatePbufferSurface");
        return false;
    }
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        error = eglErrorText("eglMakeCurrent");
        return false;
    }
    bool ok = loadFramebufferFunctions(error);
    if (ok && !hasExtension("GL_OES_rgb8_rgba8")) {
        error = "OpenGL ES lacks GL_OES_rgb8_rgba8";
        ok = false;
    }
    if (ok && !setupBuffers()) {
        error = "the framebuffer is not complete";
        ok = false;
    }
    m_framebufferUnused.store(ok);
    // The context is left current nowhere: the drawing thread takes it.
    release();
    return ok;
}

bool EglSurface::loadFramebufferFunctions(std::string& error)
{
    if (!hasExtension("GL_OES_framebuffer_object")) {
        error = "OpenGL ES lacks GL_OES_framebuffer_object";
        return false;
    }
    auto load = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(eglGetProcAddress(name));
        return function != nullptr;
    };
    bool ok = load(m_genFramebuffers, "glGenFramebuffersOES") && load(m_deleteFramebuffers, "glDeleteFramebuffersOES")
        && load(m_bindFramebuffer, "glBindFramebufferOES") && load(m_genRenderbuffers, "glGenRenderbuffersOES")
        && load(m_deleteRenderbuffers, "glDeleteRenderbuffersOES") && load(m_bindRenderbuffer, "glBindRenderbufferOES")
        && load(m_renderbufferStorage, "glRenderbufferStorageOES")
        && load(m_framebufferRenderbuffer, "glFramebufferRenderbufferOES")
        && load(m_checkFramebufferStatus, "glCheckFramebufferStatusOES");
    if (!ok)
        error = "framebuffer object entry points are missing";
    return ok;
}

EglSurface::~EglSurface()
{
    if (m_display == EGL_NO_DISPLAY)
        return;
    if (m_context != EGL_NO_CONTEXT) {
        // Renderbuffers die with the context; make it current here only to free them early.
        if (eglMakeCurrent(m_display, m_surface, m_surface, m_context))
            destroyFramebuffer();
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
    eglReleaseThread();
}

bool EglSurface::makeCurrent()
{
    m_framebufferUnused.store(false);
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        return false;
    m_bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    return true;
}

void EglSurface::release()
{
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // Frees this thread's EGL state; a thread that presents again simply makes the context current.
    eglReleaseThread();
}

GLuint EglSurface::makeDepthbuffer(int bits)
{
    GLuint depth = 0;
    m_genRenderbuffers(1, &depth);
    m_bindRenderbuffer(GL_RENDERBUFFER_OES, depth);
    m_renderbufferStorage(
        GL_RENDERBUFFER_OES, bits == 16 ? GL_DEPTH_COMPONENT16_OES : GL_DEPTH_COMPONENT24_OES, m_width, m_height);
    return depth;
}

bool EglSurface::createFramebuffer()
{
    m_genFramebuffers(1, &m_framebuffer);
    m_bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    m_genRenderbuffers(1, &m_colorbuffer);
    m_bindRenderbuffer(GL_RENDERBUFFER_OES, m_colorbuffer);
    m_renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, m_width, m_height);
    m_framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colorbuffer);
    m_depthbuffer = makeDepthbuffer(m_depthBits);
    m_framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depthbuffer);
    m_bindRenderbuffer(GL_RENDERBUFFER_OES, m_colorbuffer);
    // The pbuffer is 1x1, so the viewport the context starts with would be too.
    glViewport(0, 0, m_width, m_height);
    return m_checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
}

void EglSurface::destroyFramebuffer()
{
    m_framebufferUnused.store(false);
    if (m_framebuffer) {
        m_bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        m_deleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
    }
    if (m_colorbuffer) {
        m_deleteRenderbuffers(1, &m_colorbuffer);
        m_colorbuffer = 0;
    }
    if (m_depthbuffer) {
        m_deleteRenderbuffers(1, &m_depthbuffer);
        m_depthbuffer = 0;
    }
}

bool EglSurface::setupBuffers()
{
    // The framebuffer made with the surface and not used since is what a new one would be: the launch asks
    // for one right after making the surface, and making it twice costs start-up time.
    if (m_framebufferUnused.load())
        return makeCurrent();
    if (!makeCurrent())
        return false;
    destroyFramebuffer();
    bool complete = createFramebuffer();
    makeCurrent();
    return complete;
}

void EglSurface::setDepthBits(int bits)
{
    m_framebufferUnused.store(false);
    if (!m_framebuffer)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
    m_bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    if (m_depthbuffer)
        m_deleteRenderbuffers(1, &m_depthbuffer);
    m_depthBits = bits == 16 ? 16 : 24;
    m_depthbuffer = makeDepthbuffer(m_depthBits);
    m_framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depthbuffer);
    m_bindFramebuffer(GL_FRAMEBUFFER_OES, GLuint(previous));
}

bool EglSurface::readbackMemory()
{
    // Made at the first frame read back, so a surface whose frames nobody reads costs no memory for them.
    const size_t bytes = size_t(m_width) * size_t(m_height) * 4;
    if (m_pixels.size() != bytes)
        m_pixels = PictureBuffer(bytes);
    return !m_pixels.empty();
}

void EglSurface::present()
{
    FrameSink* sink = m_sink.load();
    if (!m_framebuffer || eglGetCurrentContext() != m_context) {
        // Nothing of ours to show.
    } else if (!sink || !sink->wantsPixels() || !readbackMemory()) {
        // Nobody looks at the pixels, or there is no memory for them: hand the frame's drawing to the driver
        // without waiting for it.
        glFlush();
        if (sink)
            sink->frameReady(FrameView { m_width, m_height, nullptr });
    } else {
        m_row.resize(size_t(m_width) * 4);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
        m_bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        m_bindFramebuffer(GL_FRAMEBUFFER_OES, GLuint(previous));
        // GL reads bottom row first; frames go out top row first.
        size_t stride = size_t(m_width) * 4;
        for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = m_pixels.data() + size_t(top) * stride;
            uint8_t* b = m_pixels.data() + size_t(bottom) * stride;
            std::memcpy(m_row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, m_row.data(), stride);
        }
        sink->frameReady(FrameView { m_width, m_height, m_pixels.data() });
    }
    m_pacer.waitForNextSlot();
}

bool EglSurface::hasExtension(const std::string& name) const
{
    if (eglGetCurrentContext() == EGL_NO_CONTEXT || name.empty())
        return false;
    return hasWord(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void* EglSurface::procAddress(const char* name) const { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

} // namespace host
