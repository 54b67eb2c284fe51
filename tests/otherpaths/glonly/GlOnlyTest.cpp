// A build without the image view, working in points: no launch image, no software frames, the GL view on
// screen from the launch on; on a retina screen the output is the screen's size in points.
#include "EGLSurfaceControl.h"
#include "FakeProgramRun.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "platform/Launch.h"
#include "platform/LaunchImage.h"
#include <gtest/gtest.h>

namespace {

TEST(GlOnly, ARetinaScreenIsMeasuredInPointsWithThePlainLaunchImageName)
{
    const host::DeviceProfile& retina = *host::findDeviceProfile("iphone-retina");
    platform::OutputMeasure measure = platform::measureOutput(retina, false);
    EXPECT_EQ(measure.width, 320);
    EXPECT_EQ(measure.height, 480);
    EXPECT_EQ(measure.shiftScale, 0);
    EXPECT_EQ(platform::launchImageNames(retina, false), std::vector<std::string> { "/Default.png" });
}

TEST(GlOnly, ThereIsNoSoftwareFrameToPresent)
{
    outputWidth = 32;
    outputHeight = 48;
    allocateFrameBuffers();
    EXPECT_EQ(frameBufferPixels, nullptr);
    EXPECT_EQ(frameBufferPixelsCopy, nullptr);
    in2dmode.store(1);
    EXPECT_FALSE(frameBufferUpdate());
    in2dmode.store(0);
}

// The whole program on a retina phone: the points picture is shown at twice its size, the bundle's launch
// image is never shown, and touches arrive in points.
TEST(GlOnlyProgram, TheApplicationsFirstFrameIsTheFirstPictureAndTouchesArriveInPoints)
{
    otherpaths::FakeProgramRun run;
    golden::Picture launch;
    launch.width = 32;
    launch.height = 48;
    launch.rgba.assign(size_t(32 * 48 * 4), 0xFF); // white
    std::string error;
    ASSERT_TRUE(golden::writePng(run.bundleDir() + "/Default_png", launch, error)) << error;
    ASSERT_EQ(run.run("iphone-retina", "at 400 down 21 41\nat 600 key -5\n"), 0) << run.stderrText();

    golden::Picture first;
    ASSERT_TRUE(run.frame(1, first));
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 960);
    EXPECT_EQ(otherpaths::rgbAt(first, 0, 0), 0xFF0000u) << "the application's red, not the launch image";
    EXPECT_EQ(otherpaths::rgbAt(first, 639, 959), 0xFF0000u);
    EXPECT_GE(platformtest::indexOf(run.log(), "pointerPressed 10 20"), 0) << platformtest::joined(run.log());
}

} // namespace
