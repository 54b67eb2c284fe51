// A landscape, orientation-following build that draws only 2D, in software, through the display: what the
// canvas paints is turned onto the upright screen, a touch there lands on the painted pixel, and turning the
// device upright paints at the new size, no longer turned.
#include "CapturingFrameSink.h"
#include "DisplayShellHooks.h"
#include "DisplaySpineFixture.h"
#include "EGLSurfaceControl.h"
#include "FrameBufferPath.h"
#include "WhiteDot.h"
#include "platform/Orientation.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include "xyz.h"

namespace displaytest {
namespace {

    using otherpaths::Point;
    using otherpaths::whiteDotOn;

    // Black, with one white pixel at (50, 10).
    class DotCanvas : public RecordingCanvas {
    public:
        void paint(JavaPtr<Graphics> g) override
        {
            g->setColor(0x000000);
            // The black fill covers the canvas's full size, so the white dot is the only white
            // pixel on the frame.
            g->fillRect(0, 0, getWidth(), getHeight());
            g->setColor(0xFFFFFF);
            g->fillRect(50, 10, 1, 1);
        }
    };

    class TurnedFrame : public DisplaySpine {
    protected:
        void SetUp() override
        {
            DisplaySpine::SetUp();
            outputWidth = 96;
            outputHeight = 64;
            // Cache and current device orientation 3 agree, so the build starts in that landscape
            // with a 96 x 64 output. The frame buffers are allocated only after that size is set.
            landscapeModeOrientationCache = 3;
            currentDeviceOrientation = 3;
            Display::screenWidth.store(96);
            Display::screenHeight.store(64);
            allocateFrameBuffers();
            in2dmode.store(1);
            sendInputsPlease.store(1);
            // Frames go to the capturing sink, which is set before the master Graphics is created
            // and before anything paints.
            platform::shellContext().frameSink = &sink;
            registerDisplayShellHooks();
            platform::shellHooks().display.createMasterGraphics();
            canvas = JavaPtr<DotCanvas>(new DotCanvas());
            canvas->TOLVinvokeconstructor(false);
            display->setCurrent(canvas);
        }
        void TearDown() override
        {
            sendInputsPlease.store(0);
            platform::shellContext().frameSink = nullptr;
            canvas = nullptr;
            DisplaySpine::TearDown();
            freeFrameBuffers();
            landscapeModeOrientationCache = 0;
            currentDeviceOrientation = 0;
            in2dmode.store(0);
        }
        // Each call paints the whole canvas once, and the frame counts below check for one frame
        // per repaint.
        void repaint() { canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight()); }
        testsupport::CapturingFrameSink sink;
        JavaPtr<DotCanvas> canvas;
    };

    TEST_F(TurnedFrame, WhatTheCanvasPaintsIsTurnedOntoTheScreenAndATouchThereLandsOnIt)
    {
        EXPECT_EQ(canvas->getWidth(), 96);
        repaint();
        ASSERT_EQ(sink.frames(), 1);
        // The sink receives the upright 64 x 96 screen, although the canvas is 96 wide.
        EXPECT_EQ(sink.width(), 64);
        EXPECT_EQ(sink.height(), 96);
        Point shown = whiteDotOn(sink);
        // Cache 3 maps screen (x, y) to output (W-1-y, x), and with W = 96, (10, 45) gives (95-45,
        // 10) = (50, 10). The press below checks exactly that.
        EXPECT_EQ(shown, (Point { 10, 45 }));
        canvas->clear();
        platform::TouchPoint p = platform::viewTouchToOutput(shown.x, shown.y);
        xyzMouseDown(p.x, p.y);
        EXPECT_EQ(canvas->names(), std::vector<std::string> { "press 50,10" });
    }

    TEST_F(TurnedFrame, TurningUprightPaintsAtTheNewSizeNoLongerTurned)
    {
        repaint();
        // Turning upright makes the canvas and the master Graphics 64 wide, and the next frame is
        // not turned, so the dot shows where it was drawn.
        platform::didRotate(1);
        EXPECT_EQ(canvas->getWidth(), 64);
        EXPECT_EQ(Display::masterGraphics.load()->targetWidth, 64);
        repaint();
        ASSERT_EQ(sink.frames(), 2);
        EXPECT_EQ(sink.width(), 64);
        EXPECT_EQ(whiteDotOn(sink), (Point { 50, 10 }));
    }

} // namespace
} // namespace displaytest
