#include "MIDletStarter.h"
#include "ProxyMIDlet.h"

void MIDletStarter::run()
{
    JavaPtr<ProxyMIDlet, true> midlet = jnew<ProxyMIDlet>();
    myMidlet.store(midlet);
    midlet->startApp();
}
