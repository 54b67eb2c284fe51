/*
 * Drives Canvas::repaint, repaintReal, flushGraphics and serviceRepaints on the DisplaySpine
 * fixture's display, reading back the RecordingCanvas log and the FrameLog counters. A repaint of
 * the current canvas paints inside the call, presents one frame, and then drains the callSerially
 * queue in slot order. Each drain runs at most four entries, and each queued object only once.
 * Flags on Displayable, MIDlet and Canvas decide whether frames are presented, closed unseen or
 * skipped altogether.
 */
#include "DisplaySpineFixture.h"
#include "java/lang/System.h"
#include <cstdio>

namespace displaytest {
namespace {

    using Names = std::vector<std::string>;

    // A runnable that records its run in a shared log, and may queue another one when it runs.
    class LoggingRunnable : public java::lang::Object, public virtual java::lang::Runnable {
    public:
        TOLV_CLASS(LoggingRunnable, "displaytest.LoggingRunnable", java::lang::Object, Runnable)
        LoggingRunnable(RecordingCanvas* log, std::string name)
            : m_log(log)
            , m_name(std::move(name))
        {
        }
        void run() override
        {
            m_log->record("run " + m_name);
            if (queueWhenRun)
                Display::getDisplay(nullptr)->callSerially(queueWhenRun);
        }
        // Null unless a test sets it; run then queues it on the display returned by
        // getDisplay(nullptr).
        JavaPtr<java::lang::Runnable> queueWhenRun;

    private:
        // Not owned: the canvas is kept alive by the test's own JavaPtr.
        RecordingCanvas* m_log;
        std::string m_name;
    };

    // Every runnable here logs into a canvas's log, so the order of runs shows up beside the paint
    // events.
    JavaPtr<LoggingRunnable> runnable(const JavaPtr<RecordingCanvas>& log, std::string name)
    {
        return JavaPtr<LoggingRunnable>(new LoggingRunnable(log.get(), std::move(name)));
    }

    class CanvasRepaint : public DisplaySpine { };

    TEST_F(CanvasRepaint, PaintsWholeScreenPresentsThenRunsUpToFourSerialCalls)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        for (const char* name : { "a", "b", "c", "d", "e" })
            display->callSerially(runnable(canvas, name));
        canvas->record("repaint");
        canvas->repaint();

        // Recording "repaint" first proves that the paint and the serial calls all happen inside
        // the call; 0,0,320,480 is the whole fixture screen.
        EXPECT_EQ(canvas->names(), (Names { "repaint", "paint 0,0,320,480", "run a", "run b", "run c", "run d" }));
        EXPECT_EQ(FrameLog::presented.load(), 1);
        // The fifth was dropped, not kept for later.
        canvas->clear();
        canvas->repaint();
        EXPECT_EQ(canvas->names(), Names { "paint 0,0,320,480" });
    }

