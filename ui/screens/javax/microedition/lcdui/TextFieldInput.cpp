/*
 * Turns key, pointer and traversal events into edits and caret moves for a text field. Number keys
 * 1 to 9 go through multiTap, which inserts the first character of the key's set and, on a quick
 * repeat, swaps that character in place for the next one. tick closes the choice after the
 * timeout, and so do other keys and caret moves, each through m_endKeyChoice. Keyboard letters,
 * digits and extended characters arrive on release through insertTyped. A held star opens a symbol
 * selector: traverse moves through it, and FIRE or Cancel closes it. Every entry point takes the
 * LCDUI lock first, and m_selectorShown routes presses and traversal to the selector instead of
 * the text.
 */
#include "LCDUI.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TextField.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using Keys = DisplayableCoreCanvas;

// Row k holds the characters of key k + 1 in the order repeated presses give them, ending with the
// key's own digit; slots past the used ones stay zero.
const unsigned short TextField::CHARS_IN_KEY_SET[9][9] = {
    { '.', ',', '/', '1' },
    { 'a', 'b', 'c', '2' },
    { 'd', 'e', 'f', '3' },
    { 'g', 'h', 'i', '4' },
    { 'j', 'k', 'l', '5' },
    { 'm', 'n', 'o', '6' },
    { 'p', 'q', 'r', 's', '7' },
    { 't', 'u', 'v', '8' },
    { 'w', 'x', 'y', 'z', '9' },
};
// Must match the characters written in each row above, since multiTap cycles modulo this count:
// key 7 with 5 gives p, q, r, s, 7 and then p again.
const int32_t TextField::NUM_CHARS_IN_KEY_SET[9] = { 4, 4, 4, 4, 4, 4, 5, 4, 5 };
// Read row by row at index row * SELECTOR_COLUMNS + col; keyReleased and paintSelector only use
// indices below NUM_SELECT_CHARS.
const unsigned short TextField::CHARS_SELECT_CHARS[8] = { '.', ',', ':', ';', '/', '\\', '@', 0 };

// Multi-tap: keys 1 to 9 enter on the press; the same key again within 1200 ms cycles the character it
// entered, as long as the caret still stands right after that character.
void TextField::keyPressed(int key)
{
    LcduiGuard ui(lcduiLock());
    // While the selector is open, presses do nothing; its FIRE is taken on release.
    if (m_selectorShown)
        return;
    long long now = Keys::m_clock();
    // KEY_NUM0 + 1 is key 1, so key 0 and every non-digit key go to the else branch and close any
    // open choice.
    if (key >= CanvasKeyCodes::KEY_NUM0 + 1 && key <= CanvasKeyCodes::KEY_NUM9) {
        int set = key - (CanvasKeyCodes::KEY_NUM0 + 1);
        // A repeat needs the same key within MULTI_TAP_MS of the last press, a choice still open
        // for this set, the caret directly after the entered character, and m_keySetIndex below
        // m_size. With the choice at index 3, the caret must stand at 4; after any caret move the
        // press inserts a new character instead.
        bool repeat = key == m_lastKeyCode && now <= m_lastKeyPressTime + MULTI_TAP_MS && m_keySet == set
            && m_keySetIndex >= 0 && m_keySetIndex == m_caretPos - 1 && m_keySetIndex < m_size;
        multiTap(set, repeat);
    } else {
        m_endKeyChoice();
    }
    // Recorded for every key, so a different key in between breaks a repeat.
    m_lastKeyCode = key;
    // The clock is read again after the edit, so the repeat window starts when this press has been
    // handled.
    m_lastKeyPressTime = Keys::m_clock();
}

void TextField::multiTap(int set, bool repeat)
{
    m_keySet = set;
    if (repeat) {
        // With set 0 and m_keySetChar 3 (the '1'), the next press wraps to index 0, the '.'.
        m_keySetChar = (m_keySetChar + 1) % NUM_CHARS_IN_KEY_SET[set];
        // The candidate is a copy of the text with one character swapped, and it replaces m_text
        // only if m_validate accepts it. A refused character leaves the text unchanged, but
        // m_keySetChar has still advanced, so the next press tries the one after it.
        JavaPtr<JArray<unsigned short>> chars = m_text->toCharArray();
        chars->span()[m_keySetIndex] = CHARS_IN_KEY_SET[set][m_keySetChar];
        JavaPtr<String> candidate = new String(chars, 0, chars->length);
        if (m_validate(candidate)) {
            m_text = candidate;
            m_actualTextChanged(true);
        }
        return;
    }
    m_keySetChar = 0;
    int position = m_caretPos;
    // position holds the caret from before the call; the repeat test in keyPressed expects the
    // caret one past this index afterwards.
    if (m_insertInternal(new String(CHARS_IN_KEY_SET[set][0]), position, false, true)) {
        m_keySetIndex = position;
    } else {
        // Nothing entered (full or uneditable): no choice is open, and nothing shows in clear.
        m_endKeyChoice();
    }
}

