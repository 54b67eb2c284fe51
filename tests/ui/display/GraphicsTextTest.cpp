// Text drawing with the bitmap font: anchors, substrings, missing characters, clipping per glyph and the
// coverage blend, on hand-built fonts; and a line of the generated font as a golden picture.
#include "FontTestSupport.h"
#include "GraphicsTestSupport.h"
#include "java/io/FilePaths.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using javax::microedition::lcdui::BitmapFontSystem;
using javax::microedition::lcdui::Graphics;
using namespace displaytest;

// Each test starts with the hand-built two-block font loaded into BitmapFontSystem's static state,
// and TearDown clears that state, so a font loaded by one test is not left for the next.
class GraphicsText : public ::testing::Test {
protected:
    void SetUp() override { use(fonttest::twoBlockFont()); }
    // Undoes a font load by hand: destroys the loaded data, clears the initialised flag and the
    // first font height. NoFontDrawsNothing and GeneratedFontLine call it early to start from an
    // empty font system; gtest calls it again after each test.
    void TearDown() override
    {
        BitmapFontSystem::BitmapFontSystem_staticDestroy();
        BitmapFontSystem::m_initialised = false;
        BitmapFontSystem::m_fontHeight[0] = 0;
    }
    static void use(const fonttest::FontFile& f)
    {
        // ASSERT_TRUE inside this void helper returns only from the helper, so a failed load does
        // not stop the calling test by itself.
        std::vector<uint8_t> b = f.bytes();
        ASSERT_TRUE(BitmapFontSystem::initFromBytes(b.data(), b.size()));
    }
    // The columns of row y that were drawn, as '#' and '.'.
    static std::string row(const Surface& s, int y)
    {
        // Compares against kWhite rather than a chosen background, so it only suits surfaces left
        // at the default white fill.
        std::string out;
        for (int x = 0; x < s.width; ++x)
            out += s.raw(x, y) == kWhite ? '.' : '#';
        return out;
    }
    static int firstDrawnRow(const Surface& s)
    {
        for (int y = 0; y < s.height; ++y)
            if (row(s, y).find('#') != std::string::npos)
                return y;
        // -1 when nothing was drawn, so an empty surface cannot match an expected row 0.
        return -1;
    }
};

TEST_F(GraphicsText, GlyphsAdvanceByWidthPlusOne)
{
    Surface s(24, 6);
    s.g->drawString(jstr("AB"), 10, 1, Graphics::LEFT | Graphics::TOP);
    // 'A' covers columns 10 to 14, column 15 is the one-pixel gap, and 'B' covers 16 to 22: each
    // glyph advances by its width plus one.
    EXPECT_EQ(row(s, 1), "..........#####.#######.");
    EXPECT_EQ(row(s, 4), row(s, 1));
    EXPECT_EQ(row(s, 5), std::string(24, '.'));
    // Blank rows 0 and 5 show the glyphs start at the TOP anchor row and end before row 5.
    EXPECT_EQ(row(s, 0), std::string(24, '.'));
}

TEST_F(GraphicsText, Anchors)
{
    // "AB" measures 14 wide (6 + 8), so RIGHT starts at 100 - 14 = 86. With both vertical flags
    // the shifts add: 20 - 2 - 4 = 14. Anchor 0 and BASELINE both start at the point itself.
    struct Case {
        int anchor;
        int firstColumn, firstRow;
    } cases[] = {
        { Graphics::RIGHT, 86, 20 },
        { Graphics::HCENTER | Graphics::RIGHT, 93, 20 }, // HCENTER wins: 100 - 14 / 2
        { Graphics::VCENTER | Graphics::BOTTOM, 100, 14 }, // raised by 4 / 2 + 4
        { Graphics::BASELINE, 100, 20 },
        { 0, 100, 20 },
    };
    for (const Case& c : cases) {
        Surface s(120, 30);
        s.g->drawString(jstr("AB"), 100, 20, c.anchor);
        EXPECT_EQ(int(row(s, c.firstRow).find('#')), c.firstColumn) << c.anchor;
        EXPECT_EQ(firstDrawnRow(s), c.firstRow) << c.anchor;
    }
}

TEST_F(GraphicsText, SubstringsCharsAndRanges)
{
    Surface whole(30, 4), sub(30, 4);
    whole.g->drawString(jstr("ABA"), 0, 0, 0);
    // Offset 2 and length 3 select "ABA" from "BBABA", so the whole pixel buffers must match.
    sub.g->drawSubstring(jstr("BBABA"), 2, 3, 0, 0, 0);
    EXPECT_EQ(whole.pixels, sub.pixels);

    Surface chars(30, 4);
    JavaPtr<JArray<unsigned short>> data = new JArray<unsigned short>(5);
    for (int i = 0; i < 5; ++i)
        data[i] = (unsigned short)"BBABA"[i];
    chars.g->drawChars(data, 2, 3, 0, 0, 0);
    EXPECT_EQ(chars.pixels, whole.pixels);
    // Offset 4 with length 0 stays inside the 5-element array and is accepted. Offset 3 with
    // length 3 would end at 6, past the array, and throws.
    chars.g->drawChars(data, 4, 0, 0, 0, 0);
    EXPECT_THROW(chars.g->drawChars(data, 3, 3, 0, 0, 0), java::lang::ArrayIndexOutOfBoundsException);

    Surface one(30, 4);
    one.g->drawChar('B', 0, 0, 0);
    // 'B' is 7 columns wide, followed by the blank gap column.
    EXPECT_EQ(row(one, 0).substr(0, 8), "#######.");

    Surface none(30, 4);
    // Offset 2 equals the string's length, so a zero-length substring there is allowed. 1 + 2 and
    // -1 run outside "AB" and throw, and none of the three calls draws a pixel.
    none.g->drawSubstring(jstr("AB"), 2, 0, 0, 0, 0);
    EXPECT_THROW(none.g->drawSubstring(jstr("AB"), 1, 2, 0, 0, 0), java::lang::StringIndexOutOfBoundsException);
    EXPECT_THROW(none.g->drawSubstring(jstr("AB"), -1, 1, 0, 0, 0), java::lang::StringIndexOutOfBoundsException);
    EXPECT_EQ(none.countDifferent(), 0);
}

