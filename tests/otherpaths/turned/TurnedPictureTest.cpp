// A landscape, orientation-following build that draws only 2D, in software: its picture is turned onto the
// upright screen as the image view turns it, and a touch on the screen lands on the output pixel shown there.
#include "CapturingFrameSink.h"
#include "EGLSurfaceControl.h"
#include "FakeProgramRun.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "WhiteDot.h"
#include "platform/Orientation.h"
#include "platform/ShellContext.h"
#include <gtest/gtest.h>

namespace {

using otherpaths::Point;
using otherpaths::whiteDotOn;

class TurnedPicture : public testing::Test {
protected:
    void SetUp() override { platform::shellContext().frameSink = &sink; }
    void TearDown() override
    {
        platform::shellContext().frameSink = nullptr;
        freeFrameBuffers();
        landscapeModeOrientationCache = 0;
        currentDeviceOrientation = 0;
        in2dmode.store(0);
    }
    void useOutput(int width, int height, int cache)
    {
        outputWidth = width;
        outputHeight = height;
        landscapeModeOrientationCache = cache;
        allocateFrameBuffers();
        in2dmode.store(1);
    }
    // One white pixel on black, at output (x, y).
    static void drawDot(Point at)
    {
        for (int i = 0; i < outputWidth * outputHeight; ++i)
            frameBufferPixels[i] = 0xFF000000u;
        frameBufferPixels[at.y * outputWidth + at.x] = 0xFFFFFFFFu;
    }
    testsupport::CapturingFrameSink sink;
};

TEST_F(TurnedPicture, ADotDrawnAtAnOutputPointShowsWhereATouchThereLands)
{
    struct Case {
        int cache;
        int width, height; // the output
        Point onScreen; // where the dot at output (50, 10) shows on the upright 64 x 96 screen
    };
    // A landscape output lies across the screen a quarter turn either way; upside down it is a half turn.
    for (const Case& c : { Case { 3, 96, 64, { 10, 45 } }, Case { 1, 96, 64, { 53, 50 } },
             Case { 2, 64, 96, { 13, 85 } }, Case { 0, 64, 96, { 50, 10 } } }) {
        useOutput(c.width, c.height, c.cache);
        drawDot({ 50, 10 });
        ASSERT_TRUE(frameBufferUpdate()) << "cache " << c.cache;
        EXPECT_EQ(sink.width(), 64) << "cache " << c.cache;
        EXPECT_EQ(sink.height(), 96) << "cache " << c.cache;
        Point shown = whiteDotOn(sink);
        EXPECT_EQ(shown, c.onScreen) << "cache " << c.cache << ": at " << shown.x << "," << shown.y;
        platform::TouchPoint touched = platform::viewTouchToOutput(shown.x, shown.y);
        EXPECT_EQ((Point { touched.x, touched.y }), (Point { 50, 10 })) << "cache " << c.cache;
    }
}

TEST_F(TurnedPicture, TurningTheDeviceTurnsTheNextFrameThoughItsPixelsRepeat)
{
    useOutput(96, 64, 3);
    currentDeviceOrientation = 3;
    drawDot({ 50, 10 });
    ASSERT_TRUE(frameBufferUpdate());
    EXPECT_FALSE(frameBufferUpdate()) << "the same picture is not shown twice";

    // The other landscape: the same size, a half turn.
    platform::didRotate(4);
    EXPECT_EQ(landscapeModeOrientationCache, 1);
    ASSERT_TRUE(frameBufferUpdate());
    EXPECT_EQ(whiteDotOn(sink), (Point { 53, 50 }));

    // Upright: the output is the screen itself, so the buffer is read 64 across.
    platform::didRotate(1);
    EXPECT_EQ(outputWidth, 64);
    ASSERT_TRUE(frameBufferUpdate());
    EXPECT_EQ(sink.width(), 64);
    drawDot({ 50, 10 });
    ASSERT_TRUE(frameBufferUpdate());
    EXPECT_EQ(whiteDotOn(sink), (Point { 50, 10 }));
}

// The whole program, in landscape on an upright 320 x 480 phone: the window keeps the screen's shape, the
// launch image stands upright on it, and a touch lands turned.
TEST(TurnedProgram, TheWindowIsUprightAndTouchesLandTurned)
{
    otherpaths::FakeProgramRun run;
    golden::Picture launch;
    launch.width = 32;
    launch.height = 48;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            launch.rgba.insert(launch.rgba.end(), { 0, uint8_t(y < 24 ? 0xFF : 0), uint8_t(y < 24 ? 0 : 0xFF), 0xFF });
    std::string error;
    ASSERT_TRUE(golden::writePng(run.bundleDir() + "/Default_png", launch, error)) << error;
    ASSERT_EQ(run.run("iphone", "at 400 down 11 21\nat 600 key -5\n"), 0) << run.stderrText();

    golden::Picture first, second;
    ASSERT_TRUE(run.frame(1, first));
    ASSERT_TRUE(run.frame(2, second));
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(otherpaths::rgbAt(first, 160, 10), 0x00FF00u) << "green at the top, as the file has it";
    EXPECT_EQ(otherpaths::rgbAt(first, 160, 470), 0x0000FFu);
    EXPECT_EQ(second.width, 320) << "the application's frames are turned as well";
    EXPECT_EQ(otherpaths::rgbAt(second, 160, 240), 0xFF0000u);
    // The output is 480 x 320, turned for interface rotation 3: screen (11, 21) shows output (458, 11).
    EXPECT_GE(platformtest::indexOf(run.log(), "pointerPressed 458 11"), 0) << platformtest::joined(run.log());
}

} // namespace