void TextField::m_endKeyChoice()
{
    // With no choice open this returns at once, without a repaint, so callers may end a choice
    // unconditionally.
    if (m_keySet == -1)
        return;
    m_keySet = -1;
    m_keySetIndex = -1;
    // For a PASSWORD field the entered character is masked again once the choice ends.
    if (m_constraints & PASSWORD)
        m_actualTextChanged(false);
    repaint();
}

void TextField::tick(long long)
{
    LcduiGuard ui(lcduiLock());
    // Ends a choice left alone for MULTI_TAP_MS even if no further key arrives, so the caret comes
    // back.
    if (m_keySet != -1 && Keys::m_clock() >= m_lastKeyPressTime + MULTI_TAP_MS)
        m_endKeyChoice();
}

// The result of the insertion is dropped: a character the field refuses is simply lost.
void TextField::insertTyped(unsigned short c) { m_insertInternal(new String(c), m_caretPos, false, true); }

// The on-screen keyboard's characters and the selector's confirmation come on release.
void TextField::keyReleased(int key)
{
    LcduiGuard ui(lcduiLock());
    // An index at or beyond NUM_SELECT_CHARS inserts nothing and only closes the selector.
    if (m_selectorShown && getGameAction(key) == Canvas::FIRE) {
        int index = m_selectorRow * SELECTOR_COLUMNS + m_selectorCol;
        if (index < NUM_SELECT_CHARS)
            insertTyped(CHARS_SELECT_CHARS[index]);
        m_hideCharSelector();
        return;
    }
    if (key == CanvasKeyCodes::KEY_DELETE) {
        m_deleteInternal(m_caretPos - 1, 1, false, true);
    } else if (key >= CanvasKeyCodes::KEY_a && key <= CanvasKeyCodes::KEY_z) {
        insertTyped(static_cast<unsigned short>('a' + (key - CanvasKeyCodes::KEY_a)));
    } else if (key >= CanvasKeyCodes::KEY_A && key <= CanvasKeyCodes::KEY_Z) {
        insertTyped(static_cast<unsigned short>('A' + (key - CanvasKeyCodes::KEY_A)));
    } else if (key >= CanvasKeyCodes::KEY_KEYBOARD_NUM0 && key <= CanvasKeyCodes::KEY_KEYBOARD_NUM9) {
        insertTyped(static_cast<unsigned short>('0' + (key - CanvasKeyCodes::KEY_KEYBOARD_NUM0)));
    } else if (unsigned short c = Keys::getExtendedCharForCode(key)) {
        insertTyped(c);
    }
}

// A long press of star opens the symbol selector.
void TextField::keyRepeated(int key)
{
    LcduiGuard ui(lcduiLock());
    // Only star opens the selector; a repeat while it is open does nothing, so holding star keeps
    // one overlay.
    if (key != CanvasKeyCodes::KEY_STAR || m_selectorShown)
        return;
    m_selectorShown = true;
    if (FormCanvas* canvas = formCanvas()) {
        // Kept so command() can recognise it by identity; it is the only command handed to the
        // overlay.
        m_cancelCommand = jnew<Command>(LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_CANCEL), Command::CANCEL, 0);
        JavaPtr<JArray<JavaPtr<Command>>> commands = new JArray<JavaPtr<Command>>(1);
        commands->span()[0] = m_cancelCommand;
        canvas->setFormItemOverlay(JavaPtr<Item>(this), commands);
    }
    invalidate();
}

void TextField::command(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    // Only this field's own Cancel closes the selector; other commands are ignored here.
    if (m_selectorShown && m_cancelCommand && c == m_cancelCommand)
        m_hideCharSelector();
}

void TextField::m_hideCharSelector()
{
    if (FormCanvas* canvas = formCanvas()) {
        // Only the overlay this field put up.
        if (canvas->m_formItemOverlay.get() == this)
            canvas->setFormItemOverlay(nullptr, nullptr);
    }
    m_selectorShown = false;
    // Dropped so a later command cannot match it.
    m_cancelCommand = nullptr;
    invalidate();
}

// Losing the highlight or the screen ends what is open: the multi-tap choice (masking a PASSWORD character
// again) and the selector, whose Cancel would otherwise reach another item.
void TextField::traverseOut()
{
    LcduiGuard ui(lcduiLock());
    // Cleared so the next traverse call counts as entering the field.
    m_inTraverse = false;
    m_endKeyChoice();
    if (m_selectorShown)
        m_hideCharSelector();
}

void TextField::hideNotify()
{
    LcduiGuard ui(lcduiLock());
    Item::hideNotify();
    m_endKeyChoice();
    if (m_selectorShown)
        m_hideCharSelector();
}

