// TextField key entry through the form canvas: multi-tap on an injected clock, the clear PASSWORD character,
// the on-screen keyboard's codes, desktop characters, the symbol selector, caret moves by keys and touch.
#include "TextFieldTestSupport.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "platform/ShellHooks.h"

namespace {

using namespace screenstest;

// Drives a highlighted TextField through its form's canvas, using the fixture's helpers and moving
// time only through after().
class TextFieldEntry : public FieldFixture {
protected:
    // A keypad press and release, then ms of time with one tick of the form.
    void key(int digit, long long ms = 100)
    {
        tap(keypad(digit));
        after(ms);
        canvasOf(form)->tick(50);
    }
    void move(int key) { tap(key); }
    // The star is held past KEY_REPEAT_BEGIN_MS and a tick runs while it is down, so it counts as
    // a hold rather than a tap.
    void holdStar()
    {
        press(CanvasKeyCodes::KEY_STAR);
        after(DisplayableCoreCanvas::KEY_REPEAT_BEGIN_MS + 10);
        canvasOf(form)->tick(50);
        release(CanvasKeyCodes::KEY_STAR);
    }
    // m_keySet is -1 once no key's characters are being cycled, which these tests take to mean the
    // caret is drawn.
    bool caretShown() { return field->m_keySet == -1; }
};

// The window ends 1200 ms after a press: a press after 1199 ms cycles the character, and one after
// 1300 ms enters a new one. After a key's letters its digit follows, then the cycle starts again.
// 0 enters nothing but ends the cycle, so the next 2 adds a new character.
TEST_F(TextFieldEntry, MultiTapCyclesTheKeysCharactersWithinTheWindow)
{
    struct Step {
        int digit;
        long long wait; // before the next press
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "2 thrice, then on",
            { { 2, 100, "a" }, { 2, 100, "b" }, { 2, 100, "c" }, { 2, 100, "2" }, { 2, 100, "a" } } },
        { "2, a pause, 2", { { 2, 1300, "a" }, { 2, 100, "aa" } } },
        { "2 then 3", { { 2, 100, "a" }, { 3, 100, "ad" } } },
        { "7 five times", { { 7, 0, "p" }, { 7, 0, "q" }, { 7, 0, "r" }, { 7, 0, "s" }, { 7, 0, "7" } } },
        { "1 cycles punctuation", { { 1, 1199, "." }, { 1, 100, "," } } },
        { "0 enters nothing", { { 0, 100, "" }, { 2, 100, "a" }, { 0, 100, "a" }, { 2, 100, "aa" } } },
    };
    for (const Case& c : cases) {
        editing("");
        for (const Step& s : c.steps) {
            key(s.digit, s.wait);
            EXPECT_EQ(value(), s.text) << c.name;
        }
        EXPECT_EQ(field->getCaretPosition(), field->size()) << c.name;
        EXPECT_GT(counter->changes, 0) << c.name << ": the user's edits are reported";
        // Each case gets a new field, so the references are dropped and the forms tidied before
        // the next editing call.
        released();
        Form::tidyUp();
    }
}

TEST_F(TextFieldEntry, ARepeatReplacesOnlyTheCharacterItsKeyEntered)
{
    // A full field: the first press enters nothing, so the second is a new press, refused too.
    editing("xy", 2);
    // m_caretPos is written directly, so m_actualPosChanged is called after each such write.
    field->m_caretPos = 2;
    field->m_actualPosChanged();
    key(2);
    key(2);
    EXPECT_EQ(value(), "xy");

    // The caret moved off the character being chosen: the next press enters a new one where the caret is.
    field->setMaxSize(10);
    field->setString(jstr(""));
    key(2);
    // LEFT moves the caret off the pending 'a' and onto 0. The next 2 then inserts a new 'a'
    // there, leaving the caret at 1.
    field->traverse(Canvas::LEFT, 240, 300, new JArray<int>(4));
    ASSERT_EQ(field->getCaretPosition(), 0);
    key(2);
    EXPECT_EQ(value(), "aa");
    EXPECT_EQ(field->getCaretPosition(), 1);
}

// The character being chosen shows in clear until the window ends. It is still clear at 1199 ms
// and masked at 1200 ms, while value() always holds the real text.
TEST_F(TextFieldEntry, APasswordShowsTheCharacterBeingChosenUntilTheWindowEnds)
{
    editing("xy", 10, TextField::PASSWORD);
    field->m_caretPos = 2;
    field->m_actualPosChanged();
    key(2, 0);
    EXPECT_EQ(shown(), "**a");
    EXPECT_FALSE(caretShown());
    after(1199);
    canvasOf(form)->tick(50);
    EXPECT_EQ(shown(), "**a");
    after(1);
    canvasOf(form)->tick(50);
    EXPECT_EQ(shown(), "***");
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(value(), "xya");

    // Leaving the field masks it at once, tick or not.
    key(3, 0);
    EXPECT_EQ(shown(), "***d");
    field->traverseOut();
    EXPECT_EQ(shown(), "****");
    key(3, 0);
    EXPECT_EQ(shown(), "****d");
    field->hideNotify();
    EXPECT_EQ(shown(), "*****");
}

