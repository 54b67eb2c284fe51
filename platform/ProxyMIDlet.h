#pragma once
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/SharedRef.h"
#include <atomic>

// Owns the one application MIDlet and is the only MIDlet the lifecycle entry points talk to. Its operations
// forward to the application MIDlet whatever instance they are called on.
class ProxyMIDlet : public java::lang::Object {
public:
    TOLV_CLASS(ProxyMIDlet, "ProxyMIDlet", Object)

    ProxyMIDlet();
    ~ProxyMIDlet() override;

    // The application MIDlet, holding the one count this class added by hand. The tear-down clears it without
    // releasing anything; callers on other threads read it, so it is atomic.
    static inline std::atomic<javax::microedition::midlet::MIDlet*> m_pMIDlet { nullptr };

    void startApp();
    void pauseApp();
    void destroyApp(bool unconditional);
    void notifyPaused();
    void notifyDestroyed();
    JavaPtr<javax::microedition::midlet::MIDlet, true> getActualMidlet();
};

// The running ProxyMIDlet: set by the MIDlet starter, cleared by the ticker at shut-down, read by the
// lifecycle entry points on the main thread.
extern platform::SharedRef<ProxyMIDlet> myMidlet;
