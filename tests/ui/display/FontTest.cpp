// Font values and metrics, the bitmap font loader (both header forms, every run width, the space and
// duplicate-code rules, damaged files) and the generated bundle font.
#include "javax/microedition/lcdui/Font.h"
#include "FontTestSupport.h"
#include "TempDir.h"
#include "decode/BitmapFontParser.h"
#include "java/io/FilePaths.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using fonttest::FontFile;
using javax::microedition::lcdui::BitmapFontSystem;
using javax::microedition::lcdui::Font;

// Every test starts and ends with no font loaded.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override { unload(); }
    void TearDown() override { unload(); }
    // Destroys the static font tables and clears the initialised flag and font 0's line height, so
    // the next load or init starts with no font.
    static void unload()
    {
        BitmapFontSystem::BitmapFontSystem_staticDestroy();
        BitmapFontSystem::m_initialised = false;
        BitmapFontSystem::m_fontHeight[0] = 0;
    }
    // Serialises the hand-built file and returns whatever initFromBytes reports.
    static bool load(const FontFile& f)
    {
        std::vector<uint8_t> b = f.bytes();
        return BitmapFontSystem::initFromBytes(b.data(), b.size());
    }
    static int width(const char* s) { return Font::getDefaultFont()->stringWidth(jstr(s)); }
    // Expands one glyph of font 0 into a buffer of its width times the line height; for 'A' in
    // twoBlockFont that is 5 x 4 = 20 bytes.
    static std::vector<uint8_t> glyphBlock(unsigned short c)
    {
        int g = BitmapFontSystem::glyphFor(0, c);
        int gw = BitmapFontSystem::glyphWidth(0, g);
        std::vector<uint8_t> block(size_t(gw) * size_t(BitmapFontSystem::m_fontHeight[0]));
        BitmapFontSystem::expandGlyph(0, g, gw, block.data());
        return block;
    }
};