// Keyboard codes enter their character on release. DELETE removes the character before the caret
// and does nothing at position 0. That is why changes is 6: five entries and one deletion.
TEST_F(TextFieldEntry, KeyboardCodesEnterOnReleaseAndDeleteRemovesBeforeTheCaret)
{
    editing("");
    press(1026);
    EXPECT_EQ(value(), "") << "nothing on the press";
    release(1026);
    EXPECT_EQ(value(), "A");
    tap(CanvasKeyCodes::KEY_a + 1);
    tap(CanvasKeyCodes::KEY_KEYBOARD_NUM0);
    tap(CanvasKeyCodes::KEY_SPACEBAR);
    tap(CanvasKeyCodes::KEY_AT);
    EXPECT_EQ(value(), "Ab0 @");
    tap(CanvasKeyCodes::KEY_DELETE);
    EXPECT_EQ(value(), "Ab0 ");
    field->m_caretPos = 0;
    field->m_actualPosChanged();
    tap(CanvasKeyCodes::KEY_DELETE);
    EXPECT_EQ(value(), "Ab0 ");
    EXPECT_EQ(counter->changes, 6);
}

TEST_F(TextFieldEntry, DesktopCharactersReachOnlyAHighlightedTextField)
{
    auto typed = platform::shellHooks().display.characterTyped;
    ASSERT_NE(typed, nullptr);
    editing("");
    // The eighth character is a non-ASCII code point, and it is dropped.
    for (int ch : std::initializer_list<int> { 'H', 'i', ' ', '4', '2', '!', 0x00E9, '\n', '#' })
        typed(ch);
    EXPECT_EQ(value(), "Hi 42!\n#") << "a character without a key is dropped";
    tap(CanvasKeyCodes::KEY_DELETE);
    EXPECT_EQ(value(), "Hi 42!\n");

    // A form whose highlighted item is something else takes no characters.
    JavaPtr<ProbeItem> probe = ProbeItem::make(20, 20);
    form->insert(0, probe);
    // The probe at index 0 is now highlighted. 'x' is 23 letters after 'a', so its key code would
    // be KEY_a + 23, and the probe must receive neither its press nor its release.
    form->m_highlightItem(0, 0);
    typed('x');
    EXPECT_EQ(probe->count("keyPressed " + std::to_string(CanvasKeyCodes::KEY_a + 23)), 0);
    EXPECT_EQ(probe->count("keyReleased " + std::to_string(CanvasKeyCodes::KEY_a + 23)), 0);
    EXPECT_EQ(value(), "Hi 42!\n");
}

