// The game thread's loop, game states and loading threads, pause and resume, and the drawing entry.
//
// The fixed-step loop: last_fixed_update_time_ms is the due time of the last update, not the moment it ran,
// so updates stay on a 33 ms grid whatever the drawing rate. A pass runs at most two updates; a further due
// update moves the grid to now instead, so a stall costs at most two catch-up updates. No frame is drawn
// before the first update nor in state 0. After that a pass draws one when an update has run since the last
// frame, or when the last frame changed a picture (the display says so); a screen at rest is so drawn once
// per update, and a pass with nothing to do sleeps until the next update is due. A hidden canvas's loop sleeps
// until showNotify wakes it.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "host/Clock.h"
#include "java/lang/LockObject.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <algorithm>
#include <chrono>

using java::lang::LockObject;
using java::lang::Thread;

namespace {

// How long a paused or hidden application sleeps between its looks at whether it is shown again. On real
// time showNotify wakes it sooner; the limit only bounds a change of screen that no showNotify announces.
constexpr int kPausedRestMs = 25;
constexpr int kHiddenRestLimitMs = 500;

JavaPtr<Thread, true> newThreadOf(HookCanvas* canvas, int priority)
{
    JavaPtr<Thread, true> thread
        = jnew<Thread>(JavaPtr<java::lang::Runnable, true>(static_cast<java::lang::Runnable*>(canvas)));
    thread->setPriority(priority);
    return thread;
}

} // namespace

void HookCanvas::run()
{
    // Each thread of the canvas starts with a hold on simulated time, taken by whoever started it; it carries
    // the hold, so its sleeps let time move on, and ends it when it ends. Real time ignores holds.
    host::monotonicClock().carryHold();
    struct Ended {
        ~Ended() { host::monotonicClock().release(); }
    } ended;
    JavaPtr<Thread, true> self = Thread::currentThread();
    if (self && self == main_thread.load()) {
        do
            runOnce();
        while (!main_thread.isNull());
        return;
    }
    // On simulated time the load waits until the game thread has ended the pass that asked for it: run beside
    // that pass, how far it got would decide what the pass draws. Waited for before the lock, which a second
    // load would otherwise block on awake.
    host::monotonicClock().waitForOthersToSleep();
    if (!(game_state.load(std::memory_order_acquire) & GAMESTATEFLAG_LOADING))
        return;
    // One load at a time: a loader started while an earlier one still runs waits for it.
    std::lock_guard loadOrder(m_loadingMutex);
    int loading = game_state.load(std::memory_order_acquire);
    if (!(loading & GAMESTATEFLAG_LOADING))
        return;
    startLoading();
    // Clears the flag of the state this thread loaded only: a state changed meanwhile keeps its own value,
    // and a later load's flag is not taken away before that load has run.
    game_state.compare_exchange_strong(
        loading, loading & ~GAMESTATEFLAG_LOADING, std::memory_order_release, std::memory_order_relaxed);
}

void HookCanvas::runOnce()
{
    java::lang::mergeQueuedCounts();
    int rest = kPausedRestMs;
    bool hidden = false;
    if (!isShown()) {
        hideNotify();
        hidden = true;
    } else if (app_status.load(std::memory_order_acquire) & APPSTATUSFLAG_PAUSED) {
        if (isShown())
            showNotify();
        rest = 1;
    } else {
        long long now = currentTime();
        long long delta = now - last_variable_update_time_ms;
        updateScreenDimensions();
        for (int n = 0; delta > 0; ++n) {
            long long step = last_fixed_update_time_ms + MS_PER_UPDATE - last_variable_update_time_ms;
            if (step > delta)
                break;
            if (n == PARAM_VZ_CORE_MAX_UPDATES_PER_RENDER) {
                last_fixed_update_time_ms = now;
                break;
            }
            latchInputs();
            render_after_update = true;
            redraw_pending = true;
            fixedRateUpdate();
            last_fixed_update_time_ms += MS_PER_UPDATE;
            last_variable_update_time_ms += step;
            delta -= step;
        }
        last_variable_update_time_ms = now;
        long long vibrationEnd = vibration_end_time.load();
        if (vibrationEnd != 0 && vibrationEnd < now)
            vibrate(0);
        if (game_state.load(std::memory_order_acquire) != GAMESTATE_INIT_TOLVANE && !AppMidlet::app_terminating.load()
            && render_after_update && redraw_pending) {
            using javax::microedition::lcdui::takePictureChanged;
            takePictureChanged(); // only this frame's change counts
            syncPaint();
            redraw_pending = takePictureChanged();
            // A frame is paced by its presentation.
            rest = PARAM_VZ_CORE_SLEEP_PER_RENDER;
        } else {
            // Nothing changes before the next update.
            rest = int(std::clamp<long long>(last_fixed_update_time_ms + MS_PER_UPDATE - now, 1, MS_PER_UPDATE));
        }
    }
    if (hidden)
        restWhileHidden(kHiddenRestLimitMs);
    else
        sleep(rest);
}

void HookCanvas::restWhileHidden(int limitMs)
{
    // Simulated time moves only while this thread sleeps on its clock, so there the rest stays a short sleep.
    if (host::monotonicClock().isSimulated()) {
        sleep(kPausedRestMs);
        return;
    }
    std::unique_lock lock(m_restMutex);
    m_restChanged.wait_for(lock, std::chrono::milliseconds(limitMs), [] { return m_restWake; });
    m_restWake = false;
}

