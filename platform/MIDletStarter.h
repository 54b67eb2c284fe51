#pragma once
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"

// Creates the ProxyMIDlet (and with it the application's MIDlet) and starts it, then ends.
class MIDletStarter : public java::lang::Object, public java::lang::Runnable {
public:
    TOLV_CLASS(MIDletStarter, "MIDletStarter", Object, Runnable)
    void run() override;
};
