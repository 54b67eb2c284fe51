// The software frame path: the master Graphics draws into the platform's frame buffer, and each flushed frame
// reaches the frame sink, the same sink the GL path presents to.
#include "CapturingFrameSink.h"
#include "DisplayShellHooks.h"
#include "DisplaySpineFixture.h"
#include "EGLSurfaceControl.h"
#include "FrameBufferPath.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"

namespace displaytest {
namespace {

    using javax::microedition::lcdui::takePictureChanged;

    // Red on the left half, blue on the right, a green square at (10, 20).
    class TwoColourCanvas : public game::GameCanvas {
    public:
        void paint(JavaPtr<Graphics> g) override
        {
            int w = getWidth(), h = getHeight();
            g->setColor(0xFF0000);
            g->fillRect(0, 0, w / 2, h);
            g->setColor(0x0000FF);
            g->fillRect(w / 2, 0, w - w / 2, h);
            g->setColor(0x00FF00);
            g->fillRect(10, 20, 5, 5);
            painted.fetch_add(1);
        }
        std::atomic<int> painted { 0 };
    };

    JavaPtr<TwoColourCanvas> newTwoColourCanvas()
    {
        JavaPtr<TwoColourCanvas> c(new TwoColourCanvas());
        c->TOLVinvokeconstructor(false);
        return c;
    }

    class SoftwareFrame : public DisplaySpine {
    protected:
        void SetUp() override
        {
            DisplaySpine::SetUp();
            allocateFrameBuffers();
            in2dmode.store(1);
            platform::shellContext().frameSink = &sink;
            registerDisplayShellHooks();
            platform::shellHooks().display.createMasterGraphics();
            master = Display::masterGraphics.load();
        }
        void TearDown() override
        {
            platform::shellContext().frameSink = nullptr;
            DisplaySpine::TearDown();
            freeFrameBuffers();
        }

        void expectTwoColourFrame()
        {
            ASSERT_EQ(sink.width(), outputWidth);
            ASSERT_EQ(sink.height(), outputHeight);
            EXPECT_EQ(sink.pixel(0, 0), 0xFF0000FFu);
            EXPECT_EQ(sink.pixel(outputWidth - 1, outputHeight - 1), 0x0000FFFFu);
            EXPECT_EQ(sink.pixel(12, 22), 0x00FF00FFu);
            EXPECT_EQ(sink.pixel(15, 22), 0xFF0000FFu) << "the square is 5 pixels wide";
        }

        testsupport::CapturingFrameSink sink;
    };

    TEST_F(SoftwareFrame, TheFrameBufferStartsOpaqueBlackAndIsTheMasterGraphicsTarget)
    {
        ASSERT_NE(frameBufferPixels, nullptr);
        EXPECT_EQ(frameBufferPixels[0], 0xFF000000u);
        EXPECT_EQ(master->targetPixels, frameBufferPixels);
        EXPECT_EQ(master->getClipWidth(), outputWidth);
    }

    TEST_F(SoftwareFrame, AFrameDrawnByGraphicsReachesTheSinkWithItsPixels)
    {
        auto canvas = newTwoColourCanvas();
        display->setCurrent(canvas);
        canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
        ASSERT_EQ(sink.frames(), 1);
        expectTwoColourFrame();
        // The picture is taken from the copy: drawing on does not change a frame already handed over.
        EXPECT_EQ(getFrameBufferPixels(nullptr), frameBufferPixelsCopy);
    }

    TEST_F(SoftwareFrame, NothingIsPresentedWhileTheGlViewIsOnScreen)
    {
        auto canvas = newTwoColourCanvas();
        display->setCurrent(canvas);
        eglStart();
        canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
        EXPECT_EQ(sink.frames(), 0);
        eglStop();
        canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
        EXPECT_EQ(sink.frames(), 1);
    }

    // A frame that shows what the last presented one showed leaves the window alone and changes no picture.
    TEST_F(SoftwareFrame, AFrameThatRepeatsTheLastIsNotPresentedAgain)
    {
        auto canvas = newTwoColourCanvas();
        display->setCurrent(canvas);
        takePictureChanged();
        canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
        EXPECT_EQ(sink.frames(), 1);
        EXPECT_TRUE(takePictureChanged());
        canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
        EXPECT_EQ(canvas->painted.load(), 2);
        EXPECT_EQ(sink.frames(), 1);
        EXPECT_FALSE(takePictureChanged());

        frameBufferPixels[0] = 0xFFFFFFFFu; // one pixel differs from the picture shown
        frameBufferUpdate();
        EXPECT_EQ(sink.frames(), 2);
        EXPECT_EQ(sink.pixel(0, 0), 0xFFFFFFFFu);

        // Back from the GL view, the window shows some other picture: the same frame is presented again.
        eglStart();
        eglStop();
        frameBufferUpdate();
        EXPECT_EQ(sink.frames(), 3);
    }

    class ThreadsSoftwareFrame : public SoftwareFrame { };

    TEST_F(ThreadsSoftwareFrame, ARepaintIsPaintedByThePaintUserThreadAndReachesTheSink)
    {
        Display::threadedRepaintSetup();
        JavaPtr<java::lang::Thread> paintThread;
        {
            std::lock_guard lock(Display::displayMutex);
            paintThread = Display::threadedRepaintThread;
        }
        auto canvas = newTwoColourCanvas();
        display->setCurrent(canvas);
        canvas->repaint();
        canvas->serviceRepaints();
        EXPECT_EQ(canvas->painted.load(), 1);
        expectTwoColourFrame();
        Display::threadedRepaintTidyUp();
        paintThread->join();
    }

} // namespace
} // namespace displaytest
