/*
 * Checks the GL surface made by host::createGlSurface against what its frame sink receives. In
 * each test a thread makes the surface current, issues real GL calls, presents and releases, and
 * the test then inspects the capturing sink. makeSurface sets the sink and an unpaced present
 * rate, and drawOnThread keeps the order makeCurrent, draw, present, release on one thread. The
 * cases cover readback orientation, a sink that wants no pixels, a full-size viewport draw, moving
 * the context to a second thread after the framebuffer is rebuilt, and refused sizes.
 */
#include "egl/EglSurface.h"
#include "CapturingFrameSink.h"
#include "headless/PngFrameSink.h"
#include "host/GlSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using testsupport::CapturingFrameSink;

// A surface that hands every frame to the sink, unpaced.
std::unique_ptr<host::GlSurface> makeSurface(int width, int height, CapturingFrameSink& sink)
{
    std::string error;
    // On failure the error string is filled in and shown in the expectation message, and the
    // caller's ASSERT then stops the test.
    auto surface = host::createGlSurface(width, height, error);
    EXPECT_TRUE(surface) << error;
    if (surface) {
        surface->setFrameSink(&sink);
        surface->setPresentRate(0);
    }
    return surface;
}

// Makes the surface current on a thread of its own, draws, presents and releases it there.
void drawOnThread(host::GlSurface& surface, const std::function<void()>& draw)
{
    // Capturing by reference is sound because join below waits for the thread; an ASSERT failure
    // inside the lambda returns from the lambda only, which skips the draw, present and release.
    std::thread drawing([&] {
        ASSERT_TRUE(surface.makeCurrent());
        draw();
        surface.present();
        surface.release();
    });
    drawing.join();
}

} // namespace

TEST(EglSurface, ADrawingThreadClearsToRedAndTheFrameIsReadBackTopRowFirst)
{
    CapturingFrameSink sink;
    auto surface = makeSurface(64, 48, sink);
    ASSERT_TRUE(surface);
    drawOnThread(*surface, [&] {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A green 4x2 block in GL's bottom-left corner must arrive in the frame's bottom rows.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 2);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    ASSERT_EQ(sink.frames(), 1);
    ASSERT_EQ(sink.width(), 64);
    ASSERT_EQ(sink.height(), 48);
    // Pixels compare as 0xRRGGBBAA with frame row 0 at the top. The green block cleared at GL rows
    // 0 to 1 and x 0 to 3 therefore appears at frame rows 46 to 47; (4, 47) and (0, 45) sit just
    // outside it and stay red.
    EXPECT_EQ(sink.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(63, 0), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(63, 47), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(0, 47), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(3, 46), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(4, 47), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(0, 45), 0xFF0000FFu);
}

TEST(EglSurface, ASinkThatWantsNoPixelsIsToldOfEachFrameAndTheDrawingStillLands)
{
    CapturingFrameSink capture;
    auto surface = makeSurface(16, 8, capture);
    ASSERT_TRUE(surface);
    host::NullFrameSink counter;
    // The counting sink replaces the capturing one, so the next two presents are counted but their
    // pixels are not read.
    surface->setFrameSink(&counter);
    std::thread drawing([&] {
        ASSERT_TRUE(surface->makeCurrent());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        surface->present();
        surface->present();
        // The frames went by unread; the next reader still sees what was drawn.
        surface->setFrameSink(&capture);
        // Only this third present reaches the capturing sink. It gives exactly one frame, still
        // holding the blue clear made before the first present.
        surface->present();
        surface->release();
    });
    drawing.join();
    EXPECT_EQ(counter.framesPresented(), 2);
    ASSERT_EQ(capture.frames(), 1);
    EXPECT_EQ(capture.pixel(15, 7), 0x0000FFFFu);
}

TEST(EglSurface, DrawsTrianglesThroughTheFullSizeViewport)
{
    CapturingFrameSink sink;
    auto surface = makeSurface(32, 32, sink);
    ASSERT_TRUE(surface);
    drawOnThread(*surface, [&] {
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
    });
    ASSERT_EQ(sink.frames(), 1);
    // The quad covers x 16 to 32 and y 0 to 16 in these top-down coordinates. (20, 4) and (31, 15)
    // fall inside it, (4, 4) lies to its left and (20, 20) lies below it.
    EXPECT_EQ(sink.pixel(20, 4), 0x0000FFFFu);
    EXPECT_EQ(sink.pixel(31, 15), 0x0000FFFFu);
    EXPECT_EQ(sink.pixel(4, 4), 0x000000FFu);
    EXPECT_EQ(sink.pixel(20, 20), 0x000000FFu);
}

TEST(EglSurface, ContextMovesBetweenThreadsAndBuffersCanBeRebuilt)
{
    CapturingFrameSink sink;
    auto surface = makeSurface(16, 16, sink);
    ASSERT_TRUE(surface);
    // depthBits is read through the concrete EglSurface type, which the test takes createGlSurface
    // to return.
    auto* egl = static_cast<host::EglSurface*>(surface.get());
    drawOnThread(*surface, [&] {
        EXPECT_TRUE(surface->hasExtension("GL_OES_framebuffer_object"));
        EXPECT_FALSE(surface->hasExtension("GL_OES_framebuffer"));
        EXPECT_NE(surface->procAddress("glDrawTexiOES"), nullptr);
        surface->setDepthBits(24);
        EXPECT_EQ(egl->depthBits(), 24);
        surface->setDepthBits(16);
        EXPECT_EQ(egl->depthBits(), 16);
        // A request for 32 bits reads back as 24, while requests for 16 and 24 are kept as asked.
        surface->setDepthBits(32);
        EXPECT_EQ(egl->depthBits(), 24);
        // After the framebuffer is gone a present hands over nothing.
        surface->destroyFramebuffer();
    });
    // The present after destroyFramebuffer handed nothing to the sink, so the count is still zero.
    EXPECT_EQ(sink.frames(), 0);
    std::thread second([&] {
        // The second thread calls setupBuffers instead of makeCurrent, and the clear and present
        // that follow must produce the single frame checked below.
        ASSERT_TRUE(surface->setupBuffers());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        surface->present();
        surface->release();
    });
    second.join();
    ASSERT_EQ(sink.frames(), 1);
    EXPECT_EQ(sink.pixel(15, 15), 0x0000FFFFu);
}

TEST(EglSurface, RejectsBadSizes)
{
    std::string error;
    EXPECT_FALSE(host::createGlSurface(0, 10, error));
    // A zero width and a height of 100000 are both refused.
    EXPECT_FALSE(host::createGlSurface(10, 100000, error));
}
