#include "MIDletStarter.h"
#include "StaticProxy.h"
#include "StubTicker.h"
#include "TouchRing.h"
#include "VZlibs.h"
#include "host/Clock.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"
#include "xyz.h"

using platform::callHook;
using platform::shellHooks;
using platform::StaticsOf;

namespace {

void LCDUI_staticInitInOrder()
{
    for (StaticsOf which : { StaticsOf::AlertType, StaticsOf::Alert, StaticsOf::List })
        callHook(shellHooks().statics[static_cast<int>(which)].staticInit);
}

// With user threads the ticker still gets an operating-system thread of its own: it carries their scheduler.
void startFrameworkThread(JavaPtr<java::lang::Runnable, true> target, bool ownThread = false)
{
    JavaPtr<java::lang::Thread, true> thread = jnew<java::lang::Thread>(target);
    if (ownThread)
        thread->imp->startOperatingSystemThread();
    else
        thread->start();
}

// The scheduler runs sleeping user threads at once once the MIDlet has quit.
bool midletQuit() { return javax::microedition::midlet::MIDlet::quitInvoked.load(std::memory_order_acquire) != 0; }

} // namespace

void hookStartUp() { }

void preStartMIDletSetup()
{
    VZlibs_staticInit();
    LCDUI_staticInitInOrder();
    StaticProxy::initialiseAllStatics();
    // A missing font leaves text undrawn; the launch goes on as it always has.
    if (auto init = shellHooks().display.bitmapFontInit)
        init();
}

void xyzLauncher()
{
    // The monitors' global mutex is a static of the language layer, ready before main runs.
    auto& display = shellHooks().display;
    if (THREADED_INPUTS)
        platform::touchRing().reset();
    if (USES_THREADED_REPAINT)
        callHook(display.threadedRepaintSetup);
    callHook(display.getDisplay);
    callHook(display.createMasterGraphics);
    preStartMIDletSetup();
    // The ticker first: it tolerates passes before the MIDlet exists.
    if (USES_USER_THREADING)
        java::lang::ThreadImp::setQuittingQuery(&midletQuit);
    // Simulated time waits for each pass of the ticker, which carries this hold, and for the MIDlet's start,
    // which starts the application's own timed threads.
    host::monotonicClock().hold();
    startFrameworkThread(jnew<StubTicker>(), USES_USER_THREADING);
    host::monotonicClock().hold();
    startFrameworkThread(jnew<MIDletStarter>());
}
