// The GL surface glue: the launch sets the surface up on one thread and releases it, the drawing thread
// binds, draws and presents, and the presented frame reaches the sink.
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "platform/Launch.h"
#include "platform/ShellContext.h"
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class CapturingSink : public host::FrameSink {
public:
    void frameReady(const host::FrameView& frame) override
    {
        std::lock_guard lock(m_mutex);
        m_width = frame.width;
        m_height = frame.height;
        m_pixels.assign(frame.rgba, frame.rgba + size_t(frame.width) * size_t(frame.height) * 4);
        ++m_frames;
    }
    uint32_t pixel(int x, int y)
    {
        std::lock_guard lock(m_mutex);
        const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    int frames()
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    int m_width = 0;
    int m_height = 0;

private:
    std::mutex m_mutex;
    std::vector<uint8_t> m_pixels;
    int m_frames = 0;
};

} // namespace

TEST(SurfaceGlue, AFrameClearedOnADrawingThreadIsPresentedRed)
{
    CapturingSink sink;
    std::string error;
    std::unique_ptr<host::GlSurface> surface = platform::createLaunchSurface(48, 32, sink, error);
    ASSERT_TRUE(surface) << error;
    platform::shellContext().surface = surface.get();

    std::vector<int> states;
    std::thread drawing([&] {
        EGLstart();
        states.push_back(glViewState.load());
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EGLWaitGL();
        states.push_back(glViewState.load());
        // The next frame binds again; with the framebuffer destroyed it draws into nothing and does no harm.
        EGLstop();
        EGLWaitNative();
        glClear(GL_COLOR_BUFFER_BIT);
        surface->release();
    });
    drawing.join();
    platform::shellContext().surface = nullptr;

    EXPECT_EQ(states, (std::vector<int> { 1, 0 }));
    ASSERT_EQ(sink.frames(), 1);
    ASSERT_EQ(sink.m_width, 48);
    ASSERT_EQ(sink.m_height, 32);
    for (auto [x, y] : { std::pair { 0, 0 }, { 47, 0 }, { 0, 31 }, { 47, 31 } })
        EXPECT_EQ(sink.pixel(x, y), 0xFF0000FFu) << x << "," << y;
}

TEST(SurfaceGlue, WithoutASurfaceEveryFunctionDoesNothing)
{
    ASSERT_EQ(platform::shellContext().surface, nullptr);
    EGLstart();
    setGLBufferDepth(24);
    EGLWaitGL();
    EGLstop();
    EXPECT_EQ(glViewState.load(), 0);
}
