/*
 * Lets the canvas find its form and the unreserved area, paint and tick the items, pass show and
 * hide to each item, hit-test items and scroll the highlighted item into view. Painting fills the
 * unreserved area with the background, shifts the graphics into form coordinates by the scroll
 * position, paints each item that crosses the clip and then any overlay, restores the shift and
 * lets the core canvas paint its chrome on top. All item positions used here are in form
 * coordinates.
 */
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

namespace {
    // Gauges are recognised by this id, taken from the class name.
    constexpr int32_t GAUGE_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.Gauge");
}

FormCanvas* FormCanvas::TOLVinvokeconstructor(Form* owner)
{
    DisplayableCoreCanvas::TOLVinvokeconstructor(owner);
    return this;
}

Form* FormCanvas::form()
{
    // The parent is loaded atomically and checked by type, so a non-form parent gives null.
    Displayable* parent = m_parent.load();
    return parent ? static_cast<Form*>(parent->castAsTypeID(Form::TOLVclassTypeID)) : nullptr;
}

JavaPtr<Form> FormCanvas::getForm()
{
    LcduiGuard ui(lcduiLock());
    return JavaPtr<Form>(form());
}

JavaPtr<JArray<int>> FormCanvas::unreservedArea()
{
    JavaPtr<JArray<int>> area = new JArray<int>(4);
    getUnreservedArea(area);
    return area;
}

int FormCanvas::formWidth()
{
    Form* f = form();
    return f ? f->getWidth() : 0;
}

int FormCanvas::formHeight()
{
    Form* f = form();
    return f ? f->getHeight() : 0;
}

int FormCanvas::m_screenToLogicalOffsetY()
{
    LcduiGuard ui(lcduiLock());
    // Adding this to a screen y gives form y: with the unreserved top at 30 and scroll 100, screen
    // y 50 is form y 120.
    return getVerticalScrollPos() - unreservedArea()->span()[1];
}

void FormCanvas::repaint()
{
    LcduiGuard ui(lcduiLock());
    DisplayableCoreCanvas::repaint();
}

void FormCanvas::paint(JavaPtr<Graphics> g)
{
    LcduiGuard ui(lcduiLock());
    InputScope inside(this);
    // A canvas whose form is gone paints nothing, not even the chrome.
    Form* f = form();
    if (!f)
        return;
    if (m_tickerOnly) {
        DisplayableCoreCanvas::paint(g);
        return;
    }
    JavaPtr<JArray<int>> areaArray = unreservedArea();
    int* area = areaArray->span();
    // The clip opens to the whole screen before the background fills the unreserved area.
    g->setClip(0, 0, Display::screenWidth.load(), Display::screenHeight.load());
    g->setColor(LCDUI_COLOR_BACKGROUND);
    g->fillRect(area[0], area[1], area[2] - area[0], area[3] - area[1]);

    int tx = g->getTranslateX();
    int ty = g->getTranslateY();
    // Cancels any translation and shifts by top minus scroll: with top 30 and scroll 100, an item
    // at form y 120 lands on screen y 50.
    g->translate(-tx, area[1] - getVerticalScrollPos() - ty);
    // Read after the shift, so the clip is in form coordinates like the item boxes.
    int clipTop = g->getClipY();
    int clipBottom = clipTop + g->getClipHeight();
    // The array is replaced, never changed, so this one stays whole whatever an item's painting does.
    JavaPtr<JArray<JavaPtr<Item>>> items = f->m_items;
    for (int i = 0; i < items->length; ++i) {
        Item* item = items->span()[i].get();
        // Skips items wholly outside the clip; touching an edge still counts as crossing it.
        if (item->y <= clipBottom && item->y + item->height >= clipTop)
            item->paint(JavaPtr<Graphics>(g));
    }
    // Painted after the items, so an open picker lies over them.
    if (JavaPtr<Item> overlay = m_formItemOverlay)
        overlay->paint(JavaPtr<Graphics>(g));
    // Returns the translation to the caller's tx, ty before the chrome is painted over the
    // content.
    g->translate(tx - g->getTranslateX(), ty - g->getTranslateY());
    DisplayableCoreCanvas::paint(g);
}

