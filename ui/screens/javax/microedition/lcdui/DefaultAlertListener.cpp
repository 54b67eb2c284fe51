/*
 * Any command on an alert advances it; a command from a displayable that is not an Alert fails the
 * cast and does nothing.
 */
#include "javax/microedition/lcdui/DefaultAlertListener.h"
#include "javax/microedition/lcdui/Alert.h"

namespace javax::microedition::lcdui {

DefaultAlertListener* DefaultAlertListener::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

void DefaultAlertListener::commandAction(JavaPtr<Command>, JavaPtr<Displayable> d)
{
    if (JavaPtr<Alert> alert = java_cast<Alert>(d.smart))
        alert->advance();
}

} // namespace javax::microedition::lcdui
