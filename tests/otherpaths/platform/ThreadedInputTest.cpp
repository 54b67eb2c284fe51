// Touches queued in the ring by the main thread and delivered by the ticker's passes.
#include "FakeApplication.h"
#include "PlatformGlobals.h"
#include "StubTicker.h"
#include "TouchRing.h"
#include "xyz.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using platform::TouchRing;
using platform::touchRing;

namespace {

// Handed to every ticker pass below with a null context, and it always answers false.
bool noYield(void*) { return false; }

std::vector<std::string> pointerLines()
{
    std::vector<std::string> out;
    // lines() returns a copy taken under the log's lock, so this loop is not disturbed by lines
    // the ticker adds meanwhile.
    for (const std::string& line : fakeapp::events().lines()) {
        // rfind with a start of 0 only matches at the front, so this is a prefix test:
        // "pointerPressed 3 4" is kept, "keyPressed -5" is not.
        if (line.rfind("pointer", 0) == 0)
            out.push_back(line);
    }
    return out;
}

class ThreadsThreadedInput : public testing::Test {
protected:
    void SetUp() override
    {
        fakeapp::registerFakeHooks();
        fakeapp::canvasCurrent.store(true);
        fakeapp::events().clear();
        // Both the shared ring and the event log are emptied so that nothing queued or logged by
        // an earlier test is counted here; canvasCurrent is true because the pointer hook drops
        // touches without it.
        touchRing().reset();
    }
    void TearDown() override
    {
        fakeapp::canvasCurrent.store(false);
        touchRing().reset();
    }
    platform::TickerState state;
};

struct Recorded {
    static inline std::vector<std::string> lines;
    static void touch(int8_t type, int x, int y)
    {
        // type is an int8_t, and to_string promotes it to int, so a press records as a number, as
        // in "1 1 1".
        lines.push_back(std::to_string(type) + " " + std::to_string(x) + " " + std::to_string(y));
    }
};

} // namespace

TEST_F(ThreadsThreadedInput, TouchesWaitForTheTickerAndArriveInOrderNoneLostInABurstOf1024)
{
    constexpr int burst = 1024;
    static const char* const names[] = { "pointerPressed", "pointerDragged", "pointerReleased" };
    // The main thread queues faster than the ticker delivers; a full ring makes it wait, never overwrite.
    std::thread mainThread([] {
        for (int i = 0; i < burst; ++i) {
            // i % 3 picks press, drag or release in step with names[i % 3], and the point is (i,
            // -i), so each line names its own index: i = 4 must read "pointerDragged 4 -4".
            switch (i % 3) {
            case 0:
                xyzMouseDown(i, -i);
                break;
            case 1:
                xyzMouseDragged(i, -i);
                break;
            default:
                xyzMouseUp(i, -i);
            }
        }
    });
    // The test thread runs the ticker passes itself; each pass empties ring slots so the writer
    // waiting on a full ring can go on.
    while (pointerLines().size() < size_t(burst))
        platform::tickerPassOnce(state, &noYield, nullptr);
    mainThread.join();
    // One more pass after the writer has finished must deliver nothing, so the exact size check
    // below also catches a touch delivered twice.
    platform::tickerPassOnce(state, &noYield, nullptr);

    std::vector<std::string> lines = pointerLines();
    ASSERT_EQ(lines.size(), size_t(burst));
    for (int i = 0; i < burst; ++i)
        EXPECT_EQ(lines[i], std::string(names[i % 3]) + " " + std::to_string(i) + " " + std::to_string(-i));
}

TEST_F(ThreadsThreadedInput, NothingIsQueuedWhileNoCanvasIsCurrent)
{
    fakeapp::canvasCurrent.store(false);
    xyzMouseDown(1, 2);
    // The ring was reset in SetUp, so a write index still at 0 shows the press was never queued.
    EXPECT_EQ(touchRing().pointerEnd(), 0);
    fakeapp::canvasCurrent.store(true);
    xyzMouseDown(3, 4);
    EXPECT_TRUE(pointerLines().empty()) << "delivered by the ticker, not at once";
    platform::tickerPassOnce(state, &noYield, nullptr);
    EXPECT_EQ(pointerLines(), std::vector<std::string> { "pointerPressed 3 4" });
}

TEST(TouchRing, DeliversAcrossTheWrapAndSkipsUnknownTypes)
{
    TouchRing ring;
    Recorded::lines.clear();
    // Pushing and delivering 1000 drags moves both indices to 1000, so the 34 pushes that follow
    // cross the end of the ring.
    for (int i = 0; i < 1000; ++i)
        ring.push(TouchRing::Drag, i, 0);
    EXPECT_EQ(ring.deliver(&Recorded::touch), 1000);
    Recorded::lines.clear();
    // The write index wraps from 1023 to 0 in the middle of these.
    ring.push(TouchRing::Press, 1, 1);
    // Types 0 and 4 are outside the recorded ones, Press 1, Drag 2 and Release 3. They count
    // toward the 34 consumed entries but never reach the callback, which leaves 32 lines.
    ring.push(0, 2, 2);
    for (int i = 0; i < 30; ++i)
        ring.push(TouchRing::Drag, 100 + i, 0);
    ring.push(4, 3, 3);
    ring.push(TouchRing::Release, 4, 4);
    // A write index below the read index proves the pushes wrapped.
    EXPECT_LT(ring.pointerEnd(), ring.pointerStart());
    EXPECT_EQ(ring.deliver(&Recorded::touch), 34) << "unknown types are consumed";
    ASSERT_EQ(Recorded::lines.size(), 32u);
    EXPECT_EQ(Recorded::lines.front(), "1 1 1");
    EXPECT_EQ(Recorded::lines[1], "2 100 0");
    EXPECT_EQ(Recorded::lines.back(), "3 4 4");
    // Equal indices afterwards mean the ring is empty again.
    EXPECT_EQ(ring.pointerStart(), ring.pointerEnd());
}

TEST(TouchRing, AWriterOfAFullRingStopsWaitingWhenTheRingCloses)
{
    TouchRing ring;
    // Every one of these kEntries - 1 pushes succeeds, and the push that follows finds the ring
    // full and has to wait.
    for (int i = 0; i < TouchRing::kEntries - 1; ++i)
        ASSERT_TRUE(ring.push(TouchRing::Press, i, i));
    // close runs on another thread while the push below waits, and that push must then return
    // false rather than wait on.
    std::thread closer([&] { ring.close(); });
    EXPECT_FALSE(ring.push(TouchRing::Press, -1, -1)) << "dropped: nobody will read it";
    closer.join();
}