bool TextField::traverse(int dir, int, int, JavaPtr<JArray<int>> visRect)
{
    LcduiGuard ui(lcduiLock());
    // The arrows move the selection over two rows: LEFT at the start of row 1 wraps to the end of
    // row 0, and RIGHT at the end of row 0 wraps to the start of row 1. The field keeps the
    // traversal throughout.
    if (m_selectorShown) {
        if (dir == Canvas::DOWN && m_selectorRow == 0) {
            m_selectorRow = 1;
        } else if (dir == Canvas::UP && m_selectorRow == 1) {
            m_selectorRow = 0;
        } else if (dir == Canvas::LEFT) {
            if (m_selectorCol > 0) {
                --m_selectorCol;
            } else if (m_selectorRow == 1) {
                m_selectorRow = 0;
                m_selectorCol = SELECTOR_COLUMNS - 1;
            }
        } else if (dir == Canvas::RIGHT) {
            if (m_selectorCol < SELECTOR_COLUMNS - 1) {
                ++m_selectorCol;
            } else if (m_selectorRow == 0) {
                m_selectorRow = 1;
                m_selectorCol = 0;
            }
        }
        m_inTraverse = true;
    } else {
        // last is -1 for a field with no rows; rowLength then stays 0 and m_rows is not read.
        int last = rowCount() - 1;
        int rowLength = last >= 0 ? m_rows->span()[m_caretRow]->length() : 0;
        bool leaves = false;
        // A call with m_inTraverse false only places the row: DOWN enters at the top row and UP at
        // the bottom.
        bool entered = !m_inTraverse;
        if (entered) {
            if (dir == Canvas::DOWN)
                m_caretRow = 0;
            else if (dir == Canvas::UP && last >= 0)
                m_caretRow = last;
        } else if (dir == Canvas::DOWN) {
            // Vertical moves return to m_preferredCol, and the clamp below cuts it to a shorter
            // row. From column 9 down to a 5-character row, the caret stands at 5 while 9 stays
            // preferred.
            if (m_caretRow < last) {
                ++m_caretRow;
                m_caretCol = m_preferredCol;
            } else {
                // At the edge, leaves makes the return value false.
                leaves = true;
            }
        } else if (dir == Canvas::UP) {
            if (m_caretRow > 0) {
                --m_caretRow;
                m_caretCol = m_preferredCol;
            } else {
                leaves = true;
            }
        } else if (dir == Canvas::LEFT) {
            // LEFT at column 0 goes to the end of the previous row; RIGHT past the end goes to the
            // start of the next.
            if (m_caretCol > 0) {
                --m_caretCol;
            } else if (m_caretRow > 0) {
                --m_caretRow;
                m_caretCol = m_rows->span()[m_caretRow]->length();
            } else {
                leaves = true;
            }
        } else if (dir == Canvas::RIGHT) {
            if (m_caretCol < rowLength) {
                ++m_caretCol;
            } else if (m_caretRow < last) {
                ++m_caretRow;
                m_caretCol = 0;
            } else {
                leaves = true;
            }
        }
        if (last >= 0) {
            int length = m_rows->span()[m_caretRow]->length();
            if (m_caretCol > length)
                m_caretCol = length;
            if (m_caretCol < 0)
                m_caretCol = 0;
        }
        if (dir == Canvas::LEFT || dir == Canvas::RIGHT)
            m_preferredCol = m_caretCol;
        m_inTraverse = !leaves;
        int before = m_caretPos;
        // m_caretPos is compared across this call, which updates it from the row and column.
        m_displayRowOrColChanged();
        // A moved caret no longer stands after the character being chosen.
        if (m_caretPos != before)
            m_endKeyChoice();
    }
    // Indices 1 and 3 receive the caret row's top and height; indices 0 and 2 keep what the caller
    // passed.
    if (visRect && visRect->length >= 4) {
        visRect->span()[1] = m_caretRow * rowHeight();
        visRect->span()[3] = rowHeight();
    }
    repaint();
    return m_inTraverse;
}

// A touch puts the caret after the character under it, or at the end of the row.
void TextField::pointerPressed(int x, int y)
{
    LcduiGuard ui(lcduiLock());
    int count = rowCount();
    if (count == 0)
        return;
    // Clamped, so a touch below the last row or above the first lands on the nearest row.
    int row = y / rowHeight();
    if (row >= count)
        row = count - 1;
    if (row < 0)
        row = 0;
    JavaPtr<String> text = m_rows->span()[row];
    int length = text->length();
    int col = length;
    // The first prefix wider than x gives the column. With prefix widths 0, 6 and 12 and x = 8, c
    // = 2 is the first to exceed 8, so the caret goes after the second character.
    for (int c = 0; c < length; ++c) {
        if (x < m_font->substringWidth(text, 0, c)) {
            col = c;
            break;
        }
    }
    int before = m_caretPos;
    m_caretRow = row;
    m_caretCol = col;
    m_preferredCol = col;
    m_displayRowOrColChanged();
    if (m_caretPos != before)
        m_endKeyChoice();
    // The highlight is requested only after the caret has been placed.
    requestHighlight();
}

} // namespace javax::microedition::lcdui
