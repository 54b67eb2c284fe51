// A landscape, orientation-following build that draws 2D over GL: the launch orientation, the rotation
// handler, touches on the GL view rotated into output pixels, and frames turned the same way.
#include "DisplayShellHooks.h"
#include "DisplaySpineFixture.h"
#include "TwoDOverThreeDTestSupport.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/Launch.h"
#include "platform/Orientation.h"
#include "xyz.h"
#include <algorithm>

namespace displaytest {
namespace {

    TEST(LandscapeLaunch, StartsInTheLandscapeOfItsConstantWhenTheDeviceReportsNone)
    {
        // The test name says the host reports no orientation, so the landscape constant, 3,
        // becomes both the cached interface orientation and the current device orientation.
        EXPECT_TRUE(platform::orientationStartUp(platform::hostDeviceOrientation()));
        EXPECT_EQ(landscapeModeOrientationCache, 3);
        EXPECT_EQ(currentDeviceOrientation, 3);
        // With landscape asked for, the "iphone" profile measures 480 x 320, its upright 320 x 480
        // screen turned on its side.
        platform::OutputMeasure measure = platform::measureOutput(*host::findDeviceProfile("iphone"), true);
        EXPECT_EQ(measure.width, 480);
        EXPECT_EQ(measure.height, 320);
    }

    class Rotation : public DisplaySpine {
    protected:
        void SetUp() override
        {
            DisplaySpine::SetUp();
            registerDisplayShellHooks();
            canvas = newCanvas();
            display->setCurrent(canvas);
            canvas->clear();
            // sendInputsPlease lets presses reach the canvas, and in2dmode 0 selects the GL path,
            // whose touches are rotated. The reset flag starts at 0 so a rotation that sets it can
            // be seen.
            sendInputsPlease.store(1);
            in2dmode.store(0);
            sizeChangedResetGLView.store(0);
        }
        void TearDown() override
        {
            sendInputsPlease.store(0);
            // The cache goes back to 0 so later tests see unrotated touches.
            landscapeModeOrientationCache = 0;
            canvas = nullptr;
            DisplaySpine::TearDown();
        }
        // A press as the view's touch handler delivers it.
        static void touch(int x, int y)
        {
            // The view pixel is mapped to an output pixel by the current cache and in2dmode, then
            // pressed, which the recording canvas logs as "press x,y".
            platform::TouchPoint p = platform::viewTouchToOutput(x, y);
            xyzMouseDown(p.x, p.y);
        }
        JavaPtr<RecordingCanvas> canvas;
    };

    TEST_F(Rotation, TouchesOnTheGlViewLandAtTheRotatedOutputPixels)
    {
        outputWidth = 480;
        outputHeight = 320;
        struct Case {
            int cache;
            std::string expected;
        };
        // A touch at view pixel (10, 20) of the upright screen, W = 480, H = 320.
        for (const Case& c : { Case { 0, "press 10,20" }, Case { 1, "press 20,309" }, Case { 2, "press 469,299" },
                 Case { 3, "press 459,10" } }) {
            // The expected points follow from W = 480 and H = 320. Cache 1 gives (y, H-1-x) = (20,
            // 309), cache 2 gives (W-1-x, H-1-y) = (469, 299), and cache 3 gives (W-1-y, x) =
            // (459, 10).
            landscapeModeOrientationCache = c.cache;
            canvas->clear();
            touch(10, 20);
            EXPECT_EQ(canvas->names(), std::vector<std::string> { c.expected }) << "cache " << c.cache;
        }
        // The software picture is turned by its view, so its touches arrive as they are.
        in2dmode.store(1);
        // The cache is still 3 from the last case, yet the point passes unchanged because in2dmode
        // is now 1.
        canvas->clear();
        touch(10, 20);
        EXPECT_EQ(canvas->names(), std::vector<std::string> { "press 10,20" });
    }

    TEST_F(Rotation, TurningTheDeviceTurnsTheInterfaceAndResizesTheDisplayOnlyAcrossKinds)
    {
        outputWidth = 320;
        outputHeight = 480;
        // The device starts upright with a 320 x 480 output. Turning to 3 crosses from portrait to
        // landscape, so the output, the Display's screen size and the master Graphics all become
        // 480 wide, and the GL view is flagged to be set up again.
        currentDeviceOrientation = 1;
        landscapeModeOrientationCache = 0;
        platform::didRotate(3);
        EXPECT_EQ(landscapeModeOrientationCache, 3);
        EXPECT_EQ(outputWidth, 480);
        EXPECT_EQ(Display::screenWidth.load(), 480);
        EXPECT_EQ(Display::screenHeight.load(), 320);
        EXPECT_EQ(master->targetWidth, 480);
        // exchange reads the flag and clears it, so the check further down only sees a reset made
        // by the later rotations.
        EXPECT_EQ(sizeChangedResetGLView.exchange(0), 1) << "the GL view is set up again";

        platform::didRotate(3);
        platform::didRotate(0);
        platform::didRotate(5);
        EXPECT_EQ(landscapeModeOrientationCache, 3) << "the same, and unreported orientations, are ignored";
        // Device orientation 4 maps to cache 1. Both are landscape, so no resize is flagged.
        platform::didRotate(4);
        EXPECT_EQ(landscapeModeOrientationCache, 1);
        EXPECT_EQ(sizeChangedResetGLView.load(), 0) << "landscape to landscape keeps the size";
        // Orientation 2 is a portrait kind, so the sizes swap back: the output is 320 wide and the
        // screen 480 high.
        platform::didRotate(2);
        EXPECT_EQ(landscapeModeOrientationCache, 2);
        EXPECT_EQ(outputWidth, 320);
        EXPECT_EQ(Display::screenHeight.load(), 480);
    }

} // namespace
} // namespace displaytest

