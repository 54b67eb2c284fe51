/*
 * Implements the base form item: its label, layout value, preferred size, command bookkeeping, and
 * the geometry that turns an item box placed by the form into a content box. The content box sits
 * inside the highlight margins and below the label. The size getters add the margins and the label
 * height to the content sizes that subclasses report through the getMinContent and getPrefContent
 * hooks. Pointer input arrives in item coordinates through the Internal methods, which shift it
 * into content coordinates and drop anything outside the content box. Touch areas registered in
 * content coordinates are offset by the item position and routed back through a static callback
 * that carries the item pointer.
 */
#include "javax/microedition/lcdui/Item.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Displayable.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using CommandArray = JArray<JavaPtr<Command>>;

namespace {
    // These are the margins on each side of the content box, shared with the form canvas's
    // highlight box.
    constexpr int PAD_X = FormCanvas::HIGHLIGHT_BOX_PAD_X;
    constexpr int PAD_Y = FormCanvas::HIGHLIGHT_BOX_PAD_Y;
}

Item::Item()
{
    // Every item starts with an empty command list and the small bold system font for its label.
    commands = new CommandArray();
    labelFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_BOLD, Font::SIZE_SMALL);
    // The listener carries this item as its opaque data, and touchscreenEventCallback casts it
    // back.
    touchListener = jnew<TouchScreenAreaListener>(touchscreenEventCallback, static_cast<void*>(this));
}

Item::~Item()
{
    // Areas registered through this item's listener are removed before the listener itself is
    // released.
    unregisterAll();
    touchListener = nullptr;
    label = nullptr;
    labelFont = nullptr;
    itemCommandListener = nullptr;
    defaultCommand = nullptr;
    commands = nullptr;
}

Item* Item::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

JavaPtr<String> Item::getLabel()
{
    LcduiGuard ui(lcduiLock());
    return label;
}

int Item::getLayout() { return layout; }

int Item::getMinimumWidth()
{
    LcduiGuard ui(lcduiLock());
    return 2 * PAD_X + getMinContentWidth();
}

int Item::getMinimumHeight()
{
    LcduiGuard ui(lcduiLock());
    return labelHeight() + getMinContentHeight() + 2 * PAD_Y;
}

int Item::getPreferredWidth()
{
    LcduiGuard ui(lcduiLock());
    // A locked preferred width (anything but -1) replaces the content query. Otherwise the
    // subclass is asked, with the preferred height as its constraint and -1 meaning none.
    return 2 * PAD_X + (preferredWidth != -1 ? preferredWidth : getPrefContentWidth(preferredHeight));
}

int Item::getPreferredHeight()
{
    LcduiGuard ui(lcduiLock());
    return 2 * PAD_Y + labelHeight() + (preferredHeight != -1 ? preferredHeight : getPrefContentHeight(preferredWidth));
}

void Item::notifyStateChanged()
{
    LcduiGuard ui(lcduiLock());
    // An item outside any form has no one to notify, so this throws IllegalStateException.
    if (!form)
        throw java::lang::IllegalStateException();
    form->itemStateChanged(JavaPtr<Item>(this));
}

void Item::addCommand(JavaPtr<Command> cmd)
{
    LcduiGuard ui(lcduiLock());
    Displayable::addCommand(commands, cmd);
    // The first command added becomes the default until another one is chosen.
    if (!defaultCommand)
        defaultCommand = cmd;
}

void Item::removeCommand(JavaPtr<Command> cmd)
{
    LcduiGuard ui(lcduiLock());
    Displayable::removeCommand(commands, cmd);
    // Removing the default command leaves no default; no other command is promoted.
    if (defaultCommand && defaultCommand == cmd)
        defaultCommand = nullptr;
}

void Item::setDefaultCommand(JavaPtr<Command> cmd)
{
    LcduiGuard ui(lcduiLock());
    if (!cmd) {
        defaultCommand = nullptr;
        return;
    }
    // A default command that is not yet in the list is appended first, so the default is one of
    // the item's own commands.
    if (Displayable::findCommandIndex(commands, cmd) < 0)
        addCommand(cmd);
    defaultCommand = cmd;
}

