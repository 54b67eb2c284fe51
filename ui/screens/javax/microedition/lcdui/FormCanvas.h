#pragma once
// The canvas that shows one Form: it lays the items out in rows (FormCanvasLayout.cpp), paints them under the
// core canvas's chrome, scrolls, moves the highlight with the direction keys, hands other keys to the
// highlighted item, routes touches to an open overlay or to the item under the finger, and ticks the
// highlighted item and every gauge.
//
// Three coordinate planes meet here: screen coordinates (input, the chrome, overlays), form coordinates (item
// boxes and item touch areas; form y = screen y - unreserved top + scroll position) and each item's own.
//
// Threads: every entry holds the LCDUI lock (LcduiLock.h) first and then the core canvas's input scope.
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"

namespace javax::microedition::lcdui {

class Form;
class Item;

class FormCanvas : public DisplayableCoreCanvas {
public:
    static constexpr int32_t HIGHLIGHT_BOX_PAD_X = 3;
    static constexpr int32_t HIGHLIGHT_BOX_PAD_Y = 3;
    // Every row starts this far in; the usable width leaves as much on the right.
    static constexpr int32_t ROW_MARGIN = 5;
    static constexpr int32_t LAYOUT_SHRINK = 0x400;

    int32_t m_contentHeight = 0;
    bool m_inRelayout = false;
    int32_t m_rowAlignment = 1;
    int32_t m_rowStartIndex = 0;
    int32_t m_rowNumber = 0;
    int32_t m_textContinuation = -1;
    JavaPtr<Item> m_traversingItem;
    int32_t m_traversalX = 0;
    int32_t m_pressedKey = NO_KEY;

    TOLV_CLASS(FormCanvas, "javax.microedition.lcdui.FormCanvas", DisplayableCoreCanvas)
    FormCanvas* TOLVinvokeconstructor(Form* form);

    void sizeChanged(int w, int h) override;
    void hideNotify() override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void keyRepeated(int keyCode) override;
    void paint(JavaPtr<Graphics> g) override;
    void pointerDragged(int x, int y) override;
    void pointerPressed(int x, int y) override;
    void pointerReleased(int x, int y) override;
    void showNotify() override;
    void tick(long long ms) override;
    void repaint() override;
    using DisplayableCoreCanvas::repaint;

    JavaPtr<Form> getForm();
    // The form without counting it; null when the canvas has none.
    Form* form();
    void itemAutoHighlighted(JavaPtr<Item> item);
    void ensureHighlightedItemVisible(JavaPtr<JArray<int>> visRect);
    JavaPtr<Item> m_findItemForCoords(int x, int y);
    int m_findNextItemIndexVertically(int direction, int index);
    int m_screenToLogicalOffsetY();

    int usableWidth();
    void relayoutFormItems();
    void relayoutFormItems_aux(JavaPtr<JArray<JavaPtr<Item>>> items);
    int relayoutFormItemsRow(JavaPtr<JArray<JavaPtr<Item>>> items, int start);
    JavaPtr<JArray<int>> m_defaultVisRect_inout(Item* item);

private:
    enum KeyEventType { KEY_EVENT_PRESSED = 0, KEY_EVENT_REPEATED = 1, KEY_EVENT_RELEASED = 2 };
    void keyEvent(int keyCode, KeyEventType type);
    void m_handleKeyEvent(int keyCode, KeyEventType type);
    void pointerEvent(InputEvent::EventType kind, int x, int y);
    int formWidth();
    int formHeight();
    JavaPtr<JArray<int>> unreservedArea();
    bool rowEndsBefore(JArray<JavaPtr<Item>>& items, int i);
};

} // namespace javax::microedition::lcdui
