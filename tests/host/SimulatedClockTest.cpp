// Simulated time: it moves only when every hold sleeps on the clock, so a thread that takes part sees the
// same instants and the same script events whatever the machine's speed; at terminate it runs free.
#include "loop/SimulatedClock.h"
#include "Eventually.h"
#include "HostTestSupport.h"
#include "RecordingListener.h"
#include "headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using host::MonotonicClock;
using host::SimulatedClock;
using std::chrono::milliseconds;
using testsupport::eventually;

namespace {

MonotonicClock::Duration ms(int64_t n) { return milliseconds(n); }

} // namespace

TEST(SimulatedClock, TimeWaitsForEveryHoldToSleep)
{
    SimulatedClock clock(5000);
    EXPECT_TRUE(clock.idle()) << "nothing to wait for";

    // A loader's hold: taken for a thread that never sleeps on the clock.
    clock.hold();
    EXPECT_FALSE(clock.idle());

    // A game thread: its hold taken before it starts, carried by it.
    clock.hold();
    std::atomic<int> woke { 0 };
    // Keeps the woken game thread awake until the test has looked, since it may otherwise sleep again first.
    std::atomic<bool> mayGoOn { false };
    std::thread game([&] {
        clock.carryHold();
        clock.sleepUntil(ms(30));
        woke = int(clock.nowMillis());
        while (!mayGoOn)
            std::this_thread::yield();
        clock.sleepUntil(ms(60));
        clock.release();
    });
    // A thread that takes no hold may sleep on the clock; time does not wait for it.
    std::atomic<bool> bystanderWoke { false };
    std::thread bystander([&] {
        clock.sleepUntil(ms(10));
        bystanderWoke = true;
    });

    ASSERT_TRUE(eventually([&] { return clock.nextWake() == ms(30); }));
    EXPECT_FALSE(clock.idle()) << "the loader's hold is still awake";
    clock.release();
    EXPECT_TRUE(clock.idle());

    clock.advanceTo(ms(30));
    EXPECT_FALSE(clock.idle()) << "the woken game thread counts as awake until it sleeps again";
    mayGoOn = true;
    ASSERT_TRUE(eventually([&] { return clock.idle(); }));
    EXPECT_EQ(woke.load(), 30);
    EXPECT_EQ(clock.nextWake(), ms(60));
    EXPECT_EQ(clock.wallMillis(), 5030);
    ASSERT_TRUE(eventually([&] { return bystanderWoke.load(); }));

    clock.advanceTo(ms(20)); // never backwards
    EXPECT_EQ(clock.now(), ms(30));
    clock.advanceTo(ms(60));
    game.join();
    bystander.join();
    EXPECT_TRUE(clock.idle());
    EXPECT_FALSE(clock.nextWake());
}

TEST(SimulatedClock, RunningFreeReleasesSleepersAndTimeGoesOnFromWhereItStood)
{
    SimulatedClock clock(0);
    clock.advanceTo(ms(1000));
    clock.hold();
    std::thread sleeper([&] {
        clock.carryHold();
        clock.sleepUntil(ms(1005));
        clock.release();
    });
    ASSERT_TRUE(eventually([&] { return clock.idle(); }));
    clock.runFree();
    sleeper.join();
    EXPECT_GE(clock.now(), ms(1005));
    EXPECT_LT(clock.now(), ms(1000) + std::chrono::minutes(10));
}

