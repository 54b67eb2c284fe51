#include "javax/microedition/midlet/MIDlet.h"
#include "PlatformServices.h"

namespace javax::microedition::midlet {

void MIDlet::destroyApp(bool) { }
void MIDlet::pauseApp() { }
void MIDlet::startApp() { }

// Released here and read with acquire by the ticker, which ends its loop on the next pass.
void MIDlet::notifyDestroyed() { quitInvoked.store(1, std::memory_order_release); }
void MIDlet::notifyPaused() { }
void MIDlet::resumeRequest() { }

// Every permission check answers -1.
int MIDlet::checkPermission(JavaPtr<java::lang::String, true>) { return -1; }

bool MIDlet::platformRequest(JavaPtr<java::lang::String, true> url)
{
    // A null URL forms no URL.
    if (!url)
        return false;
    return URLplatformRequest(url->val());
}

} // namespace javax::microedition::midlet
