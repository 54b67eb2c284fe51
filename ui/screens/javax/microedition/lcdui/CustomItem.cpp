/*
 * Supplies the defaults for application-drawn items. The constructor sets the label under the
 * LCDUI lock, and the minimum sizes pass straight to the content minimums that a subclass must
 * provide. The paint, size, key, pointer and visibility callbacks are empty hooks for subclasses.
 * Invalidation, repainting and game-action lookup go to Item.
 */
#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

CustomItem* CustomItem::TOLVinvokeconstructor(JavaPtr<java::lang::String> newLabel)
{
    Object::TOLVinvokeconstructor();
    LcduiGuard ui(lcduiLock());
    label = newLabel;
    return this;
}

// 0xFF sets every mode bit from TRAVERSE_HORIZONTAL (1) to POINTER_DRAG (0x80).
int CustomItem::getInteractionModes() { return 0xFF; }

// The content minimum alone: neither the label nor the margins count here.
int CustomItem::getMinimumWidth()
{
    LcduiGuard ui(lcduiLock());
    return getMinContentWidth();
}

int CustomItem::getMinimumHeight()
{
    LcduiGuard ui(lcduiLock());
    return getMinContentHeight();
}

void CustomItem::paint(JavaPtr<Graphics>, int, int) { }
void CustomItem::sizeChanged(int, int) { }
void CustomItem::keyPressed(int) { }
void CustomItem::keyReleased(int) { }
void CustomItem::keyRepeated(int) { }
void CustomItem::pointerPressed(int, int) { }
void CustomItem::pointerDragged(int, int) { }
void CustomItem::pointerReleased(int, int) { }
void CustomItem::showNotify() { }
void CustomItem::hideNotify() { }
// The default takes no internal focus: it returns false for every direction.
bool CustomItem::traverse(int, int, int, JavaPtr<JArray<int>>) { return false; }
void CustomItem::traverseOut() { repaint(); }
void CustomItem::invalidate() { Item::invalidate(); }
void CustomItem::repaint() { Item::repaint(); }
void CustomItem::repaint(int, int, int, int) { Item::repaint(); }
int CustomItem::getGameAction(int keyCode) { return Item::getGameAction(keyCode); }

} // namespace javax::microedition::lcdui
