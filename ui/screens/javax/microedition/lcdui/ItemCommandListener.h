/*
 * An interface whose commandAction receives both the invoked command and the item it was invoked
 * on.
 */
#pragma once
#include "JavaPtr.h"

namespace javax::microedition::lcdui {

class Command;
class Item;

class ItemCommandListener : public virtual java::lang::Smart {
public:
    TOLV_INTERFACE(ItemCommandListener, "javax.microedition.lcdui.ItemCommandListener", java::lang::Smart)
    virtual void commandAction(JavaPtr<Command> c, JavaPtr<Item> item) = 0;
    ~ItemCommandListener() override = default;
};

} // namespace javax::microedition::lcdui