void Item::setItemCommandListener(JavaPtr<ItemCommandListener> l)
{
    LcduiGuard ui(lcduiLock());
    itemCommandListener = l;
}

void Item::setLabel(JavaPtr<String> newLabel)
{
    LcduiGuard ui(lcduiLock());
    label = newLabel;
}

void Item::setLayout(int newLayout)
{
    LcduiGuard ui(lcduiLock());
    layout = newLayout;
}

void Item::setPreferredSize(int w, int h)
{
    LcduiGuard ui(lcduiLock());
    // -1 means unlocked, and anything below it is rejected before any field changes.
    if (w < -1 || h < -1)
        throw java::lang::IllegalArgumentException();
    preferredWidth = w;
    preferredHeight = h;
    // The minimum already holds the margins (and the label), and the getters add them once more.
    if (w != -1 && w < getMinimumWidth())
        preferredWidth = getMinimumWidth();
    if (preferredHeight != -1 && preferredHeight < getMinimumHeight())
        preferredHeight = getMinimumHeight();
    // The lock flags follow the requested values, not the clamped ones, so only -1 unlocks an
    // axis.
    widthLocked = w != -1;
    heightLocked = h != -1;
    preferredSizeChanged();
}

bool Item::addToForm(Form* f)
{
    LcduiGuard ui(lcduiLock());
    // An item can belong to only one form at a time; adding it again to the same form is accepted.
    if (form && form != f)
        throw java::lang::IllegalStateException();
    form = f;
    return true;
}

void Item::removeFromForm()
{
    LcduiGuard ui(lcduiLock());
    form = nullptr;
}

void Item::hideNotify() { unregisterAll(); }
void Item::showNotify() { rebuildTouchscreenAreas(); }
int Item::layoutInternal() { return layout; }
bool Item::requiresOwnRow() { return false; }
void Item::tick(long long) { }
void Item::command(JavaPtr<Command>) { }

int Item::usableFormWidth()
{
    FormCanvas* canvas = formCanvas();
    return canvas ? canvas->usableWidth() : 0;
}

void Item::preferredSizeChanged() { }
int Item::getMinContentHeight() { return 0; }
int Item::getMinContentWidth() { return 0; }
int Item::getPrefContentWidth(int) { return 0; }
int Item::getPrefContentHeight(int) { return 0; }
void Item::paint(JavaPtr<Graphics>, int, int) { }
void Item::sizeChanged(int, int) { }

void Item::invalidate()
{
    LcduiGuard ui(lcduiLock());
    if (form)
        form->setNeedsRelayout(true);
}

void Item::keyPressed(int) { }
void Item::keyReleased(int) { }
void Item::keyRepeated(int) { }
void Item::pointerDragged(int, int) { }
void Item::pointerPressed(int, int) { }
void Item::pointerReleased(int, int) { }

void Item::repaint()
{
    LcduiGuard ui(lcduiLock());
    if (FormCanvas* canvas = formCanvas())
        canvas->setNeedsRepaint();
}

bool Item::traverse(int, int, int, JavaPtr<JArray<int>>) { return false; }
void Item::traverseOut() { }

// Keys the canvas maps are used first. Otherwise the keypad digits 2, 4, 5, 6 and 8 give up, left,
// fire, right and down, and any other key yields 0.
int Item::getGameAction(int keyCode)
{
    int action = Canvas::getGameActionInternal(keyCode);
    if (action != 0)
        return action;
    switch (keyCode) {
    case Canvas::KEY_NUM2:
        return Canvas::UP;
    case Canvas::KEY_NUM4:
        return Canvas::LEFT;
    case Canvas::KEY_NUM5:
        return Canvas::FIRE;
    case Canvas::KEY_NUM6:
        return Canvas::RIGHT;
    case Canvas::KEY_NUM8:
        return Canvas::DOWN;
    default:
        return 0;
    }
}

void Item::rebuildTouchscreenAreas() { }
void Item::touchscreenAreaEvent(JavaPtr<String>, int, int, int, int, int, bool) { }

