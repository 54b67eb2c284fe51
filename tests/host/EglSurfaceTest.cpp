#include "egl/EglSurface.h"
#include "host/GlSurface.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

// Keeps the last frame handed over by the drawing thread.
class CapturingSink : public host::FrameSink {
public:
    void frameReady(const host::FrameView& frame) override
    {
        std::lock_guard lock(m_mutex);
        width = frame.width;
        height = frame.height;
        pixels.assign(frame.rgba, frame.rgba + size_t(frame.width) * size_t(frame.height) * 4);
        ++frames;
    }
    uint32_t pixel(int x, int y) const
    {
        const uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    int width = 0;
    int height = 0;
    int frames = 0;
    std::vector<uint8_t> pixels;

private:
    std::mutex m_mutex;
};

std::unique_ptr<host::GlSurface> makeSurface(int width, int height)
{
    std::string error;
    auto surface = host::createGlSurface(width, height, error);
    EXPECT_TRUE(surface) << error;
    return surface;
}

} // namespace

TEST(EglSurface, ADrawingThreadClearsToRedAndTheFrameIsReadBackTopRowFirst)
{
    auto surface = makeSurface(64, 48);
    ASSERT_TRUE(surface);
    CapturingSink sink;
    surface->setFrameSink(&sink);
    surface->setPresentRate(0);
    std::thread drawing([&] {
        ASSERT_TRUE(surface->makeCurrent());
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A green 4x2 block in GL's bottom-left corner must arrive in the frame's bottom rows.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 2);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        surface->present();
        surface->release();
    });
    drawing.join();
    ASSERT_EQ(sink.frames, 1);
    ASSERT_EQ(sink.width, 64);
    ASSERT_EQ(sink.height, 48);
    EXPECT_EQ(sink.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(63, 0), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(63, 47), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(0, 47), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(3, 46), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(4, 47), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(0, 45), 0xFF0000FFu);
}

TEST(EglSurface, DrawsTrianglesThroughTheFullSizeViewport)
{
    auto surface = makeSurface(32, 32);
    ASSERT_TRUE(surface);
    CapturingSink sink;
    surface->setFrameSink(&sink);
    surface->setPresentRate(0);
    std::thread drawing([&] {
        ASSERT_TRUE(surface->makeCurrent());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Screen coordinates: y grows downwards, as the 2D drawing above this layer uses them.
        glOrthof(0, 32, 32, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat quad[] = { 16, 0, 32, 0, 16, 16, 32, 16 }; // top-right quarter
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, quad);
        glColor4f(0, 0, 1, 1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        surface->present();
        surface->release();
    });
    drawing.join();
    ASSERT_EQ(sink.frames, 1);
    EXPECT_EQ(sink.pixel(20, 4), 0x0000FFFFu);
    EXPECT_EQ(sink.pixel(31, 15), 0x0000FFFFu);
    EXPECT_EQ(sink.pixel(4, 4), 0x000000FFu);
    EXPECT_EQ(sink.pixel(20, 20), 0x000000FFu);
}

TEST(EglSurface, ContextMovesBetweenThreadsAndBuffersCanBeRebuilt)
{
    auto surface = makeSurface(16, 16);
    ASSERT_TRUE(surface);
    auto* egl = static_cast<host::EglSurface*>(surface.get());
    CapturingSink sink;
    surface->setFrameSink(&sink);
    surface->setPresentRate(0);
    std::thread first([&] {
        ASSERT_TRUE(surface->makeCurrent());
        EXPECT_TRUE(surface->hasExtension("GL_OES_framebuffer_object"));
        EXPECT_FALSE(surface->hasExtension("GL_OES_framebuffer"));
        EXPECT_NE(surface->procAddress("glDrawTexiOES"), nullptr);
        surface->setDepthBits(24);
        EXPECT_EQ(egl->depthBits(), 24);
        surface->setDepthBits(16);
        EXPECT_EQ(egl->depthBits(), 16);
        surface->setDepthBits(32);
        EXPECT_EQ(egl->depthBits(), 24);
        // After the framebuffer is gone a present hands over nothing.
        surface->destroyFramebuffer();
        surface->present();
        surface->release();
    });
    first.join();
    EXPECT_EQ(sink.frames, 0);
    std::thread second([&] {
        ASSERT_TRUE(surface->setupBuffers());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        surface->present();
        surface->release();
    });
    second.join();
    ASSERT_EQ(sink.frames, 1);
    EXPECT_EQ(sink.pixel(15, 15), 0x0000FFFFu);
}

TEST(EglSurface, RejectsBadSizes)
{
    std::string error;
    EXPECT_FALSE(host::createGlSurface(0, 10, error));
    EXPECT_FALSE(host::createGlSurface(10, 100000, error));
}