void FormCanvas::tick(long long ms)
{
    LcduiGuard ui(lcduiLock());
    InputScope inside(this);
    DisplayableCoreCanvas::tick(ms);
    Form* f = form();
    if (!f)
        return;
    // The highlighted item ticks first, then every gauge, whatever its highlight.
    if (JavaPtr<Item> highlighted = f->m_highlightedItem)
        highlighted->tick(ms);
    JavaPtr<JArray<JavaPtr<Item>>> items = f->m_items;
    for (int i = 0; i < items->length; ++i) {
        // A highlighted gauge is ticked twice.
        if (items->span()[i]->castAsTypeID(GAUGE_TYPE_ID))
            items->span()[i]->tick(ms);
    }
}

void FormCanvas::showNotify()
{
    LcduiGuard ui(lcduiLock());
    DisplayableCoreCanvas::showNotify();
    if (Form* f = form()) {
        JavaPtr<JArray<JavaPtr<Item>>> items = f->m_items;
        for (int i = 0; i < items->length; ++i)
            items->span()[i]->showNotify();
    }
}

void FormCanvas::hideNotify()
{
    LcduiGuard ui(lcduiLock());
    DisplayableCoreCanvas::hideNotify();
    if (Form* f = form()) {
        JavaPtr<JArray<JavaPtr<Item>>> items = f->m_items;
        for (int i = 0; i < items->length; ++i)
            items->span()[i]->hideNotify();
    }
}

JavaPtr<Item> FormCanvas::m_findItemForCoords(int x, int y)
{
    LcduiGuard ui(lcduiLock());
    Form* f = form();
    if (!f)
        return nullptr;
    for (int i = 0; i < f->m_items->length; ++i) {
        JavaPtr<Item>& item = f->m_items->span()[i];
        // The first item in array order whose box holds the point wins; edges count as inside.
        if (x >= item->x && x <= item->x + item->width && y >= item->y && y <= item->y + item->height)
            return item;
    }
    return nullptr;
}

void FormCanvas::itemAutoHighlighted(JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    // The traversal column starts at the item's centre, which the vertical moves in
    // FormCanvasInput.cpp aim for.
    m_traversalX = item->x + item->width / 2;
    JavaPtr<JArray<int>> visRect = m_defaultVisRect_inout(item.get());
    // Direction 0 is an entry without a move; the item stays the traversing item only if traverse
    // accepts, and it may move visRect.
    m_traversingItem = item->traverse(0, formWidth(), formHeight(), visRect) ? item : nullptr;
    ensureHighlightedItemVisible(visRect);
}

void FormCanvas::ensureHighlightedItemVisible(JavaPtr<JArray<int>> visRect)
{
    LcduiGuard ui(lcduiLock());
    Form* f = form();
    // Without a vertical scrollbar there is nothing to scroll.
    if (!f || !verticalScrollbarVisible())
        return;
    JavaPtr<Item> highlighted = f->m_highlightedItem;
    if (!highlighted)
        return;
    int formH = formHeight();
    int top;
    int extent = 0;
    // An item that does not keep the traversal only has its top brought into view.
    if (!m_traversingItem) {
        top = highlighted->y;
    } else {
        int vy = visRect->span()[1];
        int contentH = highlighted->contentHeight;
        // The rect's top is held inside the content; only a top already inside it keeps a height,
        // cut to the content and to one form height.
        if (vy > contentH) {
            vy = contentH;
        } else if (vy < 0) {
            vy = 0;
        } else {
            extent = visRect->span()[3];
            if (vy + extent > contentH)
                extent = contentH - vy;
            if (extent > formH)
                extent = formH;
        }
        // The wanted area in form coordinates: item top plus content offset plus the rect's top.
        top = highlighted->y + highlighted->contentY + vy;
    }
    int bottom = top + extent;
    if (bottom > getVerticalScrollPos() + formH)
        setVerticalScrollPos(bottom);
    if (top < getVerticalScrollPos())
        setVerticalScrollPos(top);
}

JavaPtr<JArray<int>> FormCanvas::m_defaultVisRect_inout(Item* item)
{
    JavaPtr<JArray<int>> rect = new JArray<int>(4);
    if (item) {
        // Width and height are the content size, which traverse may change, so the rect is passed
        // in and read back.
        rect->span()[2] = item->contentWidth;
        rect->span()[3] = item->contentHeight;
    }
    return rect;
}

} // namespace javax::microedition::lcdui
