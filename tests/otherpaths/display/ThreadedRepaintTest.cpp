/*
 * Tests the Display threaded repaint path, where repaints are queued for a paint thread instead of
 * being painted by the caller. The fixture starts the repaint loop with threadedRepaintSetup,
 * keeps the thread it made, and in TearDown stops the loop with threadedRepaintTidyUp and joins
 * that thread before the spine is torn down. Between those, the tests cover a repeated setup, a
 * repaint painted off the test's thread and awaited by serviceRepaints, runnables queued with
 * callSerially, a quit that ends the loop, and the tidy-up that clears the thread, the runnable
 * and the slot array. Display's repaint statics are read only under displayMutex.
 */
#include "DisplaySpineFixture.h"
#include "javax/microedition/lcdui/DisplayThreadedPaint.h"
#include <chrono>
#include <future>

namespace displaytest {
namespace {

    // Generous: only a hang would reach it.
    constexpr std::chrono::seconds hangGuard { 20 };

    // Fulfils its promise with the runtime thread it ran on. A promise takes one value, so a
    // second run would throw std::future_error.
    class SignallingRunnable : public java::lang::Object, public virtual java::lang::Runnable {
    public:
        TOLV_CLASS(SignallingRunnable, "displaytest.SignallingRunnable", java::lang::Object, Runnable)
        void run() override { ran.set_value(java::lang::Thread::currentThread().get()); }
        // The runtime thread it ran on: threads are told apart as the runtime sees them, since user threads
        // share one operating-system thread.
        std::promise<java::lang::Thread*> ran;
    };

    // Built with USES_THREADED_REPAINT set: repaints are queued for the paint thread.
    class ThreadsThreadedRepaint : public DisplaySpine {
    protected:
        // The thread handle is read under displayMutex, the lock every test here takes before it
        // looks at Display's repaint statics.
        void SetUp() override
        {
            DisplaySpine::SetUp();
            Display::threadedRepaintSetup();
            std::lock_guard lock(Display::displayMutex);
            paintThread = Display::threadedRepaintThread;
        }

        // The loop is told to stop before the join, or the join would wait on a thread that keeps
        // looping. The null check covers a SetUp that found no thread.
        void TearDown() override
        {
            Display::threadedRepaintTidyUp();
            if (paintThread)
                paintThread->join();
            paintThread = nullptr;
            DisplaySpine::TearDown();
        }

        JavaPtr<java::lang::Thread> paintThread;
    };

    TEST_F(ThreadsThreadedRepaint, SetUpStartsOnePaintThreadWithOneSlot)
    {
        ASSERT_TRUE(paintThread);
        // A second setup is expected to keep the running thread rather than start another one.
        Display::threadedRepaintSetup();
        std::lock_guard lock(Display::displayMutex);
        EXPECT_EQ(Display::threadedRepaintThread, paintThread);
        ASSERT_TRUE(Display::repaintCanvasPtrs);
        // The slot array holds exactly one canvas pointer.
        EXPECT_EQ(Display::repaintCanvasPtrs->length, 1);
        EXPECT_TRUE(java_instanceof<DisplayThreadedPaint>(Display::threadedRepaintRunnable));
    }

    TEST_F(ThreadsThreadedRepaint, RepaintIsPaintedOnThePaintThreadAndServiceRepaintsWaitsForIt)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        canvas->repaint(10, 20, 30, 40);
        // serviceRepaints returns only after the paint thread has painted, so the events can be
        // read at once without waiting.
        canvas->serviceRepaints();

        auto events = canvas->events();
        ASSERT_EQ(events.size(), 1u);
        // The region is not kept: the whole canvas is painted.
        EXPECT_EQ(events[0].what, "paint 0,0,320,480");
        EXPECT_NE(events[0].thread, std::this_thread::get_id());
        // The mid-repaint flag is back at 0 once the pass has finished.
        EXPECT_EQ(Canvas::midRepaintThreaded.load(), 0);
    }

    TEST_F(ThreadsThreadedRepaint, QueuedRunnablesRunOnAFreshThreadAfterAPaintingPass)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        JavaPtr<SignallingRunnable> r(new SignallingRunnable());
        std::future<java::lang::Thread*> ran = r->ran.get_future();
        display->callSerially(r);
        canvas->repaint();
        // The repaint starts a painting pass, and the queued runnable runs after it. The guard
        // turns a hang into a failure.
        ASSERT_EQ(ran.wait_for(hangGuard), std::future_status::ready);
        java::lang::Thread* runner = ran.get();
        EXPECT_NE(runner, nullptr) << "a runtime thread";
        // The runnable runs on a runtime thread of its own, not on the paint thread.
        EXPECT_NE(runner, paintThread.get());
        EXPECT_FALSE(canvas->events().empty());
    }

    TEST_F(ThreadsThreadedRepaint, TheLoopEndsWhenTheApplicationQuits)
    {
        // Setting the quit flag alone ends the loop, so the join returns without a tidy-up.
        javax::microedition::midlet::MIDlet::quitInvoked.store(1);
        paintThread->join();
        EXPECT_FALSE(paintThread->isAlive());
        // A repaint now does nothing at all.
        auto canvas = newCanvas();
        canvas->repaint();
        std::lock_guard lock(Display::displayMutex);
        // The slot stays empty: once the loop has ended, a repaint queues nothing.
        EXPECT_FALSE(Display::repaintCanvasPtrs->span()[0]);
    }

    TEST_F(ThreadsThreadedRepaint, TidyUpStopsTheLoopAndDropsTheSlots)
    {
        Display::threadedRepaintTidyUp();
        paintThread->join();
        EXPECT_FALSE(paintThread->isAlive());
        std::lock_guard lock(Display::displayMutex);
        EXPECT_FALSE(Display::threadedRepaintThread);
        EXPECT_FALSE(Display::threadedRepaintRunnable);
        EXPECT_FALSE(Display::repaintCanvasPtrs);
    }

} // namespace
} // namespace displaytest
