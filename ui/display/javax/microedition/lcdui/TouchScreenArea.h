#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::lcdui {

// One named touch target of a framework-drawn screen. All four bounds are inclusive; an area whose right is
// left of its left (or bottom above its top) is never hit. Areas never change after construction.
class TouchScreenArea : public java::lang::Object {
public:
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t group = 0; // a TouchScreenAreaManager::AreaGroup

    TOLV_CLASS(TouchScreenArea, "javax.microedition.lcdui.TouchScreenArea", java::lang::Object)
    // Note the argument order differs from the field order.
    TouchScreenArea* TOLVinvokeconstructor(int left, int top, int right, int bottom, int group);

    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

} // namespace javax::microedition::lcdui