TEST_F(FontTest, FacesStylesAndSizes)
{
    // Bold and italic together give style 3.
    JavaPtr<Font> f = Font::getFont(Font::FACE_MONOSPACE, Font::STYLE_BOLD | Font::STYLE_ITALIC, Font::SIZE_LARGE);
    EXPECT_EQ(f->getStyle(), 3);
    EXPECT_TRUE(f->isBold());
    EXPECT_TRUE(f->isItalic());
    EXPECT_FALSE(f->isPlain());
    EXPECT_FALSE(f->isUnderlined());
    EXPECT_EQ(f->getFace(), Font::FACE_MONOSPACE);
    EXPECT_EQ(f->getSize(), Font::SIZE_LARGE);
    EXPECT_EQ(f->getBaselinePosition(), 0);
    // Face 16, style 8 and size 4 are each rejected.
    EXPECT_THROW(Font::getFont(16, 0, 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(Font::getFont(0, 8, 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(Font::getFont(0, 0, 4), java::lang::IllegalArgumentException);
    // Both the input-text specifier and an unknown one give a font with flags 0.
    for (int specifier : { Font::FONT_INPUT_TEXT, 12345 }) {
        JavaPtr<Font> d = Font::getFont(specifier);
        EXPECT_EQ(d->flags, 0);
    }
    // Each call returns a new object, so the two pointers differ.
    EXPECT_FALSE(Font::getDefaultFont() == Font::getDefaultFont());
    // No font loaded: height 0, every character measures 10.
    EXPECT_EQ(f->getHeight(), 0);
    // Without a font every character measures 10: "ab" is 2 x 10 = 20.
    EXPECT_EQ(width("ab"), 20);
}

TEST_F(FontTest, HeaderFormsAndRunWidths)
{
    struct Case {
        int tag, version, runBits, bpp;
    } cases[] = {
        { 0xBD, 0, 8, 8 }, // skips one byte, 8-bit coverage
        { 0xBD, 1, 8, 1 }, // no skip, 1-bit glyphs from 2-byte runs
        { 0x00, 0, 0, 1 }, // short header: 4-bit runs
        { 0x42, 0, 0, 1 },
        { 0xBD, 0, 2, 1 },
        { 0xBD, 3, 1, 1 },
        { 0xBD, 0, 7, 1 },
    };
    for (const Case& c : cases) {
        unload();
        // Every case builds the same two glyphs, so height, widths and the expanded 'A' must match
        // whichever header form and run width encoded them.
        FontFile f = fonttest::twoBlockFont(c.tag, c.runBits, 1);
        f.version = c.version;
        ASSERT_TRUE(load(f)) << c.tag << "/" << c.version << "/" << c.runBits;
        EXPECT_EQ(BitmapFontSystem::m_bpp[0], c.bpp);
        EXPECT_EQ(Font::getDefaultFont()->getHeight(), 4);
        // Each glyph counts its width plus one: (5 + 1) + (7 + 1) = 14.
        EXPECT_EQ(width("AB"), 14);
        // 'Z' is not listed, so it falls back to the width 10.
        EXPECT_EQ(Font::getDefaultFont()->charWidth('Z'), 10);
        EXPECT_EQ(width(""), 0);
        std::vector<uint8_t> a = glyphBlock('A');
        // 8-bit coverage keeps the sheet value 1, while set 1-bit pixels expand to 255, over all 5
        // x 4 = 20 bytes.
        EXPECT_EQ(a, std::vector<uint8_t>(20, c.bpp == 8 ? 1 : 255));
    }
}

TEST_F(FontTest, CoverageAndPartialGlyphs)
{
    // Coverage 0 everywhere, so only the two pixels set below show up.
    FontFile f = fonttest::twoBlockFont(0xBD, 8, 0);
    // 'A' is 3 x 2 inside its 5 x 4 rectangle... its rows below the glyph height stay empty.
    f.rects[0] = { 1, 1, 3, 2 };
    // Sheet index is y * 12 + x: 200 lands at (1, 1) and 7 at (3, 2), both inside the rectangle at
    // x 1..3, y 1..2.
    f.sheet[1 * 12 + 1] = 200;
    f.sheet[2 * 12 + 3] = 7;
    ASSERT_TRUE(load(f));
    std::vector<uint8_t> a = glyphBlock('A');
    // Three columns by the line height 4: row y 1 gives 200, 0, 0, row y 2 gives 0, 0, 7, and the
    // last two rows stay 0.
    EXPECT_EQ(a, (std::vector<uint8_t> { 200, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(BitmapFontSystem::glyphYOffset(0, 0), 1);
    // Glyph width 3 plus one gives 4.
    EXPECT_EQ(width("A"), 4);
}

TEST_F(FontTest, SpaceAndDuplicateCodes)
{
    FontFile f = fonttest::twoBlockFont();
    f.spaceHigh = 0x01;
    f.spaceLow = 0x03;
    ASSERT_TRUE(load(f));
    EXPECT_EQ(Font::getDefaultFont()->charWidth(' '), 5);
    // Space 5, 'A' 5 + 1, space 5: 5 + 6 + 5 = 16.
    EXPECT_EQ(width(" A "), 16);

    // The later of two equal codes wins; a listed 0x20 loses to the space glyph.
    FontFile dup = fonttest::twoBlockFont();
    dup.codes = { 'A', 'A' };
    ASSERT_TRUE(load(dup));
    // The second 'A' is mapped to cell 1, the 7-wide glyph: 7 + 1 = 8.
    EXPECT_EQ(Font::getDefaultFont()->charWidth('A'), 8);
    FontFile listedSpace = fonttest::twoBlockFont();
    listedSpace.codes = { ' ', 'B' };
    ASSERT_TRUE(load(listedSpace));
    // The space glyph takes index 2, after the two cells, and its width from the default space
    // bytes gives 4 rather than cell 0's 6.
    EXPECT_EQ(Font::getDefaultFont()->charWidth(' '), 4);
    EXPECT_EQ(BitmapFontSystem::glyphFor(0, ' '), 2);
}

TEST_F(FontTest, SubstringRangesAreChecked)
{
    ASSERT_TRUE(load(fonttest::twoBlockFont()));
    JavaPtr<Font> font = Font::getDefaultFont();
    JavaPtr<java::lang::String> s = jstr("BBABA");
    // Offset 2, length 3 of "BBABA" is "ABA".
    EXPECT_EQ(font->substringWidth(s, 2, 3), width("ABA"));
    // Offset 5 with length 0 sits at the end of the string and is allowed.
    EXPECT_EQ(font->substringWidth(s, 5, 0), 0);
    EXPECT_THROW(font->substringWidth(s, 0, 6), java::lang::StringIndexOutOfBoundsException);
    EXPECT_THROW(font->substringWidth(s, -1, 1), java::lang::StringIndexOutOfBoundsException);
    EXPECT_THROW(font->substringWidth(s, 6, 0), java::lang::StringIndexOutOfBoundsException);
    EXPECT_THROW(font->substringWidth(s, 1, -1), java::lang::StringIndexOutOfBoundsException);
    JavaPtr<JArray<unsigned short>> chars = new JArray<unsigned short>(3);
    chars[0] = 'A';
    chars[1] = 'B';
    chars[2] = 'A';
    // Elements 1 and 2 are "BA": 8 + 6 = 14.
    EXPECT_EQ(font->charsWidth(chars, 1, 2), 14);
    EXPECT_EQ(font->charsWidth(chars, 1, 0), 0);
}

TEST_F(FontTest, DamagedFilesAreRejected)
{
    std::vector<std::pair<const char*, FontFile>> cases;
    auto add = [&](const char* name, auto change) {
        // Each case starts from a good 8-bit-run file with coverage 1 and changes only what its
        // lambda sets.
        FontFile f = fonttest::twoBlockFont(0xBD, 8, 1);
        change(f);
        cases.push_back({ name, f });
    };
    add("glyph wider than 32", [](FontFile& f) {
        f.sheetWidth = 40;
        f.sheet.assign(160, 1);
        // The second rectangle is 33 wide on a 40-wide sheet, so only the width limit is broken.
        f.rects[1] = { 5, 0, 33, 4 };
    });
    add("glyph taller than the line", [](FontFile& f) { f.rects[0] = { 0, 0, 5, 5 }; });
    // x 8 plus width 7 reaches 15 on a 12-wide sheet.
    add("rectangle outside the sheet", [](FontFile& f) { f.rects[1] = { 8, 0, 7, 4 }; });
    add("negative rectangle", [](FontFile& f) { f.rects[0] = { -1, 0, 5, 4 }; });
    add("more characters than cells", [](FontFile& f) { f.codes = { 'A', 'B', 'C' }; });
    // Stands in the count field in place of the code list's length.
    add("negative count", [](FontFile& f) { f.countOverride = 0xFFFF; });
    add("run bits 0", [](FontFile& f) {
        f.version = 1;
        f.runBits = 0;
    });
    add("run bits 9", [](FontFile& f) {
        f.version = 1;
        f.runBits = 9;
    });
    add("no rows", [](FontFile& f) { f.rows = 0; });
    add("zero line height", [](FontFile& f) {
        f.rows = 8;
        // Eight rows of all-zero rectangles, so no cell sets a line height.
        f.rects.resize(16, { 0, 0, 0, 0 });
    });
    add("space wider than 32", [](FontFile& f) { f.spaceLow = 40; });
    add("negative space", [](FontFile& f) { f.spaceHigh = 0xF0; });
    add("sheet larger than its data", [](FontFile& f) {
        // The header claims 30000 x 30000 while the run data covers only 48 pixels.
        f.sheetWidth = 30000;
        f.sheetHeight = 30000;
    });

    // A good font loaded first lets the check after the loop show the rejected files left it
    // alone.
    ASSERT_TRUE(load(fonttest::twoBlockFont()));
    for (const auto& [name, file] : cases)
        EXPECT_FALSE(load(file)) << name;
    // A rejected file leaves the loaded font as it was.
    EXPECT_EQ(width("AB"), 14);

    // Every proper prefix of a good file ends early.
    std::vector<uint8_t> good = fonttest::twoBlockFont(0xBD, 8, 1).bytes();
    // Prefixes of 0 up to size - 1 bytes must each fail and leave a message.
    for (size_t n = 0; n < good.size(); ++n) {
        fontdata::BitmapFontTables t;
        std::string error;
        EXPECT_FALSE(fontdata::parseBitmapFont(good.data(), n, t, error)) << n;
        EXPECT_FALSE(error.empty());
    }
}

// The bundle directory for init, in a temporary folder.
class FontBundle : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // Points the bundle path at the temporary folder; TearDown sets it back to "" before
        // unloading.
        setAppPathIs(m_dir.path().c_str());
    }
    void TearDown() override
    {
        setAppPathIs("");
        FontTest::TearDown();
    }
    testsupport::TempDir m_dir { "font-" };
};

TEST_F(FontBundle, InitLoadsOnceFromTheBundle)
{
    // No font file in the folder yet, so init fails.
    EXPECT_FALSE(BitmapFontSystem::init());
    std::vector<uint8_t> bytes = fonttest::twoBlockFont().bytes();
    std::ofstream(m_dir.file("vzbmpfnt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_TRUE(BitmapFontSystem::init());
    EXPECT_EQ(width("AB"), 14);
    std::filesystem::remove(m_dir.file("vzbmpfnt"));
    // The file is gone but init still succeeds, since the font is already loaded.
    EXPECT_TRUE(BitmapFontSystem::init());

    unload();
    // A two-byte file is too short to parse, and the failure leaves the initialised flag false.
    std::ofstream(m_dir.file("vzbmpfnt"), std::ios::binary) << "\xBD\x00";
    EXPECT_FALSE(BitmapFontSystem::init());
    EXPECT_FALSE(BitmapFontSystem::m_initialised);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(FontBundle, GeneratedFontMetrics)
{
    // Uses the real bundle rather than the temporary folder.
    setAppPathIs(PLIMSETT_BUNDLE_DIR);
    ASSERT_TRUE(BitmapFontSystem::init());
    EXPECT_EQ(Font::getDefaultFont()->getHeight(), 15);
    EXPECT_EQ(BitmapFontSystem::m_bpp[0], 8);
    EXPECT_EQ(BitmapFontSystem::m_charToIndex[0]->length, 190);
    int expected = 0;
    for (char c : std::string("Hello"))
        expected += BitmapFontSystem::glyphWidth(0, BitmapFontSystem::glyphFor(0, (unsigned short)c)) + 1;
    EXPECT_EQ(width("Hello"), expected);
    EXPECT_GT(width("W"), width("i"));
    EXPECT_EQ(Font::getDefaultFont()->charWidth(' '), 4);
    // Every code from 0x21 to 0x7E and from 0xA1 to 0xFF has a glyph, and 0x7F to 0xA0 has none.
    for (unsigned c = 0x21; c <= 0xFF; ++c) {
        bool listed = c <= 0x7E || c >= 0xA1;
        EXPECT_EQ(BitmapFontSystem::glyphFor(0, (unsigned short)c) >= 0, listed) << c;
    }
    EXPECT_LT(BitmapFontSystem::glyphFor(0, 0x100), 0);
}

TEST_F(FontBundle, GeneratorIsDeterministic)
{
    std::string a = m_dir.file("a"), b = m_dir.file("b");
    // Runs the generator twice on one source into two files; both outputs must agree with each
    // other and with the bundled file.
    std::string tool = std::string(PLIMSETT_MKBMPFONT) + " " + PLIMSETT_DEJAVU_SANS + " ";
    ASSERT_EQ(std::system((tool + a).c_str()), 0);
    ASSERT_EQ(std::system((tool + b).c_str()), 0);
    std::string first = readFile(a);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(b));
    EXPECT_EQ(first, readFile(std::string(PLIMSETT_BUNDLE_DIR) + "/vzbmpfnt"));
}

} // namespace