JavaPtr<Form> Item::getContainingForm()
{
    LcduiGuard ui(lcduiLock());
    return JavaPtr<Form>(form);
}

FormCanvas* Item::formCanvas()
{
    if (!form)
        return nullptr;
    return form->formCanvas();
}

JavaPtr<FormCanvas> Item::getFormCanvas()
{
    LcduiGuard ui(lcduiLock());
    return JavaPtr<FormCanvas>(formCanvas());
}

// An empty label takes no height, the same as no label.
int Item::labelHeight() { return label && label->length() > 0 ? labelFont->getHeight() : 0; }

int Item::labelWidth()
{
    if (!label)
        return 0;
    int w = labelFont->stringWidth(label);
    int usable = usableFormWidth();
    // The width is capped to the form's usable width, which is 0 without a form canvas. Example: a
    // label 150 wide with 120 usable gives 120.
    return w < usable ? w : usable;
}

// Must run after the form has set width and height; the content box is what remains after both
// margins and the label. Example: a 100x60 item with a 12-pixel label gives content width 100 -
// 2*PAD_X and height 60 - 2*PAD_Y - 12.
void Item::updateContentDimensions()
{
    contentX = PAD_X;
    contentY = labelHeight() + PAD_Y;
    contentWidth = width - 2 * PAD_X;
    contentHeight = height - 2 * PAD_Y - labelHeight();
}

// Subclasses hear the new content size before their touch areas are rebuilt, so the new areas use
// the new size.
void Item::contentSizeChanged()
{
    sizeChanged(contentWidth, contentHeight);
    rebuildTouchscreenAreas();
}

void Item::requestHighlight()
{
    LcduiGuard ui(lcduiLock());
    // Nothing happens outside a form or when this item is already highlighted, which avoids a
    // redundant repaint.
    if (!form || form->m_highlightedItem.get() == this)
        return;
    form->m_highlightItem(form->m_indexForItem(JavaPtr<Item>(this)), 0);
    repaint();
}

bool Item::m_toContentArea(int* px, int* py)
{
    *px -= contentX;
    *py -= contentY;
    // Shifts the point into content coordinates in place, even when it falls outside, and counts
    // the edges as inside. Example: with contentX 3 and contentY 15, a point at (10, 20) becomes
    // (7, 5) and is accepted.
    return *px >= 0 && *py >= 0 && *px <= contentWidth && *py <= contentHeight;
}

void Item::pointerPressedInternal(int px, int py)
{
    // A press on the label or the margins still highlights the item.
    requestHighlight();
    // Pressed, dragged and released events outside the content box are not passed on.
    if (m_toContentArea(&px, &py))
        pointerPressed(px, py);
}

void Item::pointerDraggedInternal(int px, int py)
{
    if (m_toContentArea(&px, &py))
        pointerDragged(px, py);
}

void Item::pointerReleasedInternal(int px, int py)
{
    if (m_toContentArea(&px, &py))
        pointerReleased(px, py);
}

void Item::registerArea(int left, int top, int right, int bottom, JavaPtr<String> name)
{
    // Areas are given relative to the content box, so they are offset by the item box origin plus
    // the content offset.
    int ox = x + contentX;
    int oy = y + contentY;
    TouchScreenAreaManager::registerArea(left + ox, top + oy, right + ox, bottom + oy, name, touchListener,
        TouchScreenAreaManager::AREA_GROUP_FORM_ITEMS);
}

void Item::unregisterAll() { TouchScreenAreaManager::unregisterAllAreas(touchListener); }

void Item::touchscreenEventCallback(
    void* data, JavaPtr<String> name, int type, int x, int y, int dx, int dy, bool inside)
{
    // The handler runs under the LCDUI lock, like every public operation.
    LcduiGuard ui(lcduiLock());
    // Held for the call: the item's own handling may take it out of its form.
    JavaPtr<Item> item(static_cast<Item*>(data));
    item->touchscreenAreaEvent(name, type, x, y, dx, dy, inside);
}

} // namespace javax::microedition::lcdui
