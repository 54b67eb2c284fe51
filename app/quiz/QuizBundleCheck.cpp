// The check of the whole bundle, off the path to the first frame: on a thread of its own it compares every
// bundle file with the builder's table of checksums (the readers let a cut database or a changed sound
// through), then decodes every picture of this resolution once. Damage ends the program with the line naming
// the file, wherever the game then is; a tear-down meanwhile ends the check early, without a word. Simulated
// time waits for the check, so a scripted run stops at the same instant on every machine.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "engine/resources/BundleChecksums.h"
#include "host/Clock.h"
#include "java/io/FilePaths.h"
#include "java/lang/Thread.h"

namespace {

class BundleCheck : public java::lang::Object, public java::lang::Runnable {
public:
    TOLV_CLASS(BundleCheck, "BundleCheck", Object, Runnable)

    JavaPtr<HookCanvas, true> canvas;

    void run() override
    {
        // Ends the hold its start took.
        host::monotonicClock().carryHold();
        struct Ended {
            ~Ended() { host::monotonicClock().release(); }
        } ended;
        // Runs while the game thread sleeps, like a load: its pictures register where the frames sweep textures.
        host::monotonicClock().waitForOthersToSleep();
        canvas->checkBundle();
        canvas = nullptr;
    }
};

bool goingOn() { return !AppMidlet::app_terminating.load(); }

} // namespace

void HookCanvas::startBundleCheck()
{
    JavaPtr<BundleCheck, true> check = jnew<BundleCheck>();
    check->canvas = this;
    JavaPtr<java::lang::Thread, true> thread = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(check));
    startLoadingThread(thread);
}

void HookCanvas::checkBundle()
{
    std::string fault;
    bool clean = engine::checkBundleFiles(
        appPathIs(),
        [&](const std::string& what) {
            fault = what;
            return false;
        },
        &goingOn);
    if (!clean) {
        m_startUpFailed("plimsett: " + fault + "; the application cannot start");
        return;
    }
    if (goingOn()) {
        m_bundleFilesChecked.store(true);
        startUpPicturesDecode();
    }
}
