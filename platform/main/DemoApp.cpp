// A small application that stands in for the quiz until it exists: it draws through the GL surface from its
// own thread, marks the last touch and quits when the program is terminated.
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "StaticProxy.h"
#include "java/lang/Thread.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/ShellHooks.h"
#include <GLES/gl.h>
#include <atomic>
#include <cmath>

namespace {

// Reported by demoShowNotify, so the ticker keeps retrying its first showNotify until startApp has
// run.
std::atomic<bool> canvasCurrent { false };
// The last touch in output pixels, -1 while no finger is down; the pointer hook writes it and the
// drawing thread reads it.
std::atomic<int> touchX { -1 };
std::atomic<int> touchY { -1 };

class DemoLoop : public java::lang::Object, public java::lang::Runnable {
public:
    TOLV_CLASS(DemoLoop, "DemoLoop", Object, Runnable)
    std::atomic<bool> stopping { false };

    void run() override
    {
        EGLstart();
        for (int frame = 0; !stopping.load(); ++frame) {
            // While interrupted the loop only sleeps, so no GL frame is drawn or presented.
            if (displayableIsInterrupted.load()) {
                java::lang::Thread::sleep(20);
                continue;
            }
            // One radian per 120 frames, so the background colour repeats about every 754 frames
            // (2π × 120).
            float phase = float(frame) / 120.0f;
            // The previous frame's square left scissoring on, which would otherwise clip this
            // full-screen clear.
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0.5f + 0.5f * std::sin(phase), 0.3f, 0.5f + 0.5f * std::cos(phase), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            int x = touchX.load();
            int y = touchY.load();
            if (x >= 0) {
                // A square under the finger; GL counts rows from the bottom.
                glEnable(GL_SCISSOR_TEST);
                // A touch at (100, 50) on a 480-pixel-high output gives a 40 x 40 box from (80,
                // 410), centred on the finger.
                glScissor(x - 20, outputHeight - y - 20, 40, 40);
                glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            EGLWaitGL();
            EGLWaitNative();
        }
    }
};

class DemoMidlet : public javax::microedition::midlet::MIDlet {
public:
    TOLV_CLASS(DemoMidlet, "DemoMidlet", MIDlet)
    JavaPtr<DemoLoop, true> loop;

    void startApp() override
    {
        canvasCurrent.store(true);
        // startApp can run again after a pause; the existing loop thread keeps running, so no
        // second one is started.
        if (loop)
            return;
        loop = jnew<DemoLoop>();
        JavaPtr<java::lang::Thread, true> thread = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(loop));
        thread->start();
    }

    // The loop ends at its next frame check, and notifyDestroyed sets quitInvoked, which ends the
    // ticker and starts the tear-down.
    void destroyApp(bool) override
    {
        if (loop)
            loop->stopping.store(true);
        notifyDestroyed();
    }
};

bool demoShowNotify() { return canvasCurrent.load(); }

void demoPointer(platform::PointerPhase phase, int x, int y)
{
    bool released = phase == platform::PointerPhase::Released;
    touchX.store(released ? -1 : x);
    touchY.store(released ? -1 : y);
}

} // namespace

void StaticProxy::initialiseAllStatics() { }
void StaticProxy::destroyAllStatics() { }
javax::microedition::midlet::MIDlet* StaticProxy::newAppMidlet()
{
    // Returned with no count held; ProxyMIDlet's constructor adds the first one.
    DemoMidlet* midlet = new DemoMidlet();
    midlet->TOLVinvokeconstructor();
    return midlet;
}
void StaticProxy::setDeviceFamily(int) { }

// Fills only empty display slots, so hooks already registered are kept.
void registerDemoShellHooks()
{
    auto& display = platform::shellHooks().display;
    if (!display.showNotifyCurrentCanvas)
        display.showNotifyCurrentCanvas = &demoShowNotify;
    if (!display.pointer)
        display.pointer = &demoPointer;
}