TEST_F(GraphicsText, MissingCharactersAndSpaces)
{
    Surface s(30, 4);
    s.g->drawString(jstr("A?B"), 0, 0, 0);
    // A missing '?' draws nothing on row 0 but advances the pen by 11 columns.
    EXPECT_EQ(row(s, 0), "#####............#######......"); // B at 6 + 11

    Surface spaced(30, 4);
    spaced.g->drawString(jstr(" A"), 0, 0, 0);
    // A leading space moves the pen 4 columns before 'A'.
    EXPECT_EQ(row(spaced, 0).find('#'), 4u);
}

TEST_F(GraphicsText, EveryGlyphIsClipped)
{
    Surface s(30, 6);
    s.g->setClip(8, 1, 30, 2);
    s.g->drawString(jstr("AB"), 0, 0, 0);
    // 'A' lies left of the clip but still moves the pen; 'B' is cut at the clip's left edge and rows.
    EXPECT_EQ(row(s, 0), std::string(30, '.'));
    // The clip spans columns 8 onwards and rows 1 and 2. 'B' occupies columns 6 to 12, so only its
    // columns 8 to 12 survive.
    EXPECT_EQ(row(s, 1), "........#####.................");
    EXPECT_EQ(row(s, 3), std::string(30, '.'));

    // Missing characters draw 11 pixels each but measure 10: a right-anchored line ends beyond its
    // measured width, and the glyph there is cut at the target's edge.
    Surface edge(30, 4);
    // The line measures 3 * 10 + 6 = 36, so it starts at 30 - 36 = -6. After three 11-column
    // advances, 'A' starts at 27 and is cut after column 29.
    edge.g->drawString(jstr("???A"), 30, 0, Graphics::RIGHT);
    EXPECT_EQ(row(edge, 0), "...........................###");

    Surface empty(10, 4);
    // A zero-width clip rejects every glyph.
    empty.g->setClip(0, 0, 0, 4);
    empty.g->drawString(jstr("AB"), 0, 0, 0);
    EXPECT_EQ(empty.countDifferent(), 0);
}

TEST_F(GraphicsText, CoverageBlendsWithTheColour)
{
    use(fonttest::twoBlockFont(0xBD, 8, 128));
    Surface s(8, 4);
    s.g->setColor(0x000000);
    s.g->drawString(jstr("A"), 0, 0, 0);
    // 0x7F is 255 * (255 - 128) / 255: white is kept in proportion to the uncovered part when
    // black text is drawn at coverage 128.
    EXPECT_EQ(s.argb(0, 0), 0xFF7F7F7Fu);
    use(fonttest::twoBlockFont(0xBD, 8, 255));
    s.g->setColor(0x336699);
    // The surface is not cleared, but a coverage of 255 replaces the pixel with the colour
    // exactly.
    s.g->drawString(jstr("A"), 0, 0, 0);
    EXPECT_EQ(s.argb(2, 2), 0xFF336699u);
}

TEST_F(GraphicsText, NoFontDrawsNothing)
{
    // With the font system emptied, drawString draws nothing.
    TearDown();
    Surface s(20, 6);
    s.g->drawString(jstr("AB"), 0, 0, 0);
    EXPECT_EQ(s.countDifferent(), 0);
}

TEST_F(GraphicsText, GeneratedFontLine)
{
    TearDown();
    // The app path points at the bundle only while init() reads the generated font. It is reset
    // straight after so later tests do not see it.
    setAppPathIs(PLIMSETT_BUNDLE_DIR);
    ASSERT_TRUE(BitmapFontSystem::init());
    setAppPathIs("");
    Surface s(200, 40, 0xFFF4ECE0u);
    s.g->setColor(0x202040);
    s.g->drawString(jstr("Quiz: 12 of 30 right!"), 4, 2, Graphics::LEFT | Graphics::TOP);
    s.g->setColor(0xA02010);
    // Anchored at (196, 38), the second line's bottom-right corner sits 4 and 2 pixels in from the
    // 200 x 40 surface's corner, mirroring the first line at (4, 2).
    s.g->drawString(jstr("\xC9t\xE9 \xE0 Z\xFCrich \xA3 5"), 196, 38, Graphics::RIGHT | Graphics::BOTTOM);
    EXPECT_TRUE(golden::matchesGolden("text_line", s.asPicture(), 0));
}

} // namespace
