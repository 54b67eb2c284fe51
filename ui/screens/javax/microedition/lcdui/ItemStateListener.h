/*
 * An interface whose itemStateChanged receives the item whose state has changed.
 */
#pragma once
#include "JavaPtr.h"

namespace javax::microedition::lcdui {

class Item;

class ItemStateListener : public virtual java::lang::Smart {
public:
    TOLV_INTERFACE(ItemStateListener, "javax.microedition.lcdui.ItemStateListener", java::lang::Smart)
    virtual void itemStateChanged(JavaPtr<Item> item) = 0;
    ~ItemStateListener() override = default;
};

} // namespace javax::microedition::lcdui
