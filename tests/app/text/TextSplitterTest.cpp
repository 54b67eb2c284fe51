// Line breaking at spaces, line feeds and hyphenation guidelines.
#include "engine/text/TextSplitter.h"
#include "TextTestSupport.h"
#include <gtest/gtest.h>

namespace {

using engine::text::TextSplitter;
using namespace texttest;

// Every character 10 pixels wide, the space 5 and "-" 4; slot 1 is twice as wide, so the slot is passed on.
int widthOf(int slot, unsigned short c)
{
    int w = c == ' ' ? 5 : c == '-' ? 4 : 10;
    return slot == 1 ? 2 * w : w;
}

std::vector<std::u16string> lines(const JavaPtr<TextSplitter::StringArray>& a)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < a->length; ++i)
        out.push_back(u16(a->span()[i]));
    return out;
}

struct Case {
    const char* name;
    std::u16string text;
    std::vector<Guide> guides;
    int width;
    std::vector<std::u16string> expected;
};

TEST(TextSplitter, SplitsAtSpacesLineFeedsAndGuidelines)
{
    const Case cases[] = {
        { "fits on one line", u"ab\u00a0cd", {}, 100, { u"ab cd" } },
        { "exactly the width fits", u"abc de", {}, 55, { u"abc de" } },
        { "line feeds split a text that fits", u"ab\ncd\n", {}, 100, { u"ab", u"cd", u"" } },
        { "space before a line feed stays", u"ab \ncd", {}, 100, { u"ab ", u"cd" } },
        { "two words too wide", u"abc def", {}, 40, { u"abc", u"def" } },
        { "third word moves down", u"ab cd ef", {}, 60, { u"ab cd", u"ef" } },
        { "a long word stays whole", u"a abcdefgh b", {}, 40, { u"a", u"abcdefgh", u"b" } },
        { "a long word alone", u"abcdefgh", {}, 40, { u"abcdefgh" } },
        // "ab " is 25, "cd" 20 and "-" 4 make 49: fits in 50; the whole word would be 65.
        { "hyphenation point", u"ab cdefg", { { 5, 0 } }, 50, { u"ab cd-", u"efg" } },
        // "ab cd" is exactly 45; with the hyphen's 4 it no longer fits, so the whole word moves down.
        { "break point without hyphen", u"ab cdef", { { 5, 1 } }, 45, { u"ab cd", u"ef" } },
        { "hyphen width counted", u"ab cdef", { { 5, 0 } }, 45, { u"ab", u"cdef" } },
        { "no-break space joins words", u"ab cd\u00a0ef", {}, 60, { u"ab", u"cd ef" } },
        { "second hard space joins words", u"ab cd\u00acef", {}, 60, { u"ab", u"cd ef" } },
        { "empty text", u"", {}, 10, { u"" } },
        { "several guidelines in one word", u"abcdefghij", { { 3, 0 }, { 6, 0 } }, 50, { u"abc-", u"def-", u"ghij" } },
    };
    TextSplitter splitter(widthOf);
    for (const Case& c : cases)
        EXPECT_EQ(lines(splitter.splitENCString(encArray(c.text, 2, c.guides), 0, c.width)), c.expected) << c.name;
}

TEST(TextSplitter, MeasuresInTheGivenSlot)
{
    TextSplitter splitter(widthOf);
    EXPECT_EQ(lines(splitter.splitString(str(u"ab cd"), 0, 50)), (std::vector<std::u16string> { u"ab cd" }));
    EXPECT_EQ(lines(splitter.splitString(str(u"ab cd"), 1, 50)), (std::vector<std::u16string> { u"ab", u"cd" }));
}

TEST(TextSplitter, NullAndMalformedInputGiveNull)
{
    TextSplitter splitter(widthOf);
    EXPECT_EQ(splitter.splitENCString(nullptr, 0, 10), nullptr);
    EXPECT_EQ(splitter.splitString(nullptr, 0, 10), nullptr);
    EXPECT_EQ(splitter.splitENCString(bytes({ 2, 0, 5, 0 }), 0, 10), nullptr);
}

TEST(TextSplitter, GuidelinesOutOfOrderHoldBackTheRest)
{
    // The guideline at 2 is never met after the one at 6 was skipped past; the word stays whole.
    TextSplitter splitter(widthOf);
    EXPECT_EQ(lines(splitter.splitENCString(encArray(u"abcdefgh", 2, { { 6, 0 }, { 2, 0 } }), 0, 40)),
        (std::vector<std::u16string> { u"abcdef-", u"gh" }));
}

} // namespace
