#include "PlatformGlobals.h"
#include "ProxyMIDlet.h"
#include "xyz.h"

void xyzPauseApp()
{
    // A second pause without a resume changes nothing.
    int8_t expected = 0;
    if (!displayableIsInterrupted.compare_exchange_strong(expected, 1))
        return;
    if (JavaPtr<ProxyMIDlet, true> midlet = myMidlet.load())
        midlet->pauseApp();
}

void xyzResumeApp()
{
    // Only a resume that follows a pause restarts the MIDlet; the activation after launch does not.
    int8_t expected = 1;
    if (!displayableIsInterrupted.compare_exchange_strong(expected, 0))
        return;
    if (JavaPtr<ProxyMIDlet, true> midlet = myMidlet.load())
        midlet->startApp();
}

void xyzDestroy()
{
    displayableIsInterrupted.store(1);
    if (JavaPtr<ProxyMIDlet, true> midlet = myMidlet.load())
        midlet->destroyApp(false);
}
