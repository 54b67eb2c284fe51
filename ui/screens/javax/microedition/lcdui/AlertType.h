#pragma once
// The kinds of alert, told apart by identity only; none plays a sound.
#include "java/lang/Object.h"

namespace javax::microedition::lcdui {

class Display;

class AlertType : public java::lang::Object {
public:
    static JavaPtr<AlertType> ALARM;
    static JavaPtr<AlertType> CONFIRMATION;
    static JavaPtr<AlertType> ERROR;
    static JavaPtr<AlertType> INFO;
    static JavaPtr<AlertType> WARNING;

    TOLV_CLASS(AlertType, "javax.microedition.lcdui.AlertType", java::lang::Object)
    AlertType* TOLVinvokeconstructor();

    virtual bool playSound(JavaPtr<Display> display);

    static void AlertType_staticInit();
    static void AlertType_staticDestroy();
};

} // namespace javax::microedition::lcdui
