/*
 * Handles key and pointer events for a form's canvas. Each event holds the LCDUI lock and marks a
 * UI event as in progress, and the core canvas gets it first; only what it leaves reaches the
 * form. Direction keys let the highlighted item move inside itself, then move the highlight to a
 * neighbour and scroll it into view; other keys go to the highlighted item. Touches go to an open
 * overlay's area group in screen coordinates, or to the items' area group in form coordinates and
 * to the item under the point in its own coordinates.
 */
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include <cstdlib>

namespace javax::microedition::lcdui {

namespace {

    // Display::lcdUIEventInProgress for the whole handling of one event, however it ends.
    struct EventInProgress {
        // The flag is cleared by the destructor, so it also drops when handling throws.
        EventInProgress() { Display::lcdUIEventInProgress.store(1); }
        ~EventInProgress() { Display::lcdUIEventInProgress.store(0); }
    };

    // Pixels scrolled per key step on a form that never highlights.
    constexpr int SCROLL_STEP = 20;

} // namespace

void FormCanvas::keyPressed(int keyCode) { keyEvent(keyCode, KEY_EVENT_PRESSED); }
void FormCanvas::keyRepeated(int keyCode) { keyEvent(keyCode, KEY_EVENT_REPEATED); }
void FormCanvas::keyReleased(int keyCode) { keyEvent(keyCode, KEY_EVENT_RELEASED); }

void FormCanvas::keyEvent(int keyCode, KeyEventType type)
{
    LcduiGuard ui(lcduiLock());
    EventInProgress event;
    bool consumed = type == KEY_EVENT_PRESSED ? handleKeyPressed(keyCode)
        : type == KEY_EVENT_REPEATED          ? handleKeyRepeated(keyCode)
                                              : handleKeyReleased(keyCode);
    if (!consumed) {
        InputScope inside(this);
        m_handleKeyEvent(keyCode, type);
    }
    // Updated after handling, so a release is matched against the key pressed before it.
    if (type == KEY_EVENT_PRESSED)
        m_pressedKey = keyCode;
    else if (type == KEY_EVENT_RELEASED)
        m_pressedKey = NO_KEY;
}

void FormCanvas::m_handleKeyEvent(int key, KeyEventType type)
{
    Form* f = form();
    if (!f || f->m_items->length == 0)
        return;
    // A release acts only for the key whose press reached this canvas last.
    if (type == KEY_EVENT_RELEASED && key != m_pressedKey)
        return;
    setNeedsRepaint();
    int action = getGameAction(key);

    // A form that never highlights (an alert's) only scrolls.
    if (f->m_neverHighlight) {
        // Scrolls on repeat and release only, never on the press.
        if (type != KEY_EVENT_PRESSED && verticalScrollbarVisible()) {
            if (action == UP)
                setVerticalScrollPos(getVerticalScrollPos() - SCROLL_STEP);
            else if (action == DOWN)
                setVerticalScrollPos(getVerticalScrollPos() + SCROLL_STEP);
        }
        return;
    }

    JavaPtr<Item> highlighted = f->m_highlightedItem;
    int index = highlighted ? f->m_indexForItem(highlighted) : -1;
    JavaPtr<JArray<int>> visRect = m_defaultVisRect_inout(highlighted.get());
    // Direction is taken from the key codes; the move itself follows the game action.
    bool direction = key == KEY_LEFT || key == KEY_RIGHT || key == KEY_UP || key == KEY_DOWN;
    if (direction || !highlighted) {
        // Moves happen on repeat and on release, never on the press.
        if (!highlighted || type == KEY_EVENT_PRESSED)
            return;
        // 1 for horizontal keys, 2 for vertical ones; passed as viaCanvas, so m_highlightItem
        // leaves traversal state to this method.
        int kind = key == KEY_LEFT || key == KEY_RIGHT ? 1 : key == KEY_UP || key == KEY_DOWN ? 2 : 0;
        bool moved = false;
        if (action == UP || action == DOWN || action == LEFT || action == RIGHT) {
            // The highlighted item first tries to move inside itself; only when it refuses does
            // the highlight leave it.
            if (highlighted->traverse(action, formWidth(), formHeight(), visRect)) {
                m_traversingItem = highlighted;
                moved = true;
            } else {
                // traverseOut only for an item that was keeping the traversal.
                if (m_traversingItem == highlighted)
                    highlighted->traverseOut();
                m_traversingItem = nullptr;
                int n = f->m_items->length;
                int target = -1;
                // Left and right step along the array without wrapping: LEFT at index 0 gives -1
                // and nothing moves.
                if (action == LEFT)
                    target = index > 0 ? index - 1 : -1;
                else if (action == RIGHT)
                    target = index < n - 1 ? index + 1 : -1;
                else
                    target = m_findNextItemIndexVertically(action == UP ? -1 : 1, index);
                if (target >= 0 && target != index) {
                    f->m_highlightItem(target, kind);
                    JavaPtr<Item> next = f->m_highlightedItem;
                    visRect = m_defaultVisRect_inout(next.get());
                    // The new item is entered with the same action, so it can place its own focus
                    // and keep the traversal.
                    bool keeps = next && next->traverse(action, formWidth(), formHeight(), visRect);
                    m_traversingItem = keeps ? next : nullptr;
                    moved = true;
                }
            }
        }
        if (moved)
            ensureHighlightedItemVisible(visRect);
        // Vertical moves keep the remembered column, so repeated moves stay in it.
        if (kind == 1) {
            if (JavaPtr<Item> now = f->m_highlightedItem)
                m_traversalX = now->x + now->width / 2;
        }
        return;
    }

    // Any other key goes to the highlighted item unchanged.
    switch (type) {
    case KEY_EVENT_PRESSED:
        highlighted->keyPressed(key);
        break;
    case KEY_EVENT_REPEATED:
        highlighted->keyRepeated(key);
        break;
    case KEY_EVENT_RELEASED:
        highlighted->keyReleased(key);
        break;
    }
}

int FormCanvas::m_findNextItemIndexVertically(int direction, int index)
{
    LcduiGuard ui(lcduiLock());
    Form* f = form();
    if (!f || index < 0 || index >= f->m_items->length)
        return index;
    JavaPtr<JArray<JavaPtr<Item>>> items = f->m_items;
    // The row just above or below the current item; an item in no such row leaves the index as it
    // is, so nothing moves.
    int wantedRow = items->span()[index]->row + direction;
    int best = -1;
    int bestDistance = 0;
    for (int i = index + direction; i >= 0 && i < items->length; i += direction) {
        Item* item = items->span()[i].get();
        if (item->row != wantedRow)
            continue;
        auto* text = static_cast<StringItem*>(item->castAsTypeID(StringItem::TOLVclassTypeID));
        // A flowing text item, or an item spanning the traversal column, wins at once.
        if ((text && text->flowing) || (item->x <= m_traversalX && m_traversalX <= item->x + item->width))
            return i;
        // Otherwise the nearest centre wins: with the column at 100, an item at x 0 width 80
        // (distance 60) beats one at x 150 width 40 (distance 70).
        int distance = std::abs(item->x + item->width / 2 - m_traversalX);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best < 0 ? index : best;
}

void FormCanvas::pointerPressed(int x, int y) { pointerEvent(InputEvent::pointerPressed, x, y); }
void FormCanvas::pointerDragged(int x, int y) { pointerEvent(InputEvent::pointerDragged, x, y); }
void FormCanvas::pointerReleased(int x, int y) { pointerEvent(InputEvent::pointerReleased, x, y); }

void FormCanvas::pointerEvent(InputEvent::EventType kind, int x, int y)
{
    LcduiGuard ui(lcduiLock());
    EventInProgress event;
    bool consumed = kind == InputEvent::pointerPressed ? handlePointerPressed(x, y)
        : kind == InputEvent::pointerReleased          ? handlePointerReleased(x, y)
                                                       : handlePointerDragged(x, y);
    // What the core canvas handled, such as its chrome, reaches neither touch areas nor items.
    if (consumed)
        return;
    InputScope inside(this);
    auto deliver = [kind](int px, int py) {
        if (kind == InputEvent::pointerPressed)
            TouchScreenAreaManager::pointerPressed(px, py);
        else if (kind == InputEvent::pointerReleased)
            TouchScreenAreaManager::pointerReleased(px, py);
        else
            TouchScreenAreaManager::pointerDragged(px, py);
    };
    // An open picker takes every touch, in screen coordinates; the items see none.
    if (TouchScreenAreaManager::numInGroup(TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY) > 0) {
        TouchScreenAreaManager::setAreaGroup(TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
        deliver(x, y);
        return;
    }
    TouchScreenAreaManager::setAreaGroup(TouchScreenAreaManager::AREA_GROUP_FORM_ITEMS);
    // Items use form coordinates, so the screen y is moved by the scroll offset first.
    int formY = y + m_screenToLogicalOffsetY();
    deliver(x, formY);
    if (JavaPtr<Item> item = m_findItemForCoords(x, formY)) {
        // Item coordinates are relative to the item's box: a touch at form (40, 130) on an item at
        // (5, 120) arrives as (35, 10).
        int ix = x - item->x;
        int iy = formY - item->y;
        if (kind == InputEvent::pointerPressed)
            item->pointerPressedInternal(ix, iy);
        else if (kind == InputEvent::pointerReleased)
            item->pointerReleasedInternal(ix, iy);
        else
            item->pointerDraggedInternal(ix, iy);
    }
}

} // namespace javax::microedition::lcdui
