// STAND-IN for the quiz half, which defines these operations once it exists (this file then goes). It keeps
// the engine runnable: pause and resume as the quiz does them, the loading animation's counter, and a
// start-up update that stops the program with a clear message when the bundle has no resource map.
#include "HookCanvas.h"
#include "java/io/File.h"
#include "java/io/FilePaths.h"
#include "java/lang/LockObject.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <cstdio>

namespace {

constexpr int32_t FIRST_SCREEN = 1;

bool bundleHasResourceMap() { return jnew<java::io::File>(jstr("/resmap"))->length() > 0; }

} // namespace

void HookCanvas::showNotify()
{
    if (game_state.load() != GAMESTATE_INIT_TOLVANE && (app_status.load() & APPSTATUSFLAG_PAUSED))
        loadSounds();
    _FuSeD_mThD_1_showNotify();
}

void HookCanvas::hideNotify()
{
    if (game_state.load() == GAMESTATE_INIT_TOLVANE || !enterPause())
        return;
    stopAllSounds();
    unloadSounds();
}

void HookCanvas::loadSounds() { }

void HookCanvas::unloadSounds() { }

void HookCanvas::startLoading() { }

void HookCanvas::fixedRateUpdate()
{
    JavaPtr<java::lang::LockObject, true> sync = startSync();
    app_status.fetch_and(~APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN);
    if (game_state.load(std::memory_order_acquire) & GAMESTATEFLAG_LOADING) {
        loading_progress.store((loading_progress.load() + 1) % 20);
        return;
    }
    if (game_state.load() != GAMESTATE_INIT_TOLVANE)
        return;
    iPhoneTransitionSetup();
    iPhoneGetDeviceDetails();
    high_resolution.store(DEVICE_FAMILY.load() != DEVICE_IPAD
        && (PARAM_VZ_BASE_SCREEN_WIDTH.load() == 640 || PARAM_VZ_BASE_SCREEN_HEIGHT.load() == 640));
    if (!bundleHasResourceMap()) {
        std::fprintf(stderr,
            "plimsett: the application bundle in %s has no resource map (\"resmap\"); nothing to show, stopping\n",
            appPathIs());
        std::fflush(stderr);
        quit();
        return;
    }
    changeGameStateTo(FIRST_SCREEN | GAMESTATEFLAG_LOADING);
}

void HookCanvas::render(JavaPtr<javax::microedition::lcdui::Graphics> g)
{
    JavaPtr<java::lang::LockObject, true> sync = startSync();
    g->setColor(0);
    g->fillRect(0, 0, getWidth(), getHeight());
}
