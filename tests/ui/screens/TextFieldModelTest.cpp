// TextField's text operations: checks and exceptions, the uneditable rule by content, the caret kept inside the
// text, masking, and the wrapped rows.
#include "TextFieldTestSupport.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <cstring>
#include <functional>

namespace {

using namespace screenstest;
using java::lang::IllegalArgumentException;

using TextFieldModel = FieldFixture;

// Widens each byte of the C string as unsigned, so bytes above 127 become U+0080 to U+00FF and
// never negative code units; the array is exactly strlen long, with no terminator, so "xy" gives
// two elements.
JavaPtr<JArray<unsigned short>> chars(const char* s)
{
    int n = int(std::strlen(s));
    JavaPtr<JArray<unsigned short>> out = new JArray<unsigned short>(n);
    for (int i = 0; i < n; ++i)
        out->span()[i] = static_cast<unsigned char>(s[i]);
    return out;
}

// A text made at run time, equal in content to s but never the same object.
JavaPtr<String> computed(const char* s) { return jstr("") + jstr(s); }

// A starting text longer than the maximum is kept as it is (6 characters under a maximum of 3),
// but setting that same text again is refused. A maximum of zero is refused both when constructing
// and in setMaxSize.
TEST_F(TextFieldModel, ConstructionKeepsALongTextAndRefusesAZeroMaximum)
{
    JavaPtr<TextField> f = jnew<TextField>(jstr("Name"), jstr("abcdef"), 3, TextField::ANY);
    EXPECT_EQ(f->size(), 6);
    EXPECT_EQ(f->getMaxSize(), 3);
    EXPECT_THROW(f->setString(jstr("abcdef")), IllegalArgumentException);
    EXPECT_EQ(text(f->getString()), "abcdef");
    EXPECT_THROW(jnew<TextField>(jstr("Name"), jstr("x"), 0, TextField::ANY), IllegalArgumentException);
    EXPECT_THROW(f->setMaxSize(0), IllegalArgumentException);

    // Setting null leaves the empty text, size 0.
    f->setString(nullptr);
    EXPECT_EQ(text(f->getString()), "");
    EXPECT_EQ(f->size(), 0);

    // Every constraint bit of the 21-bit mask except UNEDITABLE is set, and the field still takes
    // letters at index 0.
    JavaPtr<TextField> numeric = jnew<TextField>(nullptr, nullptr, 10, 0x1FFFFF & ~TextField::UNEDITABLE);
    numeric->setString(jstr("abc"));
    numeric->insert(jstr("x"), 0);
    EXPECT_EQ(text(numeric->getString()), "xabc");
    // All 21 bits come back unchanged from getConstraints.
    JavaPtr<TextField> all = jnew<TextField>(nullptr, nullptr, 10, 0x1FFFFF);
    EXPECT_EQ(all->getConstraints(), 0x1FFFFF);
    EXPECT_EQ(all->getString(), nullptr) << "a null text stays null until set";
}

// Each refused call must throw exactly the listed type and leave both the text "abcdef" and the
// caret at 0 as they were.
TEST_F(TextFieldModel, RefusedCallsThrowAndChangeNothing)
{
    using namespace java::lang;
    JavaPtr<TextField> f = jnew<TextField>(nullptr, jstr("abcdef"), 10, TextField::ANY);
    // exceptionType is passed only so that decltype can name the type to catch. An exception of
    // any other type is reported as a failure, and the text and caret are checked after every
    // outcome.
    auto expectThrow = [&](const char* what, auto call, auto exceptionType) {
        bool thrown = false;
        try {
            call();
        } catch (decltype(exceptionType)&) {
            thrown = true;
        } catch (...) {
            ADD_FAILURE() << what << ": another exception";
        }
        EXPECT_TRUE(thrown) << what;
        EXPECT_EQ(text(f->getString()), "abcdef") << what;
        EXPECT_EQ(f->getCaretPosition(), 0) << what;
    };
    // Index 7 is one past the size of 6; inserting at 6, the end, would be accepted.
    expectThrow(
        "insert past the end", [&] { f->insert(jstr("x"), 7); }, IndexOutOfBoundsException());
    expectThrow(
        "insert before the start", [&] { f->insert(jstr("x"), -1); }, IndexOutOfBoundsException());
    expectThrow(
        "insert null", [&] { f->insert(nullptr, 0); }, NullPointerException());
    // Five more characters on top of six makes 11, over the maximum of 10.
    expectThrow(
        "insert over the maximum", [&] { f->insert(jstr("12345"), 0); }, IllegalArgumentException());
    // An offset of 6 with a length of 1 runs past the end, while the zero-length delete at 6
    // further down is accepted.
    expectThrow(
        "delete past the end", [&] { f->deleteJ(6, 1); }, StringIndexOutOfBoundsException());
    expectThrow(
        "delete before the start", [&] { f->deleteJ(-1, 1); }, StringIndexOutOfBoundsException());
    expectThrow(
        "negative length", [&] { f->deleteJ(2, -1); }, StringIndexOutOfBoundsException());
    // A 5-element array cannot hold 6 characters.
    expectThrow(
        "chars into a short array", [&] { f->getChars(new JArray<unsigned short>(5)); },
        ArrayIndexOutOfBoundsException());
    expectThrow(
        "chars into null", [&] { f->getChars(nullptr); }, NullPointerException());
    expectThrow(
        "insert chars out of range", [&] { f->insert(chars("xy"), 1, 2, 0); }, ArrayIndexOutOfBoundsException());
    expectThrow(
        "insert null chars", [&] { f->insert(nullptr, 0, 0, 0); }, NullPointerException());
    expectThrow(
        "set chars out of range", [&] { f->setChars(chars("xy"), -1, 1); }, ArrayIndexOutOfBoundsException());
    expectThrow(
        "set chars over the maximum", [&] { f->setChars(chars("0123456789x"), 0, 11); }, IllegalArgumentException());

    f->deleteJ(6, 0);
    EXPECT_EQ(text(f->getString()), "abcdef");
    // getChars writes only the 6 characters of the text and returns that count, so the last two
    // 'z's remain.
    JavaPtr<JArray<unsigned short>> into = chars("zzzzzzzz");
    EXPECT_EQ(f->getChars(into), 6);
    EXPECT_EQ(text(new String(into, 0, 8)), "abcdefzz");
    // Takes 2 characters from offset 2 of "xxhiyy", which gives "hi".
    f->setChars(chars("xxhiyy"), 2, 2);
    EXPECT_EQ(text(f->getString()), "hi");
    // setMaxSize returns the new maximum; lowering it to 2 cuts "abc" down to "ab".
    EXPECT_EQ(f->setMaxSize(3), 3);
    f->setString(jstr("abc"));
    EXPECT_EQ(f->setMaxSize(2), 2);
    EXPECT_EQ(text(f->getString()), "ab");
}

// Each case sets a text, places the caret, makes one edit, then checks the text, the caret and the
// caret's row and column.
TEST_F(TextFieldModel, InsertionsAndDeletionsMoveTheCaretAfterWhatChanged)
{
    struct Case {
        const char* start;
        int caret;
        std::function<void(TextField&)> edit;
        const char* after;
        int caretAfter;
    };
    // An insert at the caret moves it past the insert (2 becomes 4), and an insert after the caret
    // leaves it. Deleting indices 1 and 2 pulls a caret at 5 back to 3, sends a caret inside the
    // deleted range (2) to the start of the range (1), and leaves a caret at 1.
    const Case cases[] = {
        { "abcd", 2, [](TextField& f) { f.insert(jstr("xy"), 2); }, "abxycd", 4 },
        { "abcd", 1, [](TextField& f) { f.insert(jstr("xy"), 2); }, "abxycd", 1 },
        { "abcdef", 5, [](TextField& f) { f.deleteJ(1, 2); }, "adef", 3 },
        { "abcdef", 2, [](TextField& f) { f.deleteJ(1, 2); }, "adef", 1 },
        { "abcdef", 1, [](TextField& f) { f.deleteJ(1, 2); }, "adef", 1 },
        // Shortening texts pull the caret back inside them.
        { "abcdef", 6, [](TextField& f) { f.setString(jstr("ab")); }, "ab", 2 },
        { "abcdef", 5, [](TextField& f) { f.setMaxSize(3); }, "abc", 3 },
        { "abcdef", 4, [](TextField& f) { f.setString(nullptr); }, "", 0 },
    };
    for (const Case& c : cases) {
        JavaPtr<TextField> f = jnew<TextField>(nullptr, jstr(c.start), 10, TextField::ANY);
        // After writing m_caretPos directly, m_actualPosChanged recomputes the caret's row and
        // column from it, as the "ab\n" check further down shows.
        f->m_caretPos = c.caret;
        f->m_actualPosChanged();
        c.edit(*f);
        EXPECT_EQ(text(f->getString()), c.after) << c.start << " caret " << c.caret;
        EXPECT_EQ(f->getCaretPosition(), c.caretAfter) << c.start << " caret " << c.caret;
        // The start of the caret's row plus its column must equal the caret position.
        EXPECT_EQ(f->m_rowStarts->span()[f->m_caretRow] + f->m_caretCol, f->getCaretPosition());
        // The next entry goes where the caret shows.
        f->setMaxSize(10);
        EXPECT_TRUE(f->m_insertInternal(jstr("!"), f->m_caretPos, false, false));
        // For "abxycd" with the caret at 4, the result is "abxy!cd" and '!' is found at 4.
        EXPECT_EQ(text(f->getString()).find('!'), size_t(c.caretAfter));
    }
}

// An uneditable field accepts a text equal in content to its own and refuses every real change.
// The refusals include a maximum of 2, below the 4 characters held, which leaves the maximum at
// 10. The zero-length delete and a maximum of 4 change nothing and pass.
TEST_F(TextFieldModel, AnUneditableFieldAcceptsOnlyItsOwnTextByContent)
{
    // Both the starting text and the text set next are separate objects, so only a comparison by
    // content can accept them.
    JavaPtr<TextField> f = jnew<TextField>(nullptr, computed("kept"), 10, TextField::UNEDITABLE);
    f->setString(computed("kept"));
    EXPECT_EQ(text(f->getString()), "kept");
    EXPECT_THROW(f->setString(jstr("other")), IllegalArgumentException);
    EXPECT_THROW(f->insert(jstr("x"), 0), IllegalArgumentException);
    EXPECT_THROW(f->deleteJ(0, 1), IllegalArgumentException);
    EXPECT_THROW(f->setMaxSize(2), IllegalArgumentException);
    EXPECT_EQ(f->getMaxSize(), 10);
    f->deleteJ(0, 0);
    f->setMaxSize(4);
    // Dropping the constraint never empties the field's own text, however it was made.
    f->setConstraints(TextField::ANY);
    EXPECT_EQ(text(f->getString()), "kept");
    f->setString(jstr("free"));

    // The held text is null, and setting null still counts as a change and is refused.
    JavaPtr<TextField> empty = jnew<TextField>(nullptr, nullptr, 10, TextField::UNEDITABLE);
    EXPECT_THROW(empty->setString(nullptr), IllegalArgumentException) << "null is held, not the empty text";
}

// Under PASSWORD the display text is one '*' per character, so 6 become "******" and, after the
// insert at the end, 7. The real text is untouched and shows again once the constraint goes back
// to ANY.
TEST_F(TextFieldModel, PasswordMasksTheDisplayTextOnly)
{
    JavaPtr<TextField> f = jnew<TextField>(nullptr, jstr("secret"), 10, TextField::ANY);
    f->setConstraints(TextField::PASSWORD);
    EXPECT_EQ(text(f->m_displayText), "******");
    EXPECT_EQ(text(f->getString()), "secret");
    f->insert(jstr("s"), 6);
    EXPECT_EQ(text(f->m_displayText), "*******");
    f->setConstraints(TextField::ANY);
    EXPECT_EQ(text(f->m_displayText), "secrets");
}

// Each row must equal the substring of the display text that starts at that row's start. The
// minimum height is rows × (font height + 3) + 3; for example, 3 rows of a 10-pixel font give 42.
TEST_F(TextFieldModel, RowsArePiecesOfTheTextAndATrailingLineFeedOpensOne)
{
    JavaPtr<TextField> f = editing("a long line of words that the field must wrap over several rows");
    ASSERT_GT(f->rowCount(), 1);
    std::string all = shown();
    for (int i = 0; i < f->rowCount(); ++i) {
        std::string row = text(f->m_rows->span()[i]);
        EXPECT_EQ(all.substr(f->m_rowStarts->span()[i], row.size()), row);
    }
    EXPECT_EQ(f->getMinContentHeight(), f->rowCount() * (fontHeight() + 3) + 3);

    // A trailing line feed opens a second, empty row, and a caret at 3 (after the line feed) sits
    // in row 1 at column 0.
    f->setString(jstr("ab\n"));
    ASSERT_EQ(f->rowCount(), 2);
    f->m_caretPos = 3;
    f->m_actualPosChanged();
    EXPECT_EQ(f->m_caretRow, 1);
    EXPECT_EQ(f->m_caretCol, 0);
}

// The extra true argument makes the field claim at least 8/10 of the form's height, in integer
// arithmetic: a height of 320 needs 256. An insert with the last flag true reaches no listener, so
// the counter stays at 0.
TEST_F(TextFieldModel, AFieldThatFillsTheFormTakesMostOfItsHeightAndTellsNoOne)
{
    field = jnew<TextField>(nullptr, jstr("x"), 10, TextField::ANY, true);
    formWith(JavaPtr<Item>(field));
    EXPECT_GE(field->getMinContentHeight(), form->getHeight() * 8 / 10);
    field->m_insertInternal(jstr("y"), 1, false, true);
    EXPECT_EQ(counter->changes, 0);
}

} // namespace
