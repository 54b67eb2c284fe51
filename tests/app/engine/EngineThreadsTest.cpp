// The engine's threads: the game thread's loop, loading threads, input from another thread, and the MIDlet's
// start and end. The clock is the fake one throughout; waits are for another thread's progress, not for time.
#include "EngineTestSupport.h"
#include "Eventually.h"
#include "StaticProxy.h"
#include "java/lang/ThreadImp.h"
#include "java/lang/ThreadStarts.h"
#include "loop/SimulatedClock.h"
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace enginetest {
namespace {

    using java::lang::Thread;
    using testsupport::eventually;

    class Gate {
    public:
        void open()
        {
            {
                std::lock_guard lock(m_mutex);
                m_open = true;
            }
            m_changed.notify_all();
        }
        void wait()
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_open; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_open = false;
    };

    constexpr int LOADING = HookCanvas::GAMESTATEFLAG_LOADING;

    class ThreadsEngineLoading : public EngineFixture {
    protected:
        void SetUp() override
        {
            EngineFixture::SetUp();
            canvas = currentCanvas();
            HookCanvas::game_state.store(1);
            canvas->onLoad = [this] {
                int now = ++running;
                int seen = mostAtOnce.load();
                while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) { }
                loadedStates.push_back(HookCanvas::game_state.load());
                (canvas->loads.load() == 1 ? first : later).wait();
                --running;
            };
        }

        void TearDown() override
        {
            first.open();
            later.open();
            HookCanvas::joinLoadingThread();
            canvas = nullptr;
            EngineFixture::TearDown();
        }

        JavaPtr<TestCanvas> canvas;
        Gate first;
        Gate later;
        std::atomic<int> running { 0 };
        std::atomic<int> mostAtOnce { 0 };
        std::vector<int> loadedStates; // written by the loaders, one at a time
    };

    TEST_F(ThreadsEngineLoading, ALoadedChangeStartsOneLoaderAndASecondIsIgnored)
    {
        canvas->changeGameStateTo(3 | LOADING);
        ASSERT_TRUE(eventually([&] { return canvas->loads.load() == 1; }));
        canvas->changeGameStateTo(4 | LOADING);
        EXPECT_EQ(HookCanvas::game_state.load(), 3 | LOADING);
        EXPECT_EQ(HookCanvas::previous_game_state.load(), 1);

        first.open();
        HookCanvas::joinLoadingThread();
        EXPECT_EQ(HookCanvas::game_state.load(), 3) << "the loader clears the flag when done";
        EXPECT_EQ(canvas->loads.load(), 1);
        EXPECT_EQ(loadedStates, std::vector<int> { 3 | LOADING });
    }

    TEST_F(ThreadsEngineLoading, APlainChangeDuringALoadTakesEffectAtOnceAndKeepsItsValue)
    {
        canvas->changeGameStateTo(3 | LOADING);
        ASSERT_TRUE(eventually([&] { return canvas->loads.load() == 1; }));
        canvas->changeGameStateTo(5);
        EXPECT_EQ(HookCanvas::game_state.load(), 5);
        EXPECT_EQ(HookCanvas::previous_game_state.load(), 3 | LOADING) << "the previous state keeps its flag";
        first.open();
        HookCanvas::joinLoadingThread();
        EXPECT_EQ(HookCanvas::game_state.load(), 5);
    }

    TEST_F(ThreadsEngineLoading, ALoadStartedWhileAnEarlierOneStillRunsWaitsForIt)
    {
        canvas->changeGameStateTo(3 | LOADING);
        ASSERT_TRUE(eventually([&] { return canvas->loads.load() == 1; }));
        canvas->changeGameStateTo(5);
        canvas->changeGameStateTo(6 | LOADING);
        first.open();
        ASSERT_TRUE(eventually([&] { return canvas->loads.load() == 2; }));
        EXPECT_EQ(HookCanvas::game_state.load(), 6 | LOADING) << "the first load took no flag of the second";
        later.open();
        HookCanvas::joinLoadingThread();
        EXPECT_EQ(HookCanvas::game_state.load(), 6);
        EXPECT_EQ(mostAtOnce.load(), 1);
    }

    // The newer loader finds its state changed again and ends at once, while the older one is still loading:
    // tear-down must wait for the older one too.
    TEST_F(ThreadsEngineLoading, TearDownWaitsForAnOlderLoaderThatIsStillLoading)
    {
        canvas->changeGameStateTo(3 | LOADING);
        ASSERT_TRUE(eventually([&] { return canvas->loads.load() == 1; }));
        canvas->changeGameStateTo(5);
        canvas->changeGameStateTo(6 | LOADING);
        canvas->changeGameStateTo(7);
        std::atomic<int> runningAtJoin { -1 };
        std::thread tearDown([&] {
            HookCanvas::joinLoadingThread();
            runningAtJoin.store(running.load());
        });
        // The join must still be waiting when the first load is let go; a short pause gives a wrong join the
        // chance to return early.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first.open();
        tearDown.join();
        EXPECT_EQ(runningAtJoin.load(), 0) << "the join returned while a loader was still loading";
        EXPECT_EQ(HookCanvas::game_state.load(), 7);
    }

    class ThreadsEngineLoop : public EngineFixture { };

    TEST_F(ThreadsEngineLoop, TheFirstPassesOfANewGameThreadRunNoUpdate)
    {
        auto canvas = currentCanvas();
        HookCanvas::last_fixed_update_time_ms = HookCanvas::last_variable_update_time_ms = 0;
        canvas->startMainThread();
        ASSERT_TRUE(eventually([&] { return canvas->passes.load() >= 50; }));
        EXPECT_EQ(canvas->updates.load(), 0) << "the time stamps are set before the thread starts";

        fakeNow.store(fakeNow.load() + HookCanvas::MS_PER_UPDATE);
        ASSERT_TRUE(eventually([&] { return canvas->updates.load() == 1; }));
        JavaPtr<Thread, true> game = HookCanvas::main_thread.load();
        canvas->stopMainThread();
        EXPECT_FALSE(game->isAlive()) << "stopMainThread waits for the game thread";
        EXPECT_TRUE(HookCanvas::main_thread.isNull());
    }

    TEST_F(ThreadsEngineLoop, EveryTapAndKeyPressFromTheEventThreadIsSeenOnce)
    {
        auto canvas = currentCanvas();
        JavaPtr<JArray<int>, true> table = new JArray<int>(2);
        (*table)[0] = -5;
        (*table)[1] = HookCanvas::KEYFLAG_FIRE;
        HookCanvas::internal_key_mappings.store(table);
        // Each pass finds one update due.
        HookCanvas::m_clock = [] { return fakeNow.fetch_add(HookCanvas::MS_PER_UPDATE) + HookCanvas::MS_PER_UPDATE; };
        std::atomic<int> taps { 0 };
        std::atomic<int> keys { 0 };
        canvas->onUpdate = [&] {
            taps += HookCanvas::pointer_pressed.load();
            keys += (HookCanvas::keys_pressed.load() & HookCanvas::KEYFLAG_FIRE) != 0;
        };
        canvas->startMainThread();

        constexpr int rounds = 300;
        std::thread events([&] {
            for (int i = 1; i <= rounds; ++i) {
                canvas->pointerPressed(i, i);
                canvas->keyPressed(-5);
                canvas->keyReleased(-5);
                canvas->pointerReleased(i, i);
                if (!eventually([&] { return taps.load() >= i && keys.load() >= i; }))
                    return;
            }
        });
        events.join();
        canvas->stopMainThread();
        EXPECT_EQ(taps.load(), rounds);
        EXPECT_EQ(keys.load(), rounds);
    }

    class ThreadsAppMidlet : public EngineFixture {
    protected:
        void TearDown() override
        {
            if (JavaPtr<HookCanvas, true> c = AppMidlet::canvas.load())
                c->stopMainThread();
            // destroyApp waits for the game thread a while only; under load that thread may not even have begun
            // its first pass by then. Left running, it would run on into the next test or the process's exit.
            if (game)
                game->join();
            game = nullptr;
            HookCanvas::m_threadsStopWaitMs.store(stopWaitMs);
            javax::microedition::midlet::MIDlet::quitInvoked.store(0);
            EngineFixture::TearDown();
        }

        static JavaPtr<AppMidlet, true> newMidlet()
        {
            return JavaPtr<AppMidlet, true>(static_cast<AppMidlet*>(StaticProxy::newAppMidlet()));
        }

        // The canvas made the application's, its MIDlet started and a load under way (its onLoad set before).
        JavaPtr<AppMidlet, true> startedWithALoad(const JavaPtr<TestCanvas>& canvas)
        {
            auto midlet = newMidlet();
            canvas->midlet = midlet;
            AppMidlet::canvas.store(canvas);
            HookCanvas::game_state.store(1);
            midlet->startApp();
            game = HookCanvas::main_thread.load();
            canvas->changeGameStateTo(2 | LOADING);
            EXPECT_TRUE(eventually([&] { return canvas->loads.load() == 1; }));
            return midlet;
        }

        // The game thread the test started; tear-down waits for its end.
        JavaPtr<Thread, true> game;
        const int stopWaitMs = HookCanvas::m_threadsStopWaitMs.load();
    };

    TEST_F(ThreadsAppMidlet, AResumeOnlyShowsTheCanvasAgain)
    {
        auto midlet = newMidlet();
        midlet->startApp();
        JavaPtr<HookCanvas, true> canvas = AppMidlet::canvas.load();
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->midlet, midlet);
        EXPECT_EQ(display->getCurrent(), canvas);
        game = HookCanvas::main_thread.load();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->getPriority(), 1);
        EXPECT_EQ(HookCanvas::app_status.load(), 0) << "startApp ends the pause";

        HookCanvas::app_status.store(HookCanvas::APPSTATUSFLAG_PAUSED);
        midlet->startApp();
        EXPECT_EQ(AppMidlet::canvas.load(), canvas);
        EXPECT_EQ(HookCanvas::main_thread.load(), game);
        EXPECT_EQ(HookCanvas::app_status.load(), 0);

        midlet->destroyApp(false);
        EXPECT_TRUE(AppMidlet::app_terminating.load());
        EXPECT_TRUE(AppMidlet::canvas.isNull());
        EXPECT_FALSE(game->isAlive());
        EXPECT_EQ(javax::microedition::midlet::MIDlet::quitInvoked.load(), 1);
    }

    TEST_F(ThreadsAppMidlet, PauseAndDestroyBeforeAnyStartDoOnlyTheirOwnPart)
    {
        auto midlet = newMidlet();
        midlet->pauseApp();
        EXPECT_TRUE(AppMidlet::canvas.isNull());
        EXPECT_EQ(HookCanvas::app_status.load(), HookCanvas::APPSTATUSFLAG_PAUSED);
        midlet->destroyApp(true);
        EXPECT_TRUE(AppMidlet::app_terminating.load());
        EXPECT_EQ(javax::microedition::midlet::MIDlet::quitInvoked.load(), 1);
        EXPECT_TRUE(HookCanvas::main_thread.isNull());
    }

    TEST_F(ThreadsAppMidlet, DestroyWaitsForTheGameThreadAndARunningLoad)
    {
        auto canvas = currentCanvas();
        Gate hidden;
        std::atomic<bool> loadFinished { false };
        canvas->onLoad = [&] {
            hidden.wait();
            // Work that outlasts the rest of destroyApp unless destroyApp waits for it.
            Thread::sleep(50);
            loadFinished.store(true);
        };
        auto midlet = startedWithALoad(canvas);

        std::thread opener([&] {
            eventually([&] { return canvas->soundsStopped.load() == 1; });
            hidden.open();
        });
        midlet->destroyApp(false);
        opener.join();
        EXPECT_TRUE(loadFinished.load());
        EXPECT_FALSE(game->isAlive());
    }

    // A load blocked in the system for good (a read that nothing will answer) does not hold the end: destroyApp
    // gives up on it after a while and notifies the end all the same, leaving it to the shell's tear-down. The
    // short wait bounds the game thread too, so whether destroyApp saw that thread end is left unchecked.
    TEST_F(ThreadsAppMidlet, DestroyGivesUpOnALoadBlockedInTheSystem)
    {
        auto canvas = currentCanvas();
        int never[2];
        ASSERT_EQ(pipe2(never, O_CLOEXEC), 0);
        canvas->onLoad = [&] {
            char byte;
            while (read(never[0], &byte, 1) < 0 && errno == EINTR) { }
        };
        auto midlet = startedWithALoad(canvas);

        HookCanvas::m_threadsStopWaitMs.store(50);
        std::atomic<bool> ended { false };
        std::thread destroyer([&] {
            midlet->destroyApp(false);
            ended.store(true);
        });
        EXPECT_TRUE(eventually([&] { return ended.load(); })) << "destroyApp waits for the blocked load for good";
        EXPECT_EQ(javax::microedition::midlet::MIDlet::quitInvoked.load(), 1);
        // The read is answered at last, so the load ends before the fixture goes.
        ASSERT_EQ(write(never[1], "x", 1), 1);
        destroyer.join();
        EXPECT_TRUE(HookCanvas::joinLoadingThread());
        close(never[0]);
        close(never[1]);
    }

    TEST(EngineIdentity, TheClassesAnswerForTheirAncestryOnly)
    {
        static_assert(AppMidlet::TOLVclassTypeID == -973496268);
        static_assert(HookCanvas::TOLVclassTypeID == -1659859845);
        auto canvas = jnew<HookCanvas>();
        HookCanvas* self = canvas.get();
        struct Row {
            int id;
            void* expected;
        };
        const Row rows[] = {
            { HookCanvas::TOLVclassTypeID, self },
            { -262895971, self }, // GameCanvas
            { -48347007, self }, // Canvas
            { 435370899, self }, // Displayable
            { 1063877011, self }, // Object
            { -515857163, static_cast<java::lang::Smart*>(self) },
            { 922510449, static_cast<java::lang::Runnable*>(self) },
            { 1187590075, static_cast<javax::microedition::media::PlayerListener*>(self) },
            { java::lang::Thread::TOLVclassTypeID, nullptr },
        };
        for (const Row& r : rows)
            EXPECT_EQ(canvas->castAsTypeID(r.id), r.expected) << r.id;
        EXPECT_TRUE(java_cast<java::lang::Runnable>(canvas));

        auto midlet = JavaPtr<AppMidlet, true>(static_cast<AppMidlet*>(StaticProxy::newAppMidlet()));
        EXPECT_EQ(midlet->castAsTypeID(-937460654), static_cast<void*>(midlet.get())); // MIDlet
        EXPECT_EQ(midlet->castAsTypeID(HookCanvas::TOLVclassTypeID), nullptr);

        StaticProxy::setDeviceFamily(HookCanvas::DEVICE_IPAD);
        EXPECT_EQ(HookCanvas::DEVICE_FAMILY.load(), HookCanvas::DEVICE_IPAD);
        HookCanvas::DEVICE_FAMILY.store(HookCanvas::DEVICE_IPOD_TOUCH);
    }

    // A game or loading thread the system refuses would never end the hold simulated time waits for: the
    // program ends with one line instead of waiting for it.
    class ThreadsEngineRefusedDeathTest : public EngineFixture {
    protected:
        void SetUp() override
        {
            GTEST_FLAG_SET(death_test_style, "threadsafe");
            EngineFixture::SetUp();
            host::installMonotonicClock(&clock);
        }
        void TearDown() override
        {
            host::installMonotonicClock(nullptr);
            EngineFixture::TearDown();
        }

        host::SimulatedClock clock { 0 };
    };

    TEST_F(ThreadsEngineRefusedDeathTest, ARefusedGameOrLoadingThreadEndsTheProgram)
    {
        struct Case {
            const char* thread;
            std::function<void(HookCanvas&)> start;
        };
        const Case cases[] = {
            { "game thread", [](HookCanvas& c) { c.startMainThread(); } },
            { "loading thread", [](HookCanvas& c) { c.changeGameStateTo(3 | LOADING); } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.thread);
            auto canvas = currentCanvas();
            EXPECT_EXIT(
                {
                    java::lang::refuseThreadStartAt(1);
                    c.start(*canvas);
                },
                testing::ExitedWithCode(java::lang::THREAD_REFUSED_STATUS),
                "refused to start thread Thread-[0-9]+ \\(HookCanvas\\) \\(Resource temporarily unavailable\\)");
        }
    }

} // namespace
} // namespace enginetest
