#pragma once
// The application seam. The shell never names the application's classes; the application provides these at
// link time (tests link a fake application in their place).
namespace javax::microedition::midlet {
class MIDlet;
}

class StaticProxy {
public:
    StaticProxy() = delete;
    // The application classes' statics, created before any thread starts.
    static void initialiseAllStatics();
    // Their destroyers, run by the tear-down after the MIDlet has stopped.
    static void destroyAllStatics();
    // A new AppMidlet through its plain constructor and TOLVinvokeconstructor; nobody holds a count on it yet.
    static javax::microedition::midlet::MIDlet* newAppMidlet();
    // HookCanvas::DEVICE_FAMILY := family (0 iPod touch, 1 iPhone, 2 iPad).
    static void setDeviceFamily(int family);
};
