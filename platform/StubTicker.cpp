// The ticker. Each pass keeps the order of its steps: the first showNotify, one step of the user threads'
// scheduler (user-threading builds), the yield (a paced sleep here, so the thread does not spin; with user
// threads they run meanwhile), the queued touches (threaded-input builds), the master Graphics handed over
// once, the display tick, the libraries' polling and the quit check. The display tick runs once per 50 ms of
// real time, so the 50 ms it reports is true.
#include "StubTicker.h"
#include "PlatformGlobals.h"
#include "ProxyMIDlet.h"
#include "StaticProxy.h"
#include "TouchRing.h"
#include "VZlibs.h"
#include "java/lang/ThreadImp.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/BuildConstants.h"
#include "platform/RuntimeStatics.h"
#include "platform/ShellHooks.h"
#include <algorithm>
#include <atomic>
#include <cstdio>

using platform::callHook;
using platform::shellHooks;

namespace platform {

namespace {

    std::atomic<void (*)()> tearDownDoneHandler { nullptr };

    // How long the tear-down waits for the application's threads before it goes on without them.
    std::atomic<std::chrono::milliseconds::rep> applicationThreadsWaitMs { 3000 };
    // The stop's deadline on the steady clock; 0 until a stop begins.
    std::atomic<std::chrono::steady_clock::rep> stopDeadlineTicks { 0 };

    bool pacedYield(void* context) { return static_cast<TickerPacer*>(context)->waitForPass(); }

    void deliverTouch(int8_t type, int x, int y)
    {
        PointerPhase phase = type == TouchRing::Press ? PointerPhase::Pressed
            : type == TouchRing::Drag                 ? PointerPhase::Dragged
                                                      : PointerPhase::Released;
        callHook(shellHooks().display.pointer, phase, x, y);
    }

} // namespace

void setTearDownDoneHandler(void (*handler)()) { tearDownDoneHandler.store(handler); }

void setApplicationThreadsWait(std::chrono::milliseconds limit) { applicationThreadsWaitMs.store(limit.count()); }

void beginStop()
{
    using std::chrono::steady_clock;
    auto deadline = steady_clock::now() + std::chrono::milliseconds(applicationThreadsWaitMs.load());
    steady_clock::rep unset = 0;
    stopDeadlineTicks.compare_exchange_strong(unset, deadline.time_since_epoch().count());
}

std::chrono::steady_clock::time_point stopDeadline()
{
    using std::chrono::steady_clock;
    steady_clock::rep ticks = stopDeadlineTicks.load();
    return ticks == 0 ? steady_clock::time_point::max() : steady_clock::time_point(steady_clock::duration(ticks));
}

// The libraries are about to go; threads of the application still running would use them after that. With
// the termination wait the tear-down waits for them for as long as it takes, else for a while.
bool waitForApplicationThreads()
{
    using namespace std::chrono;
    if (THREAD_TERMINATION_WAIT)
        return waitForOtherRuntimeThreads(noLimit);
    milliseconds limit { applicationThreadsWaitMs.load() };
    if (steady_clock::time_point deadline = stopDeadline(); deadline != steady_clock::time_point::max())
        limit = std::clamp(ceil<milliseconds>(deadline - steady_clock::now()), milliseconds(0), limit);
    if (waitForOtherRuntimeThreads(limit))
        return true;
    std::fprintf(stderr, "plimsett: application threads still running after %lld ms; tearing down anyway\n",
        static_cast<long long>(applicationThreadsWaitMs.load()));
    std::fflush(stderr);
    return false;
}

TickerPacer::TickerPacer()
    : m_nextPass(host::monotonicClock().now())
    , m_nextTick(m_nextPass + tickPeriod)
{
}

bool TickerPacer::waitForPass()
{
    using std::chrono::steady_clock;
    host::MonotonicClock& clock = host::monotonicClock();
    m_nextPass += passPeriod;
    // While the application is paused nothing comes in to be delivered or polled for, so on real time the
    // ticker passes only with the display ticks, which keep their time: a paused program stays asleep.
    if (!USES_USER_THREADING && !clock.isSimulated() && displayableIsInterrupted.load(std::memory_order_relaxed))
        m_nextPass = std::max(m_nextPass, m_nextTick);
    auto now = clock.now();
    // After a long stall, start afresh rather than run the missed passes back to back.
    if (m_nextPass < now)
        m_nextPass = now;
    else if (USES_USER_THREADING)
        java::lang::ThreadImp::runUserThreadsUntil(
            steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(m_nextPass - now));
    else
        clock.sleepUntil(m_nextPass);
    now = clock.now();
    if (now < m_nextTick)
        return false;
    m_nextTick += tickPeriod;
    // Likewise one display tick covers a stall, not a burst of them.
    if (m_nextTick <= now)
        m_nextTick = now + tickPeriod;
    return true;
}

bool tickerPassOnce(TickerState& state, TickerYield yield, void* context)
{
    auto& display = shellHooks().display;
    java::lang::mergeQueuedCounts();
    if (!state.showNotifyCalled && display.showNotifyCurrentCanvas)
        state.showNotifyCalled = display.showNotifyCurrentCanvas();
    if (USES_USER_THREADING)
        java::lang::ThreadImp::iterateThreads();
    bool lcduiDue = yield(context);
    if (THREADED_INPUTS)
        touchRing().deliver(&deliverTouch);
    if (!state.masterGraphicsGiven && display.giveMasterGraphicsToCurrent)
        state.masterGraphicsGiven = display.giveMasterGraphicsToCurrent();
    if (lcduiDue)
        callHook(display.tickLCDUI, 50LL);
    VZlibs_tickPolling();
    return javax::microedition::midlet::MIDlet::quitInvoked.load(std::memory_order_acquire) != 0;
}

} // namespace platform

void StubTicker::run() { startapp_thread(nullptr); }

int startapp_thread(void*)
{
    platform::TickerState state;
    platform::TickerPacer pacer;
    host::monotonicClock().carryHold();
    while (!platform::tickerPassOnce(state, &platform::pacedYield, &pacer)) { }
    host::monotonicClock().release();
    // Touches queued from now on would never be delivered; their writer must not wait for room.
    if (THREADED_INPUTS)
        platform::touchRing().close();

    preStopMIDletTearDown();
    platform::waitForApplicationThreads();
    myMidlet.store(nullptr);
    platform::rememberTickerRecord();
    postStopMIDletTearDown();
    if (auto handler = platform::tearDownDoneHandler.load())
        handler();
    return 0;
}

void preStopMIDletTearDown()
{
    callHook(shellHooks().media.tidyUp);
    if (USES_THREADED_REPAINT)
        callHook(shellHooks().display.threadedRepaintTidyUp);
}

void postStopMIDletTearDown()
{
    auto& hooks = shellHooks();
    callHook(hooks.display.tidyUp);
    StaticProxy::destroyAllStatics();
    callHook(hooks.storage.tidyUp);
    platform::systemGc();
    platform::threadTidyUp();
    platform::destroyFileSystem();
    callHook(hooks.display.bitmapFontStaticDestroy);
    callHook(hooks.display.onScreenKeyboardStaticDestroy);
    VZlibs_staticDestroy();
    ProxyMIDlet::m_pMIDlet.store(nullptr);
    callHook(hooks.display.clearGraphicsPassThrough);
    platform::clearMainThread();
}
