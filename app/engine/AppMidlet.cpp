// The application's MIDlet and the seam through which the shell creates it and the application's statics.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "StaticProxy.h"
#include "VZHttpConnectionThread.h"
#include "javax/microedition/lcdui/Display.h"

using javax::microedition::lcdui::Display;

AppMidlet* AppMidlet::TOLVinvokeconstructor()
{
    MIDlet::TOLVinvokeconstructor();
    return this;
}

void AppMidlet::startApp()
{
    JavaPtr<HookCanvas, true> current = canvas.load();
    if (!current) {
        setAppCanvas();
        current = canvas.load();
        JavaPtr<Display, true> shown = Display::getDisplay(JavaPtr<MIDlet, true>(this));
        display.store(shown);
        shown->setCurrent(current);
    }
    current->startMainThread();
    current->showNotify();
}

void AppMidlet::pauseApp()
{
    if (JavaPtr<HookCanvas, true> current = canvas.load())
        current->hideNotify();
}

void AppMidlet::destroyApp(bool)
{
    app_terminating.store(true);
    if (JavaPtr<HookCanvas, true> current = canvas.load()) {
        current->hideNotify();
        // Waits for the game thread and a running load (unless called on one of them): the shell releases the
        // statics they use once this MIDlet has notified its end. It waits a while only: a stop must end the
        // program, and a thread blocked in the system for good is left to the shell, which says so.
        auto until
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(HookCanvas::m_threadsStopWaitMs.load());
        current->stopMainThread();
        HookCanvas::joinLoadingThread(until);
        current->endSteering();
        if constexpr (PARAM_VZ_MIDLET_NULL_CANVAS_AT_SHUTDOWN)
            canvas.store(nullptr);
    }
    notifyDestroyed();
}

void AppMidlet::setAppCanvas()
{
    JavaPtr<HookCanvas, true> created = jnew<HookCanvas>();
    canvas.store(created);
    created->midlet = this;
}

void AppMidlet::AppMidlet_globalStaticDestroy()
{
    display.store(nullptr);
    canvas.store(nullptr);
}

void StaticProxy::initialiseAllStatics() { HookCanvas::HookCanvas_globalStaticCreate(); }

void StaticProxy::destroyAllStatics()
{
    AppMidlet::AppMidlet_globalStaticDestroy();
    VZHttpConnectionThread::VZHttpConnectionThread_globalStaticDestroy();
    HookCanvas::HookCanvas_globalStaticDestroy();
}

javax::microedition::midlet::MIDlet* StaticProxy::newAppMidlet()
{
    AppMidlet* midlet = new AppMidlet();
    midlet->TOLVinvokeconstructor();
    return midlet;
}

void StaticProxy::setDeviceFamily(int family) { HookCanvas::DEVICE_FAMILY.store(family); }
