/*
 * Implements the editable text item's text operations, its size rules and the derived state behind
 * painting. Each change of text made here is checked and then ends in m_actualTextChanged, which
 * recounts the size, clamps the caret, rebuilds the display text, rewraps it into rows with
 * StringItem::wrapTextLine and derives the caret's row and column again. The caret has two equal
 * indices, one into the text and one into the display text, which masking keeps the same length,
 * and the row and column pair converts to and from them.
 */
#include "javax/microedition/lcdui/TextField.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/StringItem.h"

namespace javax::microedition::lcdui {

using java::lang::IllegalArgumentException;
using java::lang::String;

namespace {
    constexpr unsigned short LF = 0x0A;

    JavaPtr<String> emptyString() { return new String(); }

    // The text with length characters from offset taken out.
    JavaPtr<String> without(const JavaPtr<String>& text, int offset, int length)
    {
        // For example "abcdef" without offset 2, length 3 is "ab" + "f" = "abf".
        JavaPtr<String> head = offset < 1 ? emptyString() : text->substring(0, offset);
        return head + text->substring(offset + length);
    }
}

TextField* TextField::TOLVinvokeconstructor(JavaPtr<String> label, JavaPtr<String> text, int maxSize, int constraints)
{
    return TOLVinvokeconstructor(label, text, maxSize, constraints, false);
}

TextField* TextField::TOLVinvokeconstructor(
    JavaPtr<String> label, JavaPtr<String> text, int maxSize, int constraints, bool fillsForm)
{
    Item::TOLVinvokeconstructor();
    m_init(label, text, maxSize, constraints, fillsForm);
    return this;
}

TextField::~TextField()
{
    m_cancelCommand = nullptr;
    m_rowHyphenated = nullptr;
    m_rowStarts = nullptr;
    m_rows = nullptr;
    m_font = nullptr;
    m_displayText = nullptr;
    m_text = nullptr;
}

void TextField::m_init(JavaPtr<String> newLabel, JavaPtr<String> text, int maxSize, int constraints, bool fillsForm)
{
    LcduiGuard ui(lcduiLock());
    if (maxSize <= 0)
        throw IllegalArgumentException();
    // Width and font come before any text handling: rows wrap to contentWidth, and wrapTextLine
    // returns no row without a font.
    contentWidth = Display::screenWidth.load();
    m_font = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    setLabel(newLabel);
    // A constructor text longer than the maximum stays whole.
    m_text = text;
    m_maxSize = maxSize;
    // No multi-tap choice is open, so a PASSWORD mask built by the call below hides every
    // character.
    m_keySet = -1;
    m_constraints = constraints;
    m_actualTextChanged(false);
    m_caretPos = 0;
    m_preferredCol = 0;
    m_caretDisplayPos = 0;
    // The caret fields were reset after the text was handled, so its row and column are derived
    // once more.
    m_setCaretDisplayRowAndColFromPos();
    repaint();
    m_lastKeyPressTime = -1;
    m_lastKeyCode = -9999;
    m_selectorRow = 0;
    m_selectorCol = 0;
    m_selectorShown = false;
    m_inTraverse = false;
    m_fillsForm = fillsForm;
}

// Platform operations.

void TextField::setString(JavaPtr<String> s)
{
    LcduiGuard ui(lcduiLock());
    if (!s)
        s = emptyString();
    // The length limit comes first; then an UNEDITABLE field refuses every text but its own.
    if (s->length() > m_maxSize || !m_validate(s))
        throw IllegalArgumentException();
    m_text = s;
    // Passing false keeps the item state listener from hearing of this change.
    m_actualTextChanged(false);
}

JavaPtr<String> TextField::getString()
{
    LcduiGuard ui(lcduiLock());
    return m_text;
}

void TextField::setChars(JavaPtr<JArray<unsigned short>> data, int offset, int length)
{
    LcduiGuard ui(lcduiLock());
    if (!data)
        throw java::lang::NullPointerException();
    // Written as length > data->length - offset so that a large offset plus length cannot
    // overflow; an empty range at the very end is allowed.
    if (offset < 0 || offset > data->length || length < 0 || length > data->length - offset)
        throw java::lang::ArrayIndexOutOfBoundsException();
    setString(new String(data, offset, length));
}

int TextField::getChars(JavaPtr<JArray<unsigned short>> data)
{
    LcduiGuard ui(lcduiLock());
    if (!data)
        throw java::lang::NullPointerException();
    if (!m_text)
        return 0;
    int n = m_text->length();
    // The array must hold the whole text: a five-character text and a four-element array throw.
    if (data->length < n)
        throw java::lang::ArrayIndexOutOfBoundsException();
    for (int i = 0; i < n; ++i)
        data->span()[i] = m_text->charAt(i);
    return n;
}

void TextField::insert(JavaPtr<String> src, int position)
{
    LcduiGuard ui(lcduiLock());
    // Throws on bad input and, like every public change here, keeps the listener uninformed.
    m_insertInternal(src, position, true, false);
}

void TextField::insert(JavaPtr<JArray<unsigned short>> data, int offset, int length, int position)
{
    LcduiGuard ui(lcduiLock());
    if (!data)
        throw java::lang::NullPointerException();
    if (offset < 0 || offset > data->length || length < 0 || length > data->length - offset)
        throw java::lang::ArrayIndexOutOfBoundsException();
    insert(new String(data, offset, length), position);
}

void TextField::deleteJ(int offset, int length)
{
    LcduiGuard ui(lcduiLock());
    m_deleteInternal(offset, length, true, false);
}

int TextField::setMaxSize(int maxSize)
{
    LcduiGuard ui(lcduiLock());
    if (maxSize < 1)
        throw IllegalArgumentException();
    // Text longer than the new maximum is cut: "abcdef" under setMaxSize(4) becomes "abcd". An
    // UNEDITABLE field refuses the cut and throws, leaving text and maximum unchanged.
    if (m_text && m_text->length() > maxSize) {
        JavaPtr<String> cut = m_text->substring(0, maxSize);
        if (!m_validate(cut))
            throw IllegalArgumentException();
        m_text = cut;
        m_actualTextChanged(false);
    }
    m_maxSize = maxSize;
    return maxSize;
}

int TextField::getMaxSize()
{
    LcduiGuard ui(lcduiLock());
    return m_maxSize;
}

int TextField::size()
{
    LcduiGuard ui(lcduiLock());
    return m_size;
}

int TextField::getCaretPosition()
{
    LcduiGuard ui(lcduiLock());
    return m_caretPos;
}

void TextField::setConstraints(int constraints)
{
    LcduiGuard ui(lcduiLock());
    // Judged under the constraints held so far; a field's own text always passes, so this only matters
    // for a text that could not have been set.
    if (!m_validate(m_text))
        m_text = emptyString();
    // The new bits are stored before the rebuild, so switching PASSWORD on or off changes the mask
    // at once.
    m_constraints = constraints;
    m_actualTextChanged(false);
    repaint();
}

int TextField::getConstraints()
{
    LcduiGuard ui(lcduiLock());
    return m_constraints;
}

void TextField::setInitialInputMode(JavaPtr<String>) { }

// Item operations.

bool TextField::requiresOwnRow() { return true; }
int TextField::getMinContentWidth() { return Display::screenWidth.load(); }
int TextField::getPrefContentWidth(int) { return Display::screenWidth.load(); }
// Font height plus the gap: a 14-pixel font gives rows of 17.
int TextField::rowHeight() { return m_font->getHeight() + ROW_GAP; }
int TextField::rowCount() { return m_rows ? m_rows->length : 0; }

int TextField::getMinContentHeight()
{
    LcduiGuard ui(lcduiLock());
    if (!m_rows)
        return rowHeight();
    // Three rows of 17 give 3 × 17 + 3 = 54; a field that fills the form is raised to 80% of the
    // form height, 240 for a 300-pixel form.
    int h = m_rows->length * rowHeight() + ROW_GAP;
    if (m_fillsForm && form) {
        int least = form->getHeight() * 8 / 10;
        if (h < least)
            h = least;
    }
    return h;
}

int TextField::getPrefContentHeight(int) { return getMinContentHeight(); }

void TextField::sizeChanged(int, int)
{
    LcduiGuard ui(lcduiLock());
    m_wrapText();
}

void TextField::notifyStateChanged()
{
    LcduiGuard ui(lcduiLock());
    // A field that fills the form keeps its changes from the item state listener.
    if (m_fillsForm)
        return;
    Item::notifyStateChanged();
}

// Validation: only UNEDITABLE refuses, and then every text but the current one.

bool TextField::m_validate(const JavaPtr<String>& candidate)
{
    if ((m_constraints & UNEDITABLE) == 0)
        return true;
    // Two null texts count as equal; one null and one text differ.
    if (!candidate || !m_text)
        return !candidate && !m_text;
    return candidate->equals(m_text);
}

bool TextField::m_insertInternal(JavaPtr<String> s, int position, bool throwing, bool notify)
{
    LcduiGuard ui(lcduiLock());
    if (!s) {
        if (throwing)
            throw java::lang::NullPointerException();
        return false;
    }
    int length = s->length();
    // The checks run in this order: null, room under the maximum (8 of 10 used plus 3 new is
    // refused), then position; each failure throws or returns false as throwing asks.
    if (m_size + length > m_maxSize) {
        if (throwing)
            throw IllegalArgumentException();
        return false;
    }
    if (position < 0 || position > m_size) {
        if (throwing)
            throw java::lang::StringIndexOutOfBoundsException();
        return false;
    }
    JavaPtr<String> text = m_text ? m_text : emptyString();
    // Inserting "cd" at 2 in "abef" gives "abcdef".
    JavaPtr<String> candidate = text->substring(0, position) + s + text->substring(position);
    if (!m_validate(candidate)) {
        if (throwing)
            throw IllegalArgumentException();
        return false;
    }
    // Text inserted at the caret ends up before it.
    if (position <= m_caretPos)
        m_caretPos += length;
    m_text = candidate;
    m_actualTextChanged(notify);
    return true;
}

bool TextField::m_deleteInternal(int offset, int length, bool throwing, bool notify)
{
    LcduiGuard ui(lcduiLock());
    int n = size();
    // An empty range at the end is allowed; anything outside 0 to size throws or returns false as
    // throwing asks.
    if (offset > n || length > n - offset || offset < 0 || length < 0) {
        if (throwing)
            throw java::lang::StringIndexOutOfBoundsException();
        return false;
    }
    // Deleting nothing succeeds without validation, rebuild or notice.
    if (length == 0)
        return true;
    JavaPtr<String> candidate = without(m_text, offset, length);
    if (!m_validate(candidate)) {
        if (throwing)
            throw IllegalArgumentException();
        return false;
    }
    // In "abcdef", deleting offset 1, length 2: a caret at 5 moves to 3, one at 2 inside the range
    // goes to 1, one at 0 stays.
    if (m_caretPos >= offset + length)
        m_caretPos -= length;
    else if (m_caretPos >= offset)
        m_caretPos = offset;
    m_text = candidate;
    m_actualTextChanged(notify);
    return true;
}

// Everything that follows from the text: size, caret range, display text, rows, caret row and column. The
// listener hears of the change last, when the field is whole again.
void TextField::m_actualTextChanged(bool notify)
{
    m_size = m_text ? m_text->length() : 0;
    // Clamped to 0 to m_size, since the text may have shrunk under the caret.
    if (m_caretPos > m_size)
        m_caretPos = m_size;
    if (m_caretPos < 0)
        m_caretPos = 0;
    // The display text has one character per text character, so both indices agree.
    m_caretDisplayPos = m_caretPos;
    // Display text first, because wrapping reads it; the wrap then derives the caret's row and
    // column.
    m_setDisplayTextFromActualText();
    m_wrapText();
    repaint();
    if (notify)
        notifyStateChanged();
}

void TextField::m_setDisplayTextFromActualText()
{
    JavaPtr<String> text = m_text ? m_text : emptyString();
    if ((m_constraints & PASSWORD) == 0) {
        m_displayText = text;
        return;
    }
    JavaPtr<JArray<unsigned short>> masked = new JArray<unsigned short>(m_size);
    for (int i = 0; i < m_size; ++i)
        masked->span()[i] = '*';
    // The character that a multi-tap choice is still cycling shows in clear.
    if (m_keySet != -1 && m_caretPos > 0 && m_caretPos <= m_size)
        masked->span()[m_caretPos - 1] = text->charAt(m_caretPos - 1);
    m_displayText = new String(masked, 0, m_size);
}

void TextField::m_wrapText()
{
    // -1 when nothing was wrapped yet, so the first wrap always counts as a change.
    int oldCount = m_rows ? m_rows->length : -1;
    JavaPtr<JArray<JavaPtr<String>>> rows = new JArray<JavaPtr<String>>();
    JavaPtr<JArray<int>> starts = new JArray<int>();
    JavaPtr<JArray<bool>> hyphenated = new JArray<bool>();
    if (m_displayText) {
        int start = 0;
        int next = -1;
        do {
            next = -1;
            bool hyphen = false;
            // An empty display text still gives one empty row, since wrapTextLine returns it with
            // no next start.
            JavaPtr<String> row = StringItem::wrapTextLine(start, contentWidth, &next, &hyphen, m_displayText, m_font);
            if (!row)
                break;
            // Every row is an exact piece of the display text; the hyphen is painted, not held.
            if (hyphen)
                row = row->substring(0, row->length() - 1);
            rows->append(row);
            starts->append(start);
            hyphenated->append(hyphen);
            start = next;
        } while (next != -1);
        // A text that ends in a line feed (and blanks) goes on in an empty row, so the caret after it shows there.
        int lastLf = m_displayText->lastIndexOf(LF);
        int count = rows->length;
        // The last line feed lies at or past the end of the last row. For "ab" plus a line feed,
        // the only row is "ab" at 0 and the line feed at 2 is past it, so an empty row starts at 3
        // and a caret at 3 shows in row 1, column 0.
        if (lastLf >= 0 && count > 0 && lastLf >= starts->span()[count - 1] + rows->span()[count - 1]->length()) {
            rows->append(m_displayText->substring(lastLf + 1));
            starts->append(lastLf + 1);
            hyphenated->append(false);
        }
    }
    m_rows = rows;
    m_rowStarts = starts;
    m_rowHyphenated = hyphenated;
    // Content height depends on the row count, so only a changed count calls invalidate.
    if (rows->length != oldCount)
        invalidate();
    // Rows move with every text and width: the caret's row and column are derived again each time.
    m_setCaretDisplayRowAndColFromPos();
}

// Caret bookkeeping.

// The last row that starts at or before the caret. A caret among the blanks dropped between two rows shows
// at the end of the row before them; its position stays where the next character goes.
void TextField::m_setCaretDisplayRowAndColFromPos()
{
    if (!m_rows || m_rows->length == 0)
        return;
    int row = 0;
    for (int i = 0; i < m_rows->length; ++i) {
        // With rows starting at 0 and 6, position 6 is row 1, column 0, and position 5 is row 0,
        // column 5.
        if (m_rowStarts->span()[i] <= m_caretDisplayPos)
            row = i;
    }
    int col = m_caretDisplayPos - m_rowStarts->span()[row];
    int length = m_rows->span()[row]->length();
    m_caretRow = row;
    m_caretCol = col < 0 ? 0 : col > length ? length : col;
}

void TextField::m_setCaretDisplayPosFromRowAndCol()
{
    // A row out of range leaves the position unchanged; the column is not clamped here.
    if (!m_rows || m_caretRow < 0 || m_caretRow >= m_rows->length)
        return;
    m_caretDisplayPos = m_rowStarts->span()[m_caretRow] + m_caretCol;
}

void TextField::m_setActualPosFromDisplayPos() { m_caretPos = m_caretDisplayPos; }
void TextField::m_setDisplayPosFromActualPos() { m_caretDisplayPos = m_caretPos; }

void TextField::m_displayRowOrColChanged()
{
    // Row and column first give the display position, which then becomes the text position.
    m_setCaretDisplayPosFromRowAndCol();
    m_setActualPosFromDisplayPos();
    repaint();
}

void TextField::m_actualPosChanged()
{
    // The reverse path: the text position sets the display position, and the row and column follow
    // from it.
    m_setDisplayPosFromActualPos();
    m_setCaretDisplayRowAndColFromPos();
    repaint();
}

} // namespace javax::microedition::lcdui
