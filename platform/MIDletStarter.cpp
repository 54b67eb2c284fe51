#include "MIDletStarter.h"
#include "ProxyMIDlet.h"
#include "host/Clock.h"

void MIDletStarter::run()
{
    // Ends the hold the launcher took for the start.
    struct Started {
        ~Started() { host::monotonicClock().release(); }
    } started;
    JavaPtr<ProxyMIDlet, true> midlet = jnew<ProxyMIDlet>();
    myMidlet.store(midlet);
    midlet->startApp();
}
