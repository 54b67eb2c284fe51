/*
 * Tests a tilt SensorConnection: the argument checks and state changes of setDataListener and
 * getData, replacing a listener, what happens when the blocks are full, and getData blocking on
 * another thread. This thread plays the ticker by calling setTilt and then
 * SensorManager::checkListeners, which is where samples reach the connection.
 */
#include "DevicesTestSupport.h"
#include "Eventually.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/NullPointerException.h"

#include <thread>

using namespace devicestest;
using java::lang::IllegalArgumentException;
using java::lang::IllegalStateException;
using java::lang::NullPointerException;

namespace {

class Connection : public DevicesFixture { };
// Suites named Threads* also run under ThreadSanitizer.
class ThreadsSensorGetData : public DevicesFixture { };
class ThreadsTiltFeed : public DevicesFixture { };

// Reads collecting under the connection's own mutex; getData has it set while it waits, so polling
// it tells the test when the caller has started and when it has returned.
bool isCollecting(const JavaPtr<SensorConnection>& c)
{
    std::lock_guard guard(c->lock->mutex);
    return c->collecting;
}

} // namespace

TEST_F(Connection, SetDataListenerChecksInItsOrder)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> l = new RecordingDataListener();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
    // The null check comes before the size check and still applies after close, where a non-null
    // listener gets IOException instead.
    EXPECT_THROW(c->setDataListener(nullptr, 1), NullPointerException);
    // 257 is refused and leaves the state OPENED; 256, 0 and -5 are accepted and stored unchanged.
    EXPECT_THROW(c->setDataListener(l, 257), IllegalArgumentException);
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
    for (int size : { 256, 0, -5 }) {
        c->setDataListener(l, size);
        EXPECT_EQ(c->getState(), SensorConnection::STATE_LISTENING);
        EXPECT_EQ(c->bufferSize, size);
    }
    c->removeDataListener();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
    c->close();
    EXPECT_THROW(c->setDataListener(nullptr, 1), NullPointerException);
    EXPECT_THROW(c->setDataListener(l, 1), java::io::IOException);
    // On a closed connection this does nothing and throws nothing.
    c->removeDataListener();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_CLOSED);
}

TEST_F(Connection, ASecondListenerReplacesTheFirst)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> first = new RecordingDataListener();
    JavaPtr<RecordingDataListener> second = new RecordingDataListener();
    c->setDataListener(first, 1);
    c->setDataListener(second, 1);
    // One sample and one pass reach only the second listener.
    setTilt(0, 0, -1);
    SensorManager::checkListeners();
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(second->count(), 1u);
}

TEST_F(Connection, GetDataRefusesListeningClosedAndUnboundedCalls)
{
    JavaPtr<SensorConnection> c = openTilt();
    // A count of 0 with no buffering period is refused; while a listener is set, getData raises
    // IllegalStateException, and after close IOException.
    EXPECT_THROW(c->getData(0), IllegalArgumentException);
    c->setDataListener(new RecordingDataListener(), 1);
    EXPECT_THROW(c->getData(3), IllegalStateException);
    c->close();
    EXPECT_THROW(c->getData(3), java::io::IOException);
}

TEST_F(Connection, PruningFullBlocksKeepsThem)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> l = new RecordingDataListener();
    c->setDataListener(l, 2);
    // Size 2 is set, then the listener is removed so no delivery empties the blocks.
    c->removeDataListener();
    // Collecting without a listener: nothing is delivered, the blocks fill.
    {
        std::lock_guard guard(c->lock->mutex);
        c->collecting = true;
    }
    setTilt(0, 0, -1);
    SensorManager::checkListeners();
    setTilt(0, 0, -1);
    SensorManager::checkListeners();
    JavaPtr<SensorConnection::Blocks> full = c->bufferedBlocks;
    // Pruning keeps the same full blocks object, so the third sample has no room and dataLost
    // becomes 1.
    c->pruneDataReceived();
    EXPECT_EQ(c->bufferedBlocks.get(), full.get());
    // A third sample finds them full.
    setTilt(0, 0, -1);
    SensorManager::checkListeners();
    EXPECT_EQ(c->dataLost, 1);
}

