/*
 * Holds the five shared alert kinds, which AlertType_staticInit creates together and
 * AlertType_staticDestroy clears together. Each is a plain AlertType, so they differ only by
 * identity.
 */
#include "javax/microedition/lcdui/AlertType.h"
#include "javax/microedition/lcdui/Display.h"

namespace javax::microedition::lcdui {

JavaPtr<AlertType> AlertType::ALARM;
JavaPtr<AlertType> AlertType::CONFIRMATION;
JavaPtr<AlertType> AlertType::ERROR;
JavaPtr<AlertType> AlertType::INFO;
JavaPtr<AlertType> AlertType::WARNING;

AlertType* AlertType::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

// No kind plays a sound. The result is false whatever display is passed.
bool AlertType::playSound(JavaPtr<Display>) { return false; }

void AlertType::AlertType_staticInit()
{
    ALARM = jnew<AlertType>();
    CONFIRMATION = jnew<AlertType>();
    ERROR = jnew<AlertType>();
    INFO = jnew<AlertType>();
    WARNING = jnew<AlertType>();
}

void AlertType::AlertType_staticDestroy()
{
    ALARM = nullptr;
    CONFIRMATION = nullptr;
    ERROR = nullptr;
    INFO = nullptr;
    WARNING = nullptr;
}

} // namespace javax::microedition::lcdui