void HookCanvas::wakeFromRest()
{
    {
        std::lock_guard lock(m_restMutex);
        m_restWake = true;
    }
    m_restChanged.notify_all();
}

void HookCanvas::startMainThread()
{
    if (!main_thread.isNull())
        return;
    initKeysAndTouch();
    initInterrupts();
    JavaPtr<Thread, true> thread = newThreadOf(this, PARAM_VZ_CORE_MAIN_THREAD_PRIORITY);
    // The time stamps come first: a first pass that saw them unset would run two updates at once.
    last_fixed_update_time_ms = last_variable_update_time_ms = currentTime();
    main_thread.store(thread);
    host::monotonicClock().hold();
    // A thread the system refuses ends the program, so the hold never outlives a thread that cannot end it.
    thread->start();
}

void HookCanvas::stopMainThread()
{
    JavaPtr<Thread, true> game = main_thread.exchange(nullptr);
    wakeFromRest();
    if (game && game != Thread::currentThread())
        game->join(m_threadsStopWaitMs.load());
}

bool HookCanvas::joinLoadingThread(std::chrono::steady_clock::time_point until)
{
    using std::chrono::steady_clock;
    JavaPtr<Thread, true> self = Thread::currentThread();
    for (;;) {
        std::vector<JavaPtr<Thread, true>> others;
        {
            std::lock_guard hold(m_loadingThreadsLock);
            for (const auto& loader : m_loadingThreads)
                if (loader != self)
                    others.push_back(loader);
        }
        if (others.empty())
            return true;
        for (const auto& loader : others) {
            if (until == steady_clock::time_point::max()) {
                loader->join();
                continue;
            }
            auto left = std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now()).count();
            if (left <= 0)
                return false;
            loader->join(left);
            if (loader->isAlive())
                return false;
        }
        std::lock_guard hold(m_loadingThreadsLock);
        std::erase_if(m_loadingThreads,
            [&](const JavaPtr<Thread, true>& t) { return std::find(others.begin(), others.end(), t) != others.end(); });
    }
}

void HookCanvas::changeGameStateTo(int state)
{
    int current = game_state.load(std::memory_order_acquire);
    bool loadRunning = current & GAMESTATEFLAG_LOADING;
    if (loadRunning && (state & GAMESTATEFLAG_LOADING))
        return;
    previous_game_state.store(current);
    game_state.store(state, std::memory_order_release);
    internal_keypress_buffer.store(0);
    cheats_triggered.store(0);
    if (loadRunning || !(state & GAMESTATEFLAG_LOADING))
        return;
    startLoadingThread(newThreadOf(this, PARAM_VZ_CORE_LOADING_THREAD_PRIORITY));
}

void HookCanvas::startLoadingThread(const JavaPtr<Thread, true>& loader)
{
    std::lock_guard hold(m_loadingThreadsLock);
    std::erase_if(m_loadingThreads, [](const JavaPtr<Thread, true>& t) { return !t->isAlive(); });
    m_loadingThreads.push_back(loader);
    // Simulated time stands still while the load runs.
    host::monotonicClock().hold();
    // Started under the lock, so a thread in the list that is not alive has ended. A refused one ends the
    // program, so the state never stays loading with nothing to load it.
    loader->start();
}

void HookCanvas::sleep(int ms)
{
    host::MonotonicClock& clock = host::monotonicClock();
    if (ms < 1)
        Thread::yield();
    else if (clock.isSimulated())
        clock.sleepFor(std::chrono::milliseconds(ms));
    else
        Thread::sleep(ms);
}

void HookCanvas::syncPaint()
{
    repaint();
    serviceRepaints();
}

void HookCanvas::paint(JavaPtr<javax::microedition::lcdui::Graphics> g)
{
    if (g)
        render(g);
}

void HookCanvas::_FuSeD_mThD_1_showNotify()
{
    app_status.fetch_and(~APPSTATUSFLAG_PAUSED);
    releaseAllKeys();
    wakeFromRest();
}

void HookCanvas::_FuSeD_mThD_1_hideNotify()
{
    if (game_state.load() == GAMESTATE_INIT_TOLVANE || !enterPause())
        return;
    stopAllSounds();
    vibrate(0);
}

bool HookCanvas::enterPause()
{
    int status = app_status.load();
    do {
        if (status & APPSTATUSFLAG_PAUSED)
            return false;
    } while (!app_status.compare_exchange_weak(
        status, status | APPSTATUSFLAG_PAUSED | APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN));
    return true;
}

void HookCanvas::_FuSeD_mThD_1_fixedRateUpdate() { JavaPtr<LockObject, true> sync = startSync(); }

void HookCanvas::variableRateUpdate(long long) { JavaPtr<LockObject, true> sync = startSync(); }

void HookCanvas::_FuSeD_mThD_1_startLoading() { }

void HookCanvas::initInterrupts() { }

void HookCanvas::quit()
{
    stopMainThread();
    if (midlet)
        midlet->destroyApp(true);
}

void HookCanvas::debug(JavaPtr<java::lang::String, true>, int) { }
