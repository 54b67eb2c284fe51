/*
 * Interface through which commandAction reports which command fired on which displayable; both
 * types are only forward-declared here.
 */
#pragma once
#include "JavaPtr.h"

namespace javax::microedition::lcdui {

class Command;
class Displayable;

class CommandListener : public virtual java::lang::Smart {
public:
    TOLV_INTERFACE(CommandListener, "javax.microedition.lcdui.CommandListener", java::lang::Smart)
    virtual void commandAction(JavaPtr<Command> c, JavaPtr<Displayable> d) = 0;
    ~CommandListener() override = default;
};

} // namespace javax::microedition::lcdui