// Loads started by a game thread at one instant: run beside it, how far they got would decide what it sees.
// They wait until it sleeps, then run one at a time, alone, before time moves on. At the tear-down, when time
// runs free, a load still waiting goes at once.
TEST(SimulatedClock, ACarrierThatWaitsForTheOthersRunsAloneWhileTheySleep)
{
    SimulatedClock clock(0);
    std::mutex logMutex;
    std::vector<std::string> log;
    auto note = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        log.push_back(line);
    };
    auto logged = [&] {
        std::lock_guard lock(logMutex);
        return log;
    };

    clock.hold();
    std::atomic<bool> gameMaySleep { false };
    std::thread game([&] {
        clock.carryHold();
        while (!gameMaySleep)
            std::this_thread::yield();
        note("game sleeps");
        clock.sleepUntil(ms(10));
        note("game wakes at " + std::to_string(clock.nowMillis()));
        clock.release();
    });
    std::vector<std::thread> loads;
    for (int i = 0; i < 2; ++i) {
        clock.hold();
        loads.emplace_back([&] {
            clock.carryHold();
            clock.waitForOthersToSleep();
            note("load at " + std::to_string(clock.nowMillis()) + (clock.idle() ? ", idle" : ""));
            std::this_thread::sleep_for(milliseconds(5));
            note("load ends");
            clock.release();
        });
    }
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_TRUE(logged().empty()) << "no load runs while the game thread is awake";
    EXPECT_FALSE(clock.idle());

    gameMaySleep = true;
    ASSERT_TRUE(eventually([&] { return clock.idle(); }));
    EXPECT_EQ(clock.nextWake(), ms(10));
    clock.advanceTo(ms(10));
    game.join();
    for (std::thread& load : loads)
        load.join();
    EXPECT_EQ(logged(),
        (std::vector<std::string> {
            "game sleeps", "load at 0", "load ends", "load at 0", "load ends", "game wakes at 10" }));

    // A hold that never sleeps, and a load waiting for it when time runs free.
    clock.hold();
    clock.hold();
    std::thread late([&] {
        clock.carryHold();
        clock.waitForOthersToSleep();
        note("late load");
        clock.release();
    });
    clock.runFree();
    late.join();
    EXPECT_EQ(logged().back(), "late load");
}

// A participant that wakes every 33 ms of game time and notes what the loop has delivered by then. It works
// slowly on purpose: on simulated time that changes nothing it sees.
TEST(SimulatedClock, AFixedStepLoopDeliversTheScriptBetweenTheInstantsOfASlowThread)
{
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("clock 1000000\n"
                                       "at 100 down 1 2\n"
                                       "at 132 up 1 2\n"
                                       "at 133 key -5\n",
        script, error))
        << error;
    host::LoopConfig config;
    config.headless = true;
    config.fixedStep = true;
    config.exitAfterMs = 300;
    host::HeadlessLoop loop(std::move(script), config);
    ASSERT_TRUE(host::monotonicClock().isSimulated());

    // The listener's log is written on this thread while the game thread sleeps, and read by the game
    // thread once time has moved on.
    hosttest::RecordingListener listener;
    std::vector<std::string> seen;
    MonotonicClock& clock = host::monotonicClock();
    clock.hold();
    std::thread game([&] {
        clock.carryHold();
        for (int64_t t = 33; t <= 264; t += 33) {
            clock.sleepUntil(ms(t));
            std::this_thread::sleep_for(milliseconds(3));
            seen.push_back(std::to_string(clock.nowMillis()) + ":" + std::to_string(listener.log.size()));
        }
        clock.release();
    });
    int64_t endedAt = -1;
    listener.onTerminate = [&] {
        endedAt = clock.wallMillis() - 1000000;
        loop.requestQuit(0);
    };
    EXPECT_EQ(loop.run(listener), 0);
    game.join();
    EXPECT_EQ(seen, (std::vector<std::string> { "33:0", "66:0", "99:0", "132:2", "165:4", "198:4", "231:4", "264:4" }));
    EXPECT_EQ(listener.log, (std::vector<std::string> { "down 1 2", "up 1 2", "keydown -5", "keyup -5", "terminate" }));
    // From the terminate on, time is the machine's again.
    EXPECT_GE(endedAt, 300) << "--exit-after counts game time";
    EXPECT_LT(endedAt, 300 + 60000);
    EXPECT_EQ(listener.tiltSamples, 16) << "a tilt sample every 20 ms of game time, at 0 to 300";
}

TEST(SimulatedClock, AFixedStepIsHeadlessEvenWithADisplayAndTheSteadyClockComesBackAfter)
{
    hosttest::ScopedEnv display("DISPLAY", ":97");
    {
        host::LoopConfig config;
        config.fixedStep = true;
        std::string error;
        std::unique_ptr<host::EventLoop> loop = host::createEventLoop(config, error);
        ASSERT_TRUE(loop) << error;
        EXPECT_TRUE(loop->isHeadless());
        EXPECT_TRUE(host::monotonicClock().isSimulated());
    }
    EXPECT_FALSE(host::monotonicClock().isSimulated());
}