// A held star opens the selector as a canvas overlay whose only command is Cancel. While it is
// open, keypad presses enter nothing. DOWN then FIRE enters the backslash and closes it.
TEST_F(TextFieldEntry, TheSelectorOpensOnAHeldStarAndEntersTheChosenSymbol)
{
    editing("");
    FormCanvas* canvas = canvasOf(form);
    holdStar();
    ASSERT_TRUE(field->m_selectorShown);
    EXPECT_EQ(canvas->m_formItemOverlay.get(), field.get());
    ASSERT_TRUE(canvas->m_formItemOverlayCommands);
    ASSERT_EQ(canvas->m_formItemOverlayCommands->length, 1);
    EXPECT_EQ(text(canvas->m_formItemOverlayCommands->span()[0]->getLabel()), "Cancel");

    // Presses of the keypad enter nothing while it is open.
    tap(keypad(2));
    EXPECT_EQ(value(), "");
    move(CanvasKeyCodes::KEY_DOWN);
    tap(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(value(), "\\");
    EXPECT_FALSE(field->m_selectorShown);
    EXPECT_EQ(canvas->m_formItemOverlay, nullptr);

    // The selection survives; its edges hold; an empty cell closes without entering.
    holdStar();
    struct Move {
        int key;
        int row, col;
    };
    const Move moves[] = {
        { CanvasKeyCodes::KEY_UP, 0, 0 },
        { CanvasKeyCodes::KEY_LEFT, 0, 0 },
        { CanvasKeyCodes::KEY_RIGHT, 0, 1 },
        { CanvasKeyCodes::KEY_DOWN, 1, 1 },
        { CanvasKeyCodes::KEY_RIGHT, 1, 2 },
        { CanvasKeyCodes::KEY_RIGHT, 1, 3 },
        { CanvasKeyCodes::KEY_RIGHT, 1, 4 },
        { CanvasKeyCodes::KEY_RIGHT, 1, 4 },
        { CanvasKeyCodes::KEY_LEFT, 1, 3 },
    };
    // On reopening, the selector is still on row 1 from the first choice. UP and LEFT then bring
    // it to 0, 0 before the table runs.
    EXPECT_EQ(field->m_selectorRow, 1) << "the last selection";
    move(CanvasKeyCodes::KEY_UP);
    move(CanvasKeyCodes::KEY_LEFT);
    for (const Move& m : moves) {
        move(m.key);
        EXPECT_EQ(field->m_selectorRow, m.row);
        EXPECT_EQ(field->m_selectorCol, m.col);
    }
    // The table ends on row 1, column 3, an empty cell, so FIRE closes the selector and the value
    // stays a single backslash.
    tap(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(value(), "\\");
    EXPECT_FALSE(field->m_selectorShown);

    // Keypad 5 confirms like FIRE; Cancel closes without entering.
    holdStar();
    move(CanvasKeyCodes::KEY_UP);
    move(CanvasKeyCodes::KEY_LEFT);
    tap(keypad(5));
    EXPECT_EQ(value(), "\\:");
    holdStar();
    canvas->triggerCommand(canvas->m_formItemOverlayCommands->span()[0]);
    EXPECT_FALSE(field->m_selectorShown);
    EXPECT_EQ(canvas->m_formItemOverlay, nullptr);
    EXPECT_EQ(value(), "\\:");

    // Losing the highlight closes it too, so its Cancel never goes to another item.
    holdStar();
    form->append(textItem("other"));
    form->m_highlightItem(1, 0);
    EXPECT_FALSE(field->m_selectorShown);
    EXPECT_EQ(canvas->m_formItemOverlay, nullptr);
}

// The field is given a width just wide enough for "second row of words," so the text wraps into 3
// rows. go calls traverse with a 240 x 300 view. at checks the row, the column and the absolute
// caret position, which is the row start plus the column.
TEST_F(TextFieldEntry, TheCaretCrossesWrappedRowsAndKeepsItsColumn)
{
    editing("first row of words, second row of words, third row of words", 100);
    // Narrow rows: the form gives the field a width of its own only at layout, so wrap at a set one.
    field->contentWidth = width("second row of words,") + 1;
    field->m_wrapText();
    ASSERT_EQ(field->rowCount(), 3);
    auto go = [&](int dir) { return field->traverse(dir, 240, 300, new JArray<int>(4)); };
    auto rowLength = [&](int r) { return field->m_rows->span()[r]->length(); };
    auto at = [&](int row, int col) {
        return field->m_caretRow == row && field->m_caretCol == col
            && field->getCaretPosition() == field->m_rowStarts->span()[row] + col;
    };
    // With m_inTraverse false the field is being entered. UP starts on the last row. DOWN from
    // there returns false, and the next DOWN enters at 0, 0.
    field->m_inTraverse = false;
    EXPECT_TRUE(go(Canvas::UP));
    EXPECT_EQ(field->m_caretRow, 2) << "entering upwards starts on the last row";
    EXPECT_FALSE(go(Canvas::DOWN)) << "down from the last row leaves";
    EXPECT_EQ(field->m_caretRow, 2);
    EXPECT_TRUE(go(Canvas::DOWN)) << "entering downwards";
    EXPECT_TRUE(at(0, 0));
    for (int i = 0; i < rowLength(0); ++i)
        go(Canvas::RIGHT);
    EXPECT_TRUE(at(0, rowLength(0)));
    EXPECT_TRUE(go(Canvas::RIGHT));
    EXPECT_TRUE(at(1, 0)) << "right at a row's end";
    EXPECT_TRUE(go(Canvas::LEFT));
    EXPECT_TRUE(at(0, rowLength(0))) << "left at a row's start";
    go(Canvas::LEFT);
    go(Canvas::LEFT);
    int col = rowLength(0) - 2;
    EXPECT_TRUE(go(Canvas::DOWN));
    EXPECT_TRUE(go(Canvas::UP));
    EXPECT_TRUE(at(0, col)) << "up then down keeps the column last reached across";
    // Each row is fontHeight() + 3 tall, so row 1's rectangle has y and height both equal to it;
    // with a font 12 high that is 15.
    JavaPtr<JArray<int>> rect = new JArray<int>(4);
    field->traverse(Canvas::DOWN, 240, 300, rect);
    EXPECT_EQ(rect->span()[1], fontHeight() + 3);
    EXPECT_EQ(rect->span()[3], fontHeight() + 3);
    EXPECT_FALSE(go(Canvas::UP) && go(Canvas::UP)) << "up from the first row leaves";
}

// A touch on the first character puts the caret at 1, and a touch past the text puts it at 5, the
// end. A touch in the field's own coordinates, just past "he" but below the text, is taken on the
// last row and gives 3.
TEST_F(TextFieldEntry, ATouchPutsTheCaretAfterTheCharacterUnderIt)
{
    editing("hello");
    FormCanvas* canvas = canvasOf(form);
    int top = -canvas->m_screenToLogicalOffsetY() + field->y + field->contentY;
    int left = field->x + field->contentX;
    canvas->pointerPressed(left + 1, top + 4);
    canvas->pointerReleased(left + 1, top + 4);
    EXPECT_EQ(field->getCaretPosition(), 1);
    canvas->pointerPressed(left + 200, top + 4);
    canvas->pointerReleased(left + 200, top + 4);
    EXPECT_EQ(field->getCaretPosition(), 5);
    field->pointerPressed(width("he") + 1, 40);
    EXPECT_EQ(field->getCaretPosition(), 3) << "below the text: its last row";
}

} // namespace
