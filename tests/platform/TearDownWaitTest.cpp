// The tear-down's wait for the application's threads: a while in the product, for as long as they run in a
// build with the termination wait. Built into both, so each side is seen against the same thread.
#include "StubTicker.h"
#include "java/lang/Thread.h"
#include "platform/BuildConstants.h"
#include <atomic>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

std::atomic<bool> slowThreadEnded { false };

// Ends long after the short bound the test sets: whoever waited for it saw it end.
class SlowToEnd : public java::lang::Object, public java::lang::Runnable {
public:
    TOLV_CLASS(SlowToEnd, "SlowToEnd", Object, Runnable)
    void run() override
    {
        java::lang::Thread::sleep(1000);
        slowThreadEnded.store(true);
    }
};

TEST(ThreadsTearDownWait, AThreadEndingAfterTheBoundIsWaitedForOnlyWithTheTerminationWait)
{
    platform::setApplicationThreadsWait(20ms);
    slowThreadEnded.store(false);
    JavaPtr<java::lang::Thread, true> thread
        = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(jnew<SlowToEnd>()));
    thread->start();

    bool noneRunning = platform::waitForApplicationThreads();
    bool waitedForIt = slowThreadEnded.load();
    EXPECT_EQ(noneRunning, THREAD_TERMINATION_WAIT != 0);
    EXPECT_EQ(waitedForIt, THREAD_TERMINATION_WAIT != 0)
        << (waitedForIt ? "the bounded wait outlasted its bound" : "the termination wait gave up");

    platform::setApplicationThreadsWait(3s);
    thread->join();
    EXPECT_TRUE(platform::waitForApplicationThreads()) << "nothing runs once the thread has ended";
}

} // namespace