    TEST_F(CanvasRepaint, ARunnableQueuedTwiceRunsOnce)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        auto r = runnable(canvas, "once");
        display->callSerially(r);
        // The second callSerially of the same object adds nothing.
        display->callSerially(r);
        canvas->repaint();
        EXPECT_EQ(canvas->names(), (Names { "paint 0,0,320,480", "run once" }));
    }

    TEST_F(CanvasRepaint, ARunnableQueuedDuringTheDrainWaitsForTheNextRepaint)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        auto first = runnable(canvas, "first");
        first->queueWhenRun = runnable(canvas, "late");
        display->callSerially(first);
        display->callSerially(runnable(canvas, "second"));
        // "late" takes the lowest free slot, slot 0, which this drain has already passed.
        canvas->repaint();
        // Trace: first sits in slot 0 and second in slot 1; running first frees slot 0, late lands
        // there, and the drain moves on to slot 1.
        EXPECT_EQ(canvas->names(), (Names { "paint 0,0,320,480", "run first", "run second" }));
        canvas->clear();
        canvas->repaint();
        EXPECT_EQ(canvas->names(), (Names { "paint 0,0,320,480", "run late" }));
    }

    TEST_F(CanvasRepaint, RegionBecomesTheClipAndStaysSet)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        canvas->repaint(10, 20, 30, 40);
        EXPECT_EQ(canvas->names(), Names { "paint 10,20,30,40" });
        // The clip is read back from the master graphics after repaint has returned.
        EXPECT_EQ(master->getClipX(), 10);
        EXPECT_EQ(master->getClipHeight(), 40);
    }

    TEST_F(CanvasRepaint, ACanvasNeverCurrentPaintsNothingButStillDrainsTheQueue)
    {
        auto current = newCanvas();
        auto never = newCanvas();
        display->setCurrent(current);
        display->callSerially(runnable(never, "queued"));
        never->repaint();
        // Only the run appears, in never's own log, and no frame is presented.
        EXPECT_EQ(never->names(), Names { "run queued" });
        EXPECT_EQ(FrameLog::presented.load(), 0);
    }

    TEST_F(CanvasRepaint, FlushGraphicsWithoutGraphicsSaysSoAndPresentsNothing)
    {
        // System is initialised so the message can print; stdout is flushed so that the capture
        // holds it.
        java::lang::System_staticInit();
        auto never = newCanvas();
        ::testing::internal::CaptureStdout();
        never->flushGraphics();
        std::fflush(stdout);
        std::string printed = ::testing::internal::GetCapturedStdout();
        java::lang::System_staticDestroy();
        EXPECT_EQ(printed, ": NULL\n");
        EXPECT_EQ(FrameLog::presented.load(), 0);
        EXPECT_EQ(FrameLog::closedUnseen.load(), 0);
    }

    TEST_F(CanvasRepaint, WhileInterruptedFramesAreClosedUnseen)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        Displayable::isInterrupted.store(1);
        canvas->repaint();
        canvas->flushGraphics();
        EXPECT_EQ(FrameLog::presented.load(), 0);
        // The repaint and the flush each opened a frame and closed it unseen.
        EXPECT_EQ(FrameLog::closedUnseen.load(), 2);

        Displayable::isInterrupted.store(0);
        canvas->flushGraphics();
        EXPECT_EQ(FrameLog::presented.load(), 1);
    }

    TEST_F(CanvasRepaint, ACanvasNoLongerCurrentDrawsButPresentsNothing)
    {
        auto first = newCanvas();
        auto second = newCanvas();
        display->setCurrent(first);
        display->setCurrent(second);
        // After a tick with second current, first's paint still runs, but its frame is closed
        // unseen.
        Display::tickLCDUI(50);
        first->clear();
        first->repaint();
        EXPECT_EQ(first->names(), Names { "paint 0,0,320,480" });
        EXPECT_EQ(FrameLog::presented.load(), 0);
        EXPECT_EQ(FrameLog::closedUnseen.load(), 1);
    }

    TEST_F(CanvasRepaint, NothingHappensOnceTheApplicationHasAskedToEnd)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        display->callSerially(runnable(canvas, "queued"));
        javax::microedition::midlet::MIDlet::quitInvoked.store(1);
        canvas->repaint();
        canvas->repaintReal(0, 0, 10, 10);
        // Neither call records an event or leaves midRepaint set, yet the queued runnable survives
        // and runs once quitInvoked is cleared.
        EXPECT_TRUE(canvas->events().empty());
        EXPECT_EQ(Canvas::midRepaint.load(), 0);
        javax::microedition::midlet::MIDlet::quitInvoked.store(0);
        canvas->repaint();
        EXPECT_EQ(canvas->names(), (Names { "paint 0,0,320,480", "run queued" }));
    }

    TEST_F(CanvasRepaint, ServiceRepaintsReturnsAtOnceAfterASynchronousRepaint)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->repaint();
        canvas->serviceRepaints();
        // repaint has already finished and cleared midRepaint, so serviceRepaints has nothing to
        // wait for.
        EXPECT_EQ(Canvas::midRepaint.load(), 0);
    }

} // namespace
} // namespace displaytest
