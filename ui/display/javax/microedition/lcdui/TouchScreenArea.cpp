/*
 * Copies the bounds and group without any check, so an inverted rectangle is stored exactly as
 * given.
 */
#include "javax/microedition/lcdui/TouchScreenArea.h"

namespace javax::microedition::lcdui {

TouchScreenArea* TouchScreenArea::TOLVinvokeconstructor(int left, int top, int right, int bottom, int group)
{
    Object::TOLVinvokeconstructor();
    this->left = left;
    this->right = right;
    this->top = top;
    this->bottom = bottom;
    this->group = group;
    return this;
}

} // namespace javax::microedition::lcdui
