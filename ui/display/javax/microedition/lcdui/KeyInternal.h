#pragma once
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

// One key of the on-screen keyboard; it covers x to x + w and y to y + h, both inclusive.
class KeyInternal : public java::lang::Object {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    JavaPtr<java::lang::String> label;

    TOLV_CLASS(KeyInternal, "javax.microedition.lcdui.KeyInternal", java::lang::Object)

    bool contains(int px, int py) const { return x <= px && px <= x + w && y <= py && py <= y + h; }
};

} // namespace javax::microedition::lcdui
