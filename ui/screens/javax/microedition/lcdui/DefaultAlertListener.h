#pragma once
// The command listener every alert installs: any command moves the display on to the alert's next
// displayable.
#include "java/lang/Object.h"
#include "javax/microedition/lcdui/CommandListener.h"

namespace javax::microedition::lcdui {

class DefaultAlertListener : public java::lang::Object, public CommandListener {
public:
    TOLV_CLASS(
        DefaultAlertListener, "javax.microedition.lcdui.DefaultAlertListener", java::lang::Object, CommandListener)
    DefaultAlertListener* TOLVinvokeconstructor();

    void commandAction(JavaPtr<Command> c, JavaPtr<Displayable> d) override;
};

} // namespace javax::microedition::lcdui
