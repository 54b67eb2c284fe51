#include "MIDletStarter.h"
#include "StaticProxy.h"
#include "StubTicker.h"
#include "VZlibs.h"
#include "java/lang/Thread.h"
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

void startFrameworkThread(JavaPtr<java::lang::Runnable, true> target)
{
    JavaPtr<java::lang::Thread, true> thread = jnew<java::lang::Thread>(target);
    thread->start();
}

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
    // The monitors' global mutex is a static of the language layer, ready before main runs; touches are
    // delivered at once on the main thread, and there is no threaded repaint in this build.
    auto& display = shellHooks().display;
    callHook(display.getDisplay);
    callHook(display.createMasterGraphics);
    preStartMIDletSetup();
    // The ticker first: it tolerates passes before the MIDlet exists.
    startFrameworkThread(jnew<StubTicker>());
    startFrameworkThread(jnew<MIDletStarter>());
}
