// The GL surface glue: the launch sets the surface up on one thread and releases it, the drawing thread
// binds, draws and presents, and the presented frame reaches the sink.
#include "CapturingFrameSink.h"
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "platform/Launch.h"
#include "platform/ShellContext.h"
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using testsupport::CapturingFrameSink;

TEST(SurfaceGlue, AFrameClearedOnADrawingThreadIsPresentedRed)
{
    CapturingFrameSink sink;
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
        // The next frame builds the destroyed framebuffer again and draws as before.
        EGLstop();
        EGLWaitNative();
        glClear(GL_COLOR_BUFFER_BIT);
        surface->release();
    });
    drawing.join();
    platform::shellContext().surface = nullptr;

    EXPECT_EQ(states, (std::vector<int> { 1, 0 }));
    ASSERT_EQ(sink.frames(), 1);
    ASSERT_EQ(sink.width(), 48);
    ASSERT_EQ(sink.height(), 32);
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