TEST_F(ThreadsSensorGetData, WaitsForExactlyTheSamplesAsked)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<SensorConnection::Blocks> result;
    // getData(3) blocks until three samples arrive.
    std::thread caller([&] { result = c->getData(3); });
    ASSERT_TRUE(testsupport::eventually([&] { return isCollecting(c); }));
    // The ticker's part, on this thread, until the caller has its samples.
    for (int i = 0; isCollecting(c); ++i) {
        // The value changes every round; each pass adds one sample.
        setTilt(0, float(i % 10) / 10, -1);
        SensorManager::checkListeners();
        std::this_thread::yield();
    }
    caller.join();
    // One block per channel, each with exactly three values; timestamps, uncertainty and validity
    // were not asked for, so reading them throws IllegalStateException. The call leaves the
    // connection OPENED.
    ASSERT_EQ(result->length, 2);
    for (int k = 0; k < 2; ++k) {
        JavaPtr<Data> block = result->span()[k];
        EXPECT_EQ(block->getDoubleValues()->length, 3);
        EXPECT_THROW(block->getTimestamp(0), IllegalStateException);
        EXPECT_THROW(block->getUncertainty(0), IllegalStateException);
        EXPECT_THROW(block->isValid(0), IllegalStateException);
    }
    EXPECT_STREQ(result->span()[1]->getChannelInfo()->getName()->val(), "roll");
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
}

TEST_F(ThreadsSensorGetData, BufferingPeriodEndsTheWaitWithWhatArrived)
{
    JavaPtr<SensorConnection> c = openTilt();
    struct Case {
        int samples;
    };
    for (const Case& t : { Case { 5 }, Case { 0 } }) {
        SCOPED_TRACE(t.samples);
        JavaPtr<SensorConnection::Blocks> result;
        // No sample count, a 100 ms buffering period, and timestamps, uncertainty and validity all
        // requested.
        std::thread caller([&] { result = c->getData(0, 100, true, true, true); });
        ASSERT_TRUE(testsupport::eventually([&] { return isCollecting(c); }));
        for (int i = 0; i < t.samples; ++i) {
            setTilt(0, 0.1f, -1);
            SensorManager::checkListeners();
            // Samples are 20 ms apart; another 100 ms afterwards puts the period over however many
            // came.
            FakeClock::advance(20);
        }
        FakeClock::advance(100);
        // Each pass wakes the waiting caller, which then finds its period over.
        while (isCollecting(c)) {
            SensorManager::checkListeners();
            std::this_thread::yield();
        }
        caller.join();
        // A period with no samples yields an empty array, not an error.
        if (t.samples == 0) {
            EXPECT_EQ(result->length, 0);
            continue;
        }
        ASSERT_EQ(result->length, 2);
        for (int k = 0; k < 2; ++k) {
            JavaPtr<Data> block = result->span()[k];
            ASSERT_EQ(block->getDoubleValues()->length, t.samples);
            // The requested extras are present: uncertainty 0, valid, a positive timestamp, and
            // index samples out of range.
            EXPECT_EQ(block->getUncertainty(t.samples - 1), 0.0f);
            EXPECT_TRUE(block->isValid(t.samples - 1));
            EXPECT_GT(block->getTimestamp(t.samples - 1), 0);
            EXPECT_THROW(block->getTimestamp(t.samples), java::lang::IndexOutOfBoundsException);
        }
    }
}

TEST_F(ThreadsSensorGetData, ClosingEndsAWait)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<SensorConnection::Blocks> result;
    std::thread caller([&] { result = c->getData(3); });
    ASSERT_TRUE(testsupport::eventually([&] { return isCollecting(c); }));
    // Closing wakes the waiting caller, which returns an empty array.
    c->close();
    caller.join();
    EXPECT_EQ(result->length, 0);
}

TEST_F(ThreadsTiltFeed, SamplesCrossFromTheMainThreadToThePollWhole)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> listener = new RecordingDataListener();
    c->setDataListener(listener, 1);
    std::atomic<bool> done { false };
    // Pitch and roll of one sample always belong together: y = x.
    std::thread mainThread([&] {
        for (int i = 0; i < 2000; ++i)
            setTilt(float(i % 100) / 100, float(i % 100) / 100, -1);
        done = true;
    });
    while (!done)
        SensorManager::checkListeners();
    mainThread.join();
    SensorManager::checkListeners();
    ASSERT_GT(listener->count(), 0u);
    // values[0] and values[1] are the two channels' blocks; buffer size 1 gives one value each.
    for (const Delivery& d : listener->deliveries)
        EXPECT_EQ(d.values[0][0], d.values[1][0]);
}
