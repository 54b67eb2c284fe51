// A build that draws 2D in software and also uses GL: the GL view is made at launch but stays off screen, and
// the first GL frame swaps it in place of the software picture; stopping GL swaps the picture back.
#include "CapturingFrameSink.h"
#include "EGLSurfaceControl.h"
#include "FakeProgramRun.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "platform/Launch.h"
#include "platform/ShellContext.h"
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Writes the pixel to every frame buffer pixel, for example 48 × 32 = 1536 of them. The buffers
// must already be allocated at the current output size.
void fill(uint32_t pixel)
{
    for (int i = 0; i < outputWidth * outputHeight; ++i)
        frameBufferPixels[i] = pixel;
}

TEST(GlViewSwap, TheSoftwarePictureShowsUntilAGlFrameSwapsTheGlViewIn)
{
    testsupport::CapturingFrameSink sink;
    // The output size matches the 48×32 launch surface and is set before allocateFrameBuffers,
    // which sizes the buffers from it.
    outputWidth = 48;
    outputHeight = 32;
    std::string error;
    std::unique_ptr<host::GlSurface> surface = platform::createLaunchSurface(48, 32, sink, error);
    ASSERT_TRUE(surface) << error;
    platform::ShellContext& context = platform::shellContext();
    context.surface = surface.get();
    context.frameSink = &sink;
    allocateFrameBuffers();
    in2dmode.store(1);

    fill(0xFF0000FFu);
    // True when a software frame was presented to the sink.
    EXPECT_TRUE(frameBufferUpdate());
    EXPECT_EQ(sink.pixel(47, 31), 0xFF0000FFu) << "red, in software";

    std::vector<int> shown;
    std::thread drawing([&] {
        EGLstart();
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EGLWaitGL();
        // The three values recorded here are in2dmode after EGLstart, the result of the software
        // update while the GL view is showing, and in2dmode after EGLstop.
        shown.push_back(in2dmode.load());
        fill(0xFFFF0000u);
        shown.push_back(frameBufferUpdate());
        EGLstop();
        shown.push_back(in2dmode.load());
        surface->release();
    });
    drawing.join();
    EXPECT_EQ(shown, (std::vector<int> { 0, 0, 1 })) << "GL view on screen, no software frame, then back";
    // The red software frame and the green GL frame. The blue fill made while GL was on screen was
    // never presented.
    EXPECT_EQ(sink.frames(), 2);
    EXPECT_EQ(sink.pixel(0, 0), 0x00FF00FFu) << "green, read back from GL";

    // The blue pixels left in the buffer are presented now that in2dmode is 1 again.
    EXPECT_TRUE(frameBufferUpdate());
    EXPECT_EQ(sink.pixel(0, 0), 0x0000FFFFu) << "blue, in software again";
    // These globals are shared by the whole process, so they are put back for the tests that
    // follow.
    context.surface = nullptr;
    context.frameSink = nullptr;
    freeFrameBuffers();
    in2dmode.store(0);
}

TEST(GlViewSwapProgram, TheLaunchShowsTheSoftwarePictureUntilTheApplicationDrawsWithGl)
{
    otherpaths::FakeProgramRun run;
    // The exit status is expected to be 0. The run returns -1 when the child never started.
    ASSERT_EQ(run.run("iphone", "at 600 key -5\n"), 0) << run.stderrText();
    int frames = run.frameCount();
    ASSERT_GE(frames, 2);
    golden::Picture first, last;
    ASSERT_TRUE(run.frame(1, first));
    ASSERT_TRUE(run.frame(frames, last));
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(otherpaths::rgbAt(first, 160, 240), 0xFF0000u) << "the first frames are drawn in software";
    EXPECT_EQ(last.width, 320);
    EXPECT_EQ(otherpaths::rgbAt(last, 160, 240), 0x00FF00u) << "then GL's, once its view is on screen";
}

} // namespace
