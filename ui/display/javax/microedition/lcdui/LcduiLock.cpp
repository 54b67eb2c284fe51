/*
 * Holds the single recursive lock in a function-local static, built on first call.
 */
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

std::recursive_mutex& lcduiLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace javax::microedition::lcdui
