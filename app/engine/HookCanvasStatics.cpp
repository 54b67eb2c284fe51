// Creation of the canvas and the class statics.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "VZHttpConnectionThread.h"
#include "host/Clock.h"
#include "java/lang/System.h"

namespace {

// The system's time, or the simulated dates of a fixed-step run.
long long gameMillis()
{
    host::MonotonicClock& clock = host::monotonicClock();
    return clock.isSimulated() ? clock.wallMillis() : java::lang::System::currentTimeMillis();
}

} // namespace

long long (*HookCanvas::m_clock)() = &gameMillis;

HookCanvas::~HookCanvas() = default;

HookCanvas* HookCanvas::TOLVinvokeconstructor()
{
    // Held for the constructor body: a reference to the canvas made and dropped meanwhile must not be the one
    // that takes its count from zero back to zero.
    refCount.fetch_add(1, std::memory_order_relaxed);
    GameCanvas::TOLVinvokeconstructor(false);
    TOLVinitconstructor();
    if constexpr (PARAM_VZ_BASE_GAMECANVAS_CALL_SETFULLSCREENMODE)
        setFullScreenMode(true);
    refCount.fetch_sub(1, std::memory_order_relaxed);
    return this;
}

void HookCanvas::TOLVinitconstructor() { high_resolution.store(false); }

void HookCanvas::HookCanvas_globalStaticCreate()
{
    quizModelStaticCreate();
    quizScreensStaticCreate();
}

void HookCanvas::HookCanvas_globalStaticDestroy()
{
    // AppMidlet::destroyApp has waited for the canvas's threads; tear-down only lets go of the references.
    main_thread.store(nullptr);
    {
        std::lock_guard hold(m_loadingThreadsLock);
        m_loadingThreads.clear();
    }
    // A request still running would otherwise go on after the application has ended.
    if (JavaPtr<VZHttpConnectionThread, true> worker = conn_class.exchange(nullptr))
        worker->killThread();
    internal_cheat_codes = nullptr;
    internal_key_mappings.store(nullptr);
    back_softkey_string.store(nullptr);
    fwrd_softkey_string.store(nullptr);
    quizModelStaticDestroy();
    quizScreensStaticDestroy();
}
