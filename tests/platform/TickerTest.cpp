/*
 * Drives single ticker passes against fake hooks that record each step as an event line, then
 * checks the lines in order. The yield callback's result picks the path: true leads to "tickLCDUI
 * 50", while false with a canvas current leads to "giveMasterGraphics". The quit flag decides what
 * the pass returns.
 */
#include "FakeApplication.h"
#include "StubTicker.h"
#include "platform/ShellHooks.h"
#include <gtest/gtest.h>

using javax::microedition::midlet::MIDlet;

namespace {

// Records the yield and returns true, which the traces below show is followed by "tickLCDUI 50".
bool dueYield(void*)
{
    fakeapp::events().add("yield");
    return true;
}

// Records the yield and returns false; with a canvas current, the next pass hands over graphics
// instead of ticking the display.
bool notDueYield(void*)
{
    fakeapp::events().add("yield");
    return false;
}

class TickerPass : public testing::Test {
protected:
    // The hooks and flags are process-wide, so each test starts them from known values.
    void SetUp() override
    {
        fakeapp::registerFakeHooks();
        fakeapp::tracePolling.store(true);
        fakeapp::canvasCurrent.store(false);
        MIDlet::quitInvoked.store(0);
        fakeapp::events().clear();
    }
    void TearDown() override
    {
        fakeapp::tracePolling.store(false);
        fakeapp::canvasCurrent.store(false);
        MIDlet::quitInvoked.store(0);
    }
    // Drops "ticker running on main" so the expected lists don't depend on how often that line is
    // written.
    std::vector<std::string> take()
    {
        std::vector<std::string> lines = fakeapp::events().lines();
        fakeapp::events().clear();
        std::erase(lines, "ticker running on main");
        return lines;
    }
    // Kept across passes within one test, which is how showNotify fires on the first pass with a
    // canvas current and not the next.
    platform::TickerState state;
};

} // namespace

TEST_F(TickerPass, RunsItsStepsInOrderAndTheFirstShowNotifyOnce)
{
    EXPECT_FALSE(platform::tickerPassOnce(state, &dueYield, nullptr));
    // Nothing is current yet: the display still ticks and the libraries are polled.
    EXPECT_EQ(take(),
        (std::vector<std::string> { "yield", "tickLCDUI 50", "Manager::tick", "SensorManager::checkListeners",
            "LocationProvider::checkListeners" }));

    fakeapp::canvasCurrent.store(true);
    EXPECT_FALSE(platform::tickerPassOnce(state, &notDueYield, nullptr));
    EXPECT_EQ(take(),
        (std::vector<std::string> { "showNotify on main", "yield", "giveMasterGraphics", "Manager::tick",
            "SensorManager::checkListeners", "LocationProvider::checkListeners" }));

    EXPECT_FALSE(platform::tickerPassOnce(state, &dueYield, nullptr));
    EXPECT_EQ(take(),
        (std::vector<std::string> { "yield", "tickLCDUI 50", "Manager::tick", "SensorManager::checkListeners",
            "LocationProvider::checkListeners" }));
}

TEST_F(TickerPass, AQuitDuringAPassEndsTheLoopAfterThatPassesTickAndPoll)
{
    // Setting quit from the sensor poll shows the pass still runs the location poll before
    // returning true.
    platform::shellHooks().devices.sensorCheckListeners = [] {
        fakeapp::events().add("SensorManager::checkListeners");
        MIDlet::quitInvoked.store(1);
    };
    EXPECT_TRUE(platform::tickerPassOnce(state, &dueYield, nullptr));
    EXPECT_EQ(take(),
        (std::vector<std::string> { "yield", "tickLCDUI 50", "Manager::tick", "SensorManager::checkListeners",
            "LocationProvider::checkListeners" }));
}

TEST_F(TickerPass, EmptyHooksLeaveAPassThatOnlyYields)
{
    // With every hook empty, only the yield callback passed in still records anything.
    platform::shellHooks() = platform::ShellHooks {};
    EXPECT_FALSE(platform::tickerPassOnce(state, &dueYield, nullptr));
    EXPECT_EQ(take(), std::vector<std::string> { "yield" });
}
