// The item half of ChoiceGroup: its size, its rows, FIRE, traversal from element to element, and taps.
#include "java/lang/Integer.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {
    // Anchor for images and strings: the coordinates name their top-left corner.
    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;
    // CustomItem::NONE: a traversal that enters the item from outside without a direction.
    constexpr int TRAVERSE_NONE = 0;
}

// A checkbox for MULTIPLE, a radio button for EXCLUSIVE, and no indicator (0) for IMPLICIT and
// POPUP.
int ChoiceGroup::indicatorSize()
{
    return choiceType == MULTIPLE ? CHECKBOX_SIZE : choiceType == EXCLUSIVE ? RADIO_SIZE : 0;
}

// Left edge of the image column. For example, MULTIPLE gives 3+20+3 = 26, EXCLUSIVE gives 3+16+3 =
// 22, and the other types just the margin, 3.
int ChoiceGroup::imageColumn()
{
    int indicator = indicatorSize();
    return indicator ? MARGIN + indicator + MARGIN : MARGIN;
}

bool ChoiceGroup::anyImage()
{
    for (int i = 0; i < numElements; ++i) {
        if (imageElements->span()[i])
            return true;
    }
    return false;
}

int ChoiceGroup::m_textX()
{
    LcduiGuard ui(lcduiLock());
    // Example: an EXCLUSIVE group where some row has an image, with image width 24, gives 22+3+24
    // = 49; without any image it gives 25. All rows share this value.
    return imageColumn() + MARGIN + (anyImage() ? imageWidth : 0);
}

// The tallest of the indicator, the image cell (only when this row has an image) and the row's
// font height. A checkbox row (20) with a 14-pixel font is 20 high.
int ChoiceGroup::m_elementRowHeight(int i)
{
    LcduiGuard ui(lcduiLock());
    int h = indicatorSize();
    if (imageElements->span()[i] && imageHeight > h)
        h = imageHeight;
    int fh = fonts->span()[i]->getHeight();
    return fh > h ? fh : h;
}

// Both widths are the whole screen width.
int ChoiceGroup::getMinContentWidth() { return Display::screenWidth.load(); }
int ChoiceGroup::getPrefContentWidth(int) { return Display::screenWidth.load(); }

// Sums each row's height plus ROW_GAP, so two 20-high rows give 48 and an empty group gives 0.
int ChoiceGroup::getMinContentHeight()
{
    LcduiGuard ui(lcduiLock());
    int total = 0;
    for (int i = 0; i < numElements; ++i)
        total += m_elementRowHeight(i) + ROW_GAP;
    return total;
}

int ChoiceGroup::getPrefContentHeight(int) { return getMinContentHeight(); }
bool ChoiceGroup::requiresOwnRow() { return true; }
void ChoiceGroup::sizeChanged(int, int) { }

