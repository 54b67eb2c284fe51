#include "ProxyMIDlet.h"
#include "StaticProxy.h"

using javax::microedition::midlet::MIDlet;

platform::SharedRef<ProxyMIDlet> myMidlet;

ProxyMIDlet::ProxyMIDlet()
{
    MIDlet* midlet = StaticProxy::newAppMidlet();
    midlet->refCount.fetch_add(1, std::memory_order_relaxed);
    m_pMIDlet.store(midlet, std::memory_order_release);
}

ProxyMIDlet::~ProxyMIDlet()
{
    // Drops the count taken by the constructor; at zero the application MIDlet dies as any object does. The
    // pointer is cleared first, so no forwarding call can reach a MIDlet that is gone.
    MIDlet* midlet = m_pMIDlet.exchange(nullptr, std::memory_order_acq_rel);
    if (midlet) {
        java::lang::Smart* root = midlet;
        java::lang::m_RtypeRelease(&root);
    }
}

void ProxyMIDlet::startApp()
{
    if (MIDlet* midlet = m_pMIDlet.load(std::memory_order_acquire))
        midlet->startApp();
}

void ProxyMIDlet::pauseApp()
{
    if (MIDlet* midlet = m_pMIDlet.load(std::memory_order_acquire))
        midlet->pauseApp();
}

void ProxyMIDlet::destroyApp(bool unconditional)
{
    if (MIDlet* midlet = m_pMIDlet.load(std::memory_order_acquire))
        midlet->destroyApp(unconditional);
}

void ProxyMIDlet::notifyPaused()
{
    if (MIDlet* midlet = m_pMIDlet.load(std::memory_order_acquire))
        midlet->notifyPaused();
}

void ProxyMIDlet::notifyDestroyed()
{
    if (MIDlet* midlet = m_pMIDlet.load(std::memory_order_acquire))
        midlet->notifyDestroyed();
}

JavaPtr<MIDlet, true> ProxyMIDlet::getActualMidlet() { return m_pMIDlet.load(std::memory_order_acquire); }
