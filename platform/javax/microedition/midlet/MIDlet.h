#pragma once
#include "java/lang/Object.h"
#include "java/lang/String.h"
#include <atomic>
#include <cstdint>

namespace javax::microedition::midlet {

// The application model's base class: the application's MIDlet overrides the three lifecycle operations.
class MIDlet : public java::lang::Object {
public:
    TOLV_CLASS(MIDlet, "javax.microedition.midlet.MIDlet", Object)

    virtual void destroyApp(bool unconditional);
    virtual void pauseApp();
    virtual void startApp();

    MIDlet* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    // Set once the MIDlet has notified its destruction; the ticker reads it at the end of every pass.
    static inline std::atomic<uint8_t> quitInvoked { 0 };

    void notifyDestroyed();
    void notifyPaused();
    void resumeRequest();
    int checkPermission(JavaPtr<java::lang::String, true> permission);
    bool platformRequest(JavaPtr<java::lang::String, true> url);
    JavaPtr<java::lang::String, true> getAppProperty(JavaPtr<java::lang::String, true> key);
};

} // namespace javax::microedition::midlet
