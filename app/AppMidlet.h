#pragma once
// The application's MIDlet: the shell creates it at start-up and drives it through startApp, pauseApp and
// destroyApp. It makes the one canvas current and starts its game thread.
#include "engine/BuildParameters.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/SharedRef.h"
#include <atomic>

class HookCanvas;

namespace javax::microedition::lcdui {
class Display;
}

class AppMidlet : public javax::microedition::midlet::MIDlet, public BuildParameters {
public:
    TOLV_CLASS(AppMidlet, "AppMidlet", MIDlet)

    // The one canvas: null until setAppCanvas, null again after destroyApp. Read by the shell's threads.
    static inline platform::SharedRef<HookCanvas> canvas;
    static inline platform::SharedRef<javax::microedition::lcdui::Display> display;
    // Set by destroyApp and never cleared; the loop draws nothing once it is set.
    static inline std::atomic<bool> app_terminating { false };

    AppMidlet* TOLVinvokeconstructor();

    void destroyApp(bool unconditional) override;
    void pauseApp() override;
    void startApp() override;
    virtual void setAppCanvas();

    static void AppMidlet_globalStaticDestroy();
};