namespace gl2dtest {
namespace {

    // The GL surface is the upright screen (64 x 96); the output lies across it (96 x 64).
    class LandscapeFrames : public TwoDOverThreeDFixture {
    protected:
        void SetUp() override
        {
            // The cache is set before the base fixture's SetUp runs. The screen size and output
            // are then stored landscape, kHeight across and kWidth down.
            landscapeModeOrientationCache = 3;
            TwoDOverThreeDFixture::SetUp();
            Display::screenWidth.store(kHeight);
            Display::screenHeight.store(kWidth);
            // The Graphics is created after the screen size is stored, which is why its target
            // width is kHeight, as the first check in the test below expects.
            screen = jnew<Graphics>();
            outputWidth = kHeight;
            outputHeight = kWidth;
        }
        void TearDown() override
        {
            TwoDOverThreeDFixture::TearDown();
            landscapeModeOrientationCache = 0;
        }
    };

    TEST_F(LandscapeFrames, APixelDrawnAtAnOutputPointShowsWhereATouchThereLands)
    {
        ASSERT_EQ(screen->targetWidth, kHeight);
        drawFrame([](Graphics& g) {
            g.setColor(0x000000);
            g.fillRect(0, 0, kHeight, kWidth);
            g.setColor(0xFFFFFF);
            // One white pixel at output (70, 10) of the 96-wide landscape output; the captured
            // frame is the upright surface, kWidth across.
            g.fillRect(70, 10, 1, 1);
        });
        ASSERT_EQ(capture.last.width, kWidth);
        // The physical pixel whose touch lands at output (70, 10).
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (capture.last.rgb(x, y) != 0xFFFFFF)
                    continue;
                // Under the same quarter turn as cache 3 above, output (W-1-y, x) with W = 96
                // means output (70, 10) comes from physical (10, 25). The scan returns on the
                // first white pixel, and ending without one fails the test.
                platform::TouchPoint p = platform::rotateTouch(x, y, 3, kHeight, kWidth);
                EXPECT_EQ(p.x, 70);
                EXPECT_EQ(p.y, 10);
                return;
            }
        }
        ADD_FAILURE() << "the pixel was not drawn";
    }

    // The second size fills its buffer with exactly one huge page: that buffer is mapped memory, given back
    // the same way.
    TEST_F(LandscapeFrames, AnImmutableImagesPixelsAreFreedOnceItsTextureIsUploaded)
    {
        struct Case {
            int w, h;
        } cases[] = { { 4, 4 }, { 512, 1024 } };
        // Expected green is min(w, kHeight) * min(h, kWidth). For 4 x 4 that is 16, and 512 x 1024
        // is clipped to the whole 96 x 64 output, 6144 pixels.
        for (const Case& c : cases) {
            JavaPtr<Image> still = Image::createRGBImage(
                argbArray(std::vector<uint32_t>(size_t(c.w) * size_t(c.h), 0xFF00FF00u)), c.w, c.h, false);
            JavaPtr<Image> changing = Image::createImage(4, 4);
            // An image's texture is reached through the target of its cached Graphics.
            auto textureOf = [](const JavaPtr<Image>& img) { return img->cachedGraphics->targetTexture.get(); };
            // Before any frame is drawn, the still image's texture keeps its pixels in memory.
            ASSERT_NE(textureOf(still)->texturePixels, nullptr);
            drawFrame([&](Graphics& g) {
                g.setColor(0x000000);
                g.fillRect(0, 0, kHeight, kWidth);
                g.drawImage(still, 0, 0, 0);
                g.drawImage(changing, 10, 0, 0);
            });
            EXPECT_EQ(textureOf(still)->texturePixels, nullptr) << "the texture lives in GL alone";
            EXPECT_NE(textureOf(changing)->texturePixels, nullptr) << "a mutable image may still be drawn into";
            // Drawn again from GL alone.
            drawFrame([&](Graphics& g) {
                g.setColor(0x000000);
                g.fillRect(0, 0, kHeight, kWidth);
                g.drawImage(still, 0, 0, 0);
            });
            int green = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    green += capture.last.rgb(x, y) == 0x00FF00;
            EXPECT_EQ(green, std::min(c.w, kHeight) * std::min(c.h, kWidth)) << c.w << "x" << c.h;
        }
    }

} // namespace
} // namespace gl2dtest
