// The line wrapper and the StringItem's own wrap and sizes.
#include "ScreensTestSupport.h"

namespace {

using namespace screenstest;

// released clears the one form a test builds, so tear-down finds no pinned form.
class StringItemWrap : public ScreensFixture {
protected:
    void released() override { form = nullptr; }
    JavaPtr<Font> font() { return Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL); }

    struct Wrapped {
        std::vector<std::string> lines;
        std::vector<bool> hyphens;
    };
    // Calls wrapTextLine from each returned start until next comes back -1, collecting each line
    // with its hyphen flag. next starts at -2, so a call that leaves it unchanged fails the "moves
    // on" check. The guard stops after 100 lines.
    Wrapped wrapAll(const char* body, int maxWidth)
    {
        Wrapped out;
        JavaPtr<String> s = jstr(body);
        int start = 0;
        for (int guard = 0; guard < 100; ++guard) {
            int next = -2;
            bool hyphen = false;
            JavaPtr<String> line = StringItem::wrapTextLine(start, maxWidth, &next, &hyphen, s, font());
            out.lines.push_back(line->val());
            out.hyphens.push_back(hyphen);
            if (next == -1)
                break;
            EXPECT_GT(next, start) << "every call moves on";
            start = next;
        }
        return out;
    }

    JavaPtr<Form> form;
};

// All widths are measured with the same font, so the expectations hold for any font metrics. A
// word too long for the width breaks after 7 characters with a hyphen. After a newline, leading
// spaces are dropped, while leading spaces at the very start of the text are kept. A trailing
// newline adds no line, empty text gives one empty line, and a run of spaces at a break is
// dropped.
TEST_F(StringItemWrap, WrapTextLineTable)
{
    // "hello" + " " + "wo" fits; the whole text does not.
    int twoWords = width("hello wo");
    int sevenAndHyphen = width("abcdefg-");
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
        bool firstHyphenated;
    };
    std::vector<Case> cases = {
        { "hello world", twoWords, { "hello", "world" }, false },
        { "abcdefghijkl", sevenAndHyphen, { "abcdefg-", "hijkl" }, true },
        { "a\n\nb", 1000, { "a", "", "b" }, false },
        { "a\n   b", 1000, { "a", "b" }, false },
        { "ab\n", 1000, { "ab" }, false },
        { "", 1000, { "" }, false },
        { "  lead", 1000, { "  lead" }, false },
        { "one   two", width("one  t"), { "one", "two" }, false },
    };
    for (const Case& c : cases) {
        Wrapped w = wrapAll(c.text, c.maxWidth);
        EXPECT_EQ(w.lines, c.lines) << c.text;
        EXPECT_EQ(w.hyphens[0], c.firstHyphenated) << c.text;
    }
}

// For "hello world", next is 6, the index just past the space, so the second line starts at
// "world". A null hyphen pointer is accepted. A null string or a null font returns null.
TEST_F(StringItemWrap, SecondWordStartsAtSixAndNothingFitsStillMovesOn)
{
    int next = 0;
    bool hyphen = true;
    JavaPtr<String> line = StringItem::wrapTextLine(0, width("hello wo"), &next, &hyphen, jstr("hello world"), font());
    EXPECT_EQ(line->val(), std::string("hello"));
    EXPECT_EQ(next, 6);
    EXPECT_FALSE(hyphen);

    line = StringItem::wrapTextLine(0, width("abcdefg-"), &next, &hyphen, jstr("abcdefghijkl"), font());
    EXPECT_EQ(next, 7);
    EXPECT_TRUE(hyphen);

    // Not even one character and a hyphen fit: the overflowing character is the line.
    line = StringItem::wrapTextLine(0, 1, &next, nullptr, jstr("WWW"), font());
    EXPECT_EQ(line->val(), std::string("W"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(StringItem::wrapTextLine(0, 100, &next, nullptr, nullptr, font()), nullptr);
    EXPECT_EQ(StringItem::wrapTextLine(0, 100, &next, nullptr, jstr("x"), nullptr), nullptr);
}

// lines is null until the item is appended to a form. An empty text still has one line, which is 0
// wide and one font height tall. Text that wraps takes the full usable width and is one font
// height tall per line.
TEST_F(StringItemWrap, ContentSizeFollowsTheWrap)
{
    auto empty = textItem("");
    auto one = textItem("One line");
    auto two = textItem("first words and then enough further words to need a second line of text here");
    EXPECT_EQ(empty->lines, nullptr) << "wrapped only once in a form";
    form = jnew<Form>(nullptr);
    form->append(empty);
    form->append(one);
    form->append(two);
    int usable = canvasOf(form)->usableWidth();
    ASSERT_EQ(empty->lines->length, 1);
    EXPECT_EQ(empty->contentWidth, 0);
    EXPECT_EQ(empty->contentHeight, fontHeight());
    EXPECT_EQ(one->contentWidth, width("One line"));
    ASSERT_GE(two->lines->length, 2);
    EXPECT_EQ(two->contentWidth, usable);
    EXPECT_EQ(two->contentHeight, two->lines->length * fontHeight());

    // A preferred width of 100 sets the content width. After this, two reports its own layout from
    // layoutInternal, while one, which was never sized, reports EXPAND and VEXPAND added.
    two->setPreferredSize(100, -1);
    EXPECT_EQ(two->contentWidth, 100);
    EXPECT_EQ(two->layoutInternal(), two->getLayout());
    EXPECT_EQ(one->layoutInternal(), one->getLayout() | Item::LAYOUT_EXPAND | Item::LAYOUT_VEXPAND);
}

// wrapTextLines fills lineX with each line's x inside the given width. For a text 30 wide in 100
// this is 35 when centred and 70 when right-aligned.
TEST_F(StringItemWrap, LinesAreAlignedByTheLayoutInTheGivenWidth)
{
    auto centred = textItem("Mid", nullptr, Item::LAYOUT_CENTER);
    auto right = textItem("End", nullptr, Item::LAYOUT_RIGHT);
    form = jnew<Form>(nullptr);
    form->append(centred);
    form->append(right);
    centred->wrapTextLines(100);
    right->wrapTextLines(100);
    EXPECT_EQ(centred->lineX->span()[0], (100 - width("Mid")) / 2);
    EXPECT_EQ(right->lineX->span()[0], 100 - width("End"));
}

// The BUTTON appearance mode is kept. With a null font, getFont returns null, yet the width is
// measured with the plain small system font. layOut then runs relayout with that null font.
TEST_F(StringItemWrap, AppearanceModeIsKeptAndANullFontMeasuresWithTheDefault)
{
    auto button = jnew<StringItem>(nullptr, jstr("Go"), Item::BUTTON);
    EXPECT_EQ(button->getAppearanceMode(), Item::BUTTON);
    form = jnew<Form>(nullptr);
    form->append(button);
    button->setFont(nullptr);
    EXPECT_EQ(button->getFont(), nullptr);
    EXPECT_EQ(button->contentWidth, width("Go"));
    layOut(form);
}

} // namespace
