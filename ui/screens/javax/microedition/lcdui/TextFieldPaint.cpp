/*
 * Draws a text field's wrapped rows with a caret, and the symbol selector over the screen while it
 * is open. Rows come from m_rows, with a hyphen appended where m_rowHyphenated is set, and are
 * spaced rowHeight() apart below ROW_GAP. The selector reads the same m_selectorRow, m_selectorCol
 * and CHARS_SELECT_CHARS that traverse and keyReleased use, so the highlighted cell is the
 * character FIRE inserts.
 */
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TextField.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {
    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;
    constexpr int CENTRED = Graphics::HCENTER | Graphics::VCENTER;
}

// Only the form's highlighted item shows a caret.
bool TextField::highlighted() { return form && form->m_highlightedItem.get() == this; }

void TextField::paint(JavaPtr<Graphics> g, int, int)
{
    LcduiGuard ui(lcduiLock());
    g->setFont(m_font);
    g->setColor(LCDUI_COLOR_FOREGROUND);
    int fh = m_font->getHeight();
    bool showCaret = highlighted() && m_keySet == -1;
    for (int i = 0; i < rowCount(); ++i) {
        int y = ROW_GAP + i * rowHeight();
        JavaPtr<String> row = m_rows->span()[i];
        g->drawString(m_rowHyphenated->span()[i] ? row + jstr("-") : row, 0, y, TOP_LEFT);
        // While a multi-tap choice is open the caret hides, so the character being chosen stands alone.
        if (showCaret && i == m_caretRow) {
            // m_caretCol may lie past this row's end, so it is clamped before measuring. The caret
            // is a vertical line fh tall, at the width of the text before it.
            int col = m_caretCol > row->length() ? row->length() : m_caretCol;
            int x = m_font->substringWidth(row, 0, col);
            g->drawLine(x, y, x, y + fh);
        }
    }
    if (m_selectorShown && formCanvas())
        paintSelector(g);
}

// Drawn in screen coordinates over everything; the clip is left at the whole screen.
void TextField::paintSelector(const JavaPtr<Graphics>& g)
{
    // The translation is undone so drawing happens in screen coordinates, then restored at the
    // end.
    int tx = g->getTranslateX();
    int ty = g->getTranslateY();
    g->translate(-tx, -ty);
    g->setClip(0, 0, Display::screenWidth.load(), Display::screenHeight.load());
    JavaPtr<JArray<int>> area = new JArray<int>(4);
    formCanvas()->getUnreservedArea(area);
    const int* a = area->span();
    int width = SELECTOR_COLUMNS * SELECTOR_CELL;
    int height = SELECTOR_ROWS * SELECTOR_CELL;
    // Centred across the span a[2] - a[0] and a[3] - a[1]. With a = {0, 20, 240, 300} and a grid
    // 100 by 60, x0 = (240 - 0 - 100) / 2 = 70 and y0 = (300 - 20 - 60) / 2 = 110.
    int x0 = (a[2] - a[0] - width) / 2;
    int y0 = (a[3] - a[1] - height) / 2;
    g->setColor(LCDUI_COLOR_BORDER);
    g->drawRect(x0, y0, width, height);
    for (int c = 0; c < SELECTOR_COLUMNS; ++c) {
        for (int r = 0; r < SELECTOR_ROWS; ++r) {
            int cx = x0 + c * SELECTOR_CELL;
            int cy = y0 + r * SELECTOR_CELL;
            bool selected = r == m_selectorRow && c == m_selectorCol;
            g->setColor(selected ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
            g->fillRect(cx, cy, SELECTOR_CELL, SELECTOR_CELL);
            int index = r * SELECTOR_COLUMNS + c;
            // Every cell gets a background and a border, but only indices below NUM_SELECT_CHARS
            // get a character, so cells past the list stay blank.
            if (index < NUM_SELECT_CHARS) {
                g->setColor(selected ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
                g->drawString(
                    new String(CHARS_SELECT_CHARS[index]), cx + SELECTOR_CELL / 2, cy + SELECTOR_CELL / 2, CENTRED);
            }
            // The border goes on after the fill so the fill does not cover it.
            g->setColor(LCDUI_COLOR_BORDER);
            g->drawRect(cx, cy, SELECTOR_CELL, SELECTOR_CELL);
        }
    }
    g->translate(tx, ty);
}

} // namespace javax::microedition::lcdui