void ChoiceGroup::paint(JavaPtr<Graphics> g, int width, int height)
{
    LcduiGuard ui(lcduiLock());
    int textX = m_textX();
    int imageX = imageColumn();
    // Rows stack downward from the top margin, each one advancing by its height plus ROW_GAP.
    int y = MARGIN;
    for (int i = 0; i < numElements; ++i) {
        int h = m_elementRowHeight(i);
        g->setColor(LCDUI_COLOR_FOREGROUND);
        if (choiceType == MULTIPLE) {
            int top = y + (h - CHECKBOX_SIZE) / 2;
            g->drawRect(MARGIN, top, CHECKBOX_SIZE, CHECKBOX_SIZE);
            if (selectedFlags->span()[i]) {
                // The check mark is an X at fixed x from 7 to 19, inside the box that spans x 3 to
                // 23.
                g->drawLine(7, top + 4, 19, top + 16);
                g->drawLine(19, top + 4, 7, top + 16);
            }
        } else if (choiceType == EXCLUSIVE) {
            int top = y + (h - RADIO_SIZE) / 2;
            g->drawArc(MARGIN, top, RADIO_SIZE, RADIO_SIZE, 0, 360);
            if (selectedFlags->span()[i])
                g->drawArc(7, top + 4, 8, 8, 0, 360);
        }
        if (JavaPtr<Image> image = imageElements->span()[i]) {
            int imageY = y + (h - imageHeight) / 2;
            // A larger image is cut to its cell.
            g->setClip(imageX, imageY, imageWidth, imageHeight);
            g->drawImage(image, imageX, imageY, TOP_LEFT);
            // Resets the clip to the whole item before the text is drawn.
            g->setClip(0, 0, width, height);
        }
        JavaPtr<Font> font = fonts->span()[i];
        g->setFont(font);
        int fh = font->getHeight();
        int textY = y + (h - fh) / 2;
        bool highlighted = i == highlightedIndex;
        g->setColor(highlighted ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
        // Only the text strip is filled, one font height tall from textX to the right edge, so the
        // highlight covers just the text.
        g->fillRect(textX, textY, width - textX, fh);
        g->setColor(highlighted ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
        g->drawString(stringElements->span()[i], textX, textY, TOP_LEFT);
        // Areas are registered only on the first paint after rebuildTouchscreenAreas clears the
        // flag. Each row's area is named the base name plus its index.
        if (!areasRegistered)
            registerArea(MARGIN, y, contentWidth - MARGIN, y + h, areaBaseName + i);
        y += h + ROW_GAP;
    }
    areasRegistered = true;
}

void ChoiceGroup::toggle(int index)
{
    // Only MULTIPLE groups reach this, and callers have already checked the index. Every flip both
    // repaints and notifies.
    selectedFlags->span()[index] = !selectedFlags->span()[index];
    repaint();
    notifyStateChanged();
}

void ChoiceGroup::keyReleased(int keyCode)
{
    LcduiGuard ui(lcduiLock());
    // Acts only on FIRE, and only while an element is highlighted.
    if (getGameAction(keyCode) != Canvas::FIRE || highlightedIndex == -1)
        return;
    if (choiceType == MULTIPLE) {
        toggle(highlightedIndex);
        return;
    }
    m_setSelectedIndex(highlightedIndex, true, true);
    // An implicit group fires its select command whether or not the selection changed.
    if (choiceType == IMPLICIT) {
        if (FormCanvas* canvas = formCanvas())
            canvas->triggerCommand(selectCommand);
    }
}

bool ChoiceGroup::traverse(int dir, int, int, JavaPtr<JArray<int>> visRect)
{
    LcduiGuard ui(lcduiLock());
    if (numElements == 0)
        return false;
    int old = highlightedIndex;
    int last = numElements - 1;
    int next = old;
    // Entering without a highlight starts at the last element for UP or LEFT, and at the first for
    // DOWN, RIGHT or no direction. Inside the group, UP and DOWN move one row and stop at the
    // ends, while LEFT and RIGHT stay put.
    switch (dir) {
    case Canvas::UP:
        next = old == -1 ? last : (old > 0 ? old - 1 : 0);
        break;
    case Canvas::DOWN:
        next = old == -1 ? 0 : (old < last ? old + 1 : last);
        break;
    case Canvas::LEFT:
        next = old == -1 ? last : old;
        break;
    case Canvas::RIGHT:
    case TRAVERSE_NONE:
        next = old == -1 ? 0 : old;
        break;
    default:
        break;
    }
    highlightedIndex = next;
    // Reports the row's top and height in visRect[1] and visRect[3] so the form can scroll it into
    // view. For example, with rows of 20, next = 2 gives top 48.
    if (next != -1 && visRect && visRect->length >= 4) {
        int top = 0;
        for (int i = 0; i < next; ++i)
            top += m_elementRowHeight(i) + ROW_GAP;
        visRect->span()[1] = top;
        visRect->span()[3] = m_elementRowHeight(next);
    }
    // Any move that changes nothing returns false, except an entry without a direction. For
    // example, DOWN on the last of 3 elements keeps 2, and LEFT or RIGHT on a highlighted element
    // stays put, so both return false.
    bool keeps = dir == TRAVERSE_NONE || next != old;
    // Past the first or the last element the focus leaves the group.
    if (!keeps)
        highlightedIndex = -1;
    repaint();
    return keeps;
}

void ChoiceGroup::traverseOut()
{
    LcduiGuard ui(lcduiLock());
    highlightedIndex = -1;
    repaint();
}

void ChoiceGroup::rebuildTouchscreenAreas()
{
    LcduiGuard ui(lcduiLock());
    // Only marks the areas stale; the next paint registers the rows again.
    areasRegistered = false;
}

void ChoiceGroup::touchscreenAreaEvent(JavaPtr<String> name, int type, int x, int y, int dx, int dy, bool inside)
{
    LcduiGuard ui(lcduiLock());
    // A press goes to Item's handling. Only a release inside the area acts on a row.
    if (type == TouchScreenAreaListener::EVENT_PRESSED) {
        Item::touchscreenAreaEvent(name, type, x, y, dx, dy, inside);
        return;
    }
    if (type != TouchScreenAreaListener::EVENT_RELEASED || !inside)
        return;
    // The row index is the text after the first underscore of the area name.
    int index = java::lang::Integer::parseInt(name->substring(name->indexOf('_') + 1));
    // The area of a row deleted since it was registered stays until the group is hidden.
    if (index < 0 || index >= numElements)
        return;
    if (choiceType == MULTIPLE)
        toggle(index);
    else
        m_setSelectedIndex(index, true, true);
    // A tap never fires a command, not even on an implicit group.
    highlightedIndex = index;
    repaint();
}

} // namespace javax::microedition::lcdui
