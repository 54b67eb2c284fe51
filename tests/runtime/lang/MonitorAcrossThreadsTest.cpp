// Monitors whose blocks cross threads in the ways a native caller can make them: a block dropped last on a
// thread that did not enter it.
#include "MonitorTestSupport.h"
#include "ThreadTestSupport.h"
#include "java/lang/IllegalMonitorStateException.h"
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace java::lang;
using monitortest::expectFree;
using monitortest::keepMonitor;
using monitortest::stateOf;

namespace {

// Spins until `done` reaches `value`, without a merge point of the runtime.
void spinUntil(const std::atomic<int>& done, int value)
{
    while (done.load() < value)
        std::this_thread::yield();
}

} // namespace

// A thread enters a monitor, hands the block to another thread and runs on without a merge point while that
// thread drops it. The monitor is left there and then: the first thread owns it no more (its wait throws), enters
// it afresh, and while it is inside a third party stays out, objects the first thread makes meanwhile included.
TEST(ThreadsMonitorAcross, ABlockDroppedLastElsewhereLeavesTheMonitorAtOnce)
{
    constexpr int ROUNDS = 20;
    for (bool kept : { false, true }) {
        SCOPED_TRACE(kept ? "monitor kept by the maker" : "monitor taken afresh");
        JavaPtr<Object> o = jnew<Object>();
        if (kept) {
            ASSERT_TRUE(keepMonitor(o.get()));
        }
        JavaPtr<LockObject> handed;
        std::atomic<int> offered { 0 }, dropped { 0 }, asked { 0 }, inside { 0 }, done { 0 };
        std::thread other([&] {
            for (int r = 1; r <= ROUNDS; ++r) {
                spinUntil(offered, r);
                {
                    JavaPtr<LockObject> last = std::move(handed);
                }
                dropped = r;
                spinUntil(asked, r);
                JavaPtr<LockObject> mine = o->startSync();
                EXPECT_TRUE(mine);
                inside = r;
                mine = nullptr;
                done = r;
            }
        });
        for (int r = 1; r <= ROUNDS; ++r) {
            handed = o->startSync();
            ASSERT_TRUE(handed);
            offered = r;
            spinUntil(dropped, r);
            expectFree(o.get());
            EXPECT_THROW(o->wait(10), IllegalMonitorStateException) << "round " << r;
            expectFree(o.get());
            {
                JavaPtr<LockObject> again = o->startSync();
                EXPECT_TRUE(again) << "round " << r << ": entered afresh, not re-entered";
                asked = r;
                while (stateOf(o.get()).nextTicket == 0)
                    std::this_thread::yield();
                for (int i = 0; i < 8; ++i)
                    jnew<Object>();
                EXPECT_LT(inside.load(), r) << "round " << r << ": the other thread got in";
            }
            spinUntil(done, r);
            expectFree(o.get());
        }
        other.join();
    }
}
