// Font slots, measuring and drawing with a bitmap font built here: a kind-2 glyph sheet with a cell table, its
// palette, the character table and the advance table, decoded by the real image cache into an off-screen image.
#include "engine/text/Fonts.h"
#include "engine/images/ImageCache.h"
#include "engine/resources/ResourceHandler.h"
#include "engine/text/TextSplitter.h"
#include "javax/microedition/lcdui/Image.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::ImageCache;
using engine::text::Fonts;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;
using Bytes = JavaPtr<JArray<signed char>>;

// Anchor that puts the text's top-left corner at the given point, so x and y are where the pen
// starts.
constexpr int kTopLeft = Graphics::TOP | Graphics::LEFT;
// The colour getRGB returns for a pixel nothing drew on; picture() and the blank-canvas check
// compare against it.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The colour glyph pixels come out in, from the palette's second entry; picture() prints it as
// '#'.
constexpr uint32_t kRed = 0xFFFF0000u;

// Copies the ints into a byte array, one byte each; 128 to 255 become the negative byte with the
// same low eight bits, so 0xFF keeps the bit pattern the decoders read.
Bytes bytes(const std::vector<int>& v)
{
    Bytes a = new JArray<signed char>(int(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        a->span()[i] = static_cast<signed char>(v[i]);
    return a;
}

// Writes each value as two bytes, high byte first: 0xFF05 gives 0xFF then 0x05, and 'A' gives 0x00
// then 0x41.
std::vector<int> shorts(std::initializer_list<int> values)
{
    std::vector<int> out;
    for (int v : values) {
        out.push_back((v >> 8) & 0xFF);
        out.push_back(v & 0xFF);
    }
    return out;
}

// A 12 x 5 sheet of three 4 x 5 cells; each glyph is a solid block filling its cropped rectangle.
struct Glyph {
    // Rectangle of a glyph's set pixels, in sheet pixels.
    int x, y, w, h;
};
// Sheet bytes in order: the kind byte, the width, the height and two more 16-bit big-endian header
// values, one x, y, w, h record per glyph, the format byte, then the packed pixel bits.
std::vector<int> glyphSheet(const std::vector<Glyph>& glyphs)
{
    const int W = 12, H = 5;
    std::vector<int> out { 0x80 | 2 }; // kind 2 with a cell table, palette separate
    auto put16 = [&](int v) {
        out.push_back((v >> 8) & 0xFF);
        out.push_back(v & 0xFF);
    };
    put16(W);
    put16(H);
    put16(3);
    put16(1);
    // The records follow the order of the codes in the character table, so 'B' at index 1 gets the
    // second rectangle.
    for (const Glyph& g : glyphs) {
        put16(g.x);
        put16(g.y);
        put16(g.w);
        put16(g.h);
    }
    out.push_back(1); // not run-length encoded: 1 bit per pixel, first pixel in the lowest bit
    // One entry per pixel, row by row; a pixel is 1 when any glyph's rectangle covers it.
    std::vector<int> bits(W * H, 0);
    for (const Glyph& g : glyphs)
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x)
                bits[size_t(y * W + x)] = 1;
    // Packs eight pixels per byte: 60 pixels give seven full bytes and an eighth that holds the
    // last four pixels in its low bits, the rest zero.
    for (size_t i = 0; i < bits.size(); i += 8) {
        int b = 0;
        for (size_t k = 0; k < 8 && i + k < bits.size(); ++k)
            b |= bits[i + k] << k;
        out.push_back(b);
    }
    return out;
}

const std::vector<int> kPalette { 0, 0, 0, 0, 0xFF, 0xFF, 0, 0 }; // transparent, opaque red

// Serves every resource from one map by id to both the image cache and Fonts, and passes the
// screen height through a callback, so a test can change screenHeight after construction and Fonts
// sees the new value.
struct FontFixture {
    std::map<int, std::vector<int>> resources;
    int screenHeight = 480;
    // A missing id yields a null array, not an empty one.
    ImageCache images { [this](int id) -> Bytes {
        auto r = resources.find(id);
        return r == resources.end() ? Bytes() : bytes(r->second);
    } };
    // Declared after images because Fonts is handed the cache at construction; the second callback
    // turns the same bytes into the 16-bit values of the character and advance tables.
    Fonts fonts { images,
        [this](int id) {
            auto r = resources.find(id);
            return engine::ResourceHandler::shortArrayOf(r == resources.end() ? Bytes() : bytes(r->second));
        },
        [this] { return screenHeight; } };

    // Fonts 20, 30 and 40 each get four consecutive ids: character table, advance table, glyph
    // sheet and palette; three identical copies let the slot test load three distinct fonts.
    FontFixture()
    {
        // Space advance 5 and extra spacing -1 (0xFF05); glyphs 'A', 'B' and U+8001, advances 7, 3, 4.
        const std::vector<Glyph> glyphs { { 0, 0, 3, 5 }, { 5, 1, 2, 3 }, { 8, 0, 4, 5 } };
        for (int base : { 20, 30, 40 }) {
            resources[base] = shorts({ 3, 0xFF05, 'A', 'B', 0x8001 });
            resources[base + 1] = shorts({ 7, 3, 4 });
            resources[base + 2] = glyphSheet(glyphs);
            resources[base + 3] = kPalette;
        }
        // The template's form: character table, then the glyph sheet and its palette.
        resources[60] = shorts({ 3, 0xFF05, 'A', 'B', 0x8001 });
        // In this form the glyph sheet and palette follow the character table directly, with no
        // advance table between.
        resources[61] = glyphSheet(glyphs);
        resources[62] = kPalette;
    }

    // Counts the image cache entries held, to see which font loads kept or released their glyph
    // image.
    int usedEntries()
    {
        int n = 0;
        for (int i = 0; i < ImageCache::PARAM_VZ_IMAGEBASE_SIZE_OF_IMAGE_CACHE; ++i)
            n += images.inUse(i);
        return n;
    }
};

// An off-screen image and a Graphics that draws into it; the tests read the result back pixel by
// pixel.
struct Canvas {
    JavaPtr<Image> image;
    JavaPtr<Graphics> g;
    Canvas(int w, int h)
        : image(Image::createImage(w, h))
        , g(image->getGraphics())
    {
    }
    uint32_t pixel(int x, int y)
    {
        JavaPtr<JArray<int>> one = new JArray<int>(1);
        // Reads one pixel as ARGB into a one-element array, with a scan length of 1.
        image->getRGB(one, 0, 1, x, y, 1, 1);
        return uint32_t(one->span()[0]);
    }
    // '#' for red, '.' for white, '?' for anything else.
    std::string picture()
    {
        std::string out;
        // One text row per image row, each ending in a newline, the same form rows() builds.
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                uint32_t p = pixel(x, y);
                out += p == kRed ? '#' : p == kWhite ? '.' : '?';
            }
            out += '\n';
        }
        return out;
    }
    // Rows of column x that are red, top to bottom, for tests that check only vertical placement.
    std::vector<int> redRows(int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < image->getHeight(); ++y)
            if (pixel(x, y) == kRed)
                rows.push_back(y);
        return rows;
    }
};

// Joins the lines with a newline after each, so a literal picture compares equal to picture().
std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + "\n";
    return out;
}

// Builds the string from UTF-16 units directly, so a code such as U+8001 reaches the font
// unchanged.
JavaPtr<java::lang::String> u16(const std::u16string& s)
{
    return new java::lang::String(reinterpret_cast<const unsigned short*>(s.data()), int(s.size()));
}

TEST(Fonts, BitmapFontWidthsAndHeight)
{
    FontFixture f;
    // The first font loaded takes slot 0.
    ASSERT_EQ(f.fonts.loadBitmapFont(20, -1), 0);
    // Each width is the advance plus the spacing -1: the space gives 5 - 1 = 4, 'A' 7 - 1 = 6 and
    // 'B' 3 - 1 = 2.
    EXPECT_EQ(f.fonts.getCharWidth(0, ' '), 4);
    EXPECT_EQ(f.fonts.getCharWidth(0, 'A'), 6);
    EXPECT_EQ(f.fonts.getCharWidth(0, 'B'), 2);
    // 'Z' is not in the character table, so it measures 0.
    EXPECT_EQ(f.fonts.getCharWidth(0, 'Z'), 0);
    EXPECT_EQ(f.fonts.getBitmapFontCharacterIndex(0, 'B'), 1);
    // Codes compare as signed 16-bit values: U+8001 is in the table and still never found.
    EXPECT_EQ(f.fonts.getBitmapFontCharacterIndex(0, 0x8001), -1);
    EXPECT_EQ(f.fonts.getCharWidth(0, 0x8001), 0);
    EXPECT_EQ(f.fonts.getStringWidth(0, jstr("AB A")), 6 + 2 + 4 + 6);
    JavaPtr<JArray<JavaPtr<java::lang::String>>> list = new JArray<JavaPtr<java::lang::String>>(3);
    list->span()[0] = jstr("A");
    list->span()[2] = jstr("AAB");
    // The null middle entry is passed over, and "AAB" at 6 + 6 + 2 = 14 beats "A" at 6.
    EXPECT_EQ(f.fonts.getMaxStringWidths(0, list), 14);
    EXPECT_EQ(f.fonts.getFontHeight(0), 5);

    // Font 20 already holds slot 0, so the template form lands in slot 1.
    ASSERT_EQ(f.fonts._FuSeD_mThD_1_loadBitmapFont(60, -1), 1);
    EXPECT_EQ(f.fonts._FuSeD_mThD_1_getCharWidth(1, 'A'), 2); // cropped width 3, spacing -1
    EXPECT_EQ(f.fonts._FuSeD_mThD_1_getCharWidth(1, 'B'), 1);
    EXPECT_EQ(f.fonts._FuSeD_mThD_1_getCharWidth(1, ' '), 4);
}

TEST(Fonts, DrawsGlyphsAtTheirCroppedPositions)
{
    FontFixture f;
    Canvas c(24, 10);
    f.fonts.setFont(c.g, f.fonts.loadBitmapFont(20, -1));
    // The pen starts at x 2: 'A' covers 2 to 4 and advances 6 to 8, 'B' is drawn there one row
    // lower because its rectangle starts at y 1 and advances 2 to 10, the space advances 4 to 14
    // for the second 'A', and U+8001 and 'Z' measure 0 and draw nothing.
    f.fonts.drawString(c.g, u16(u"AB A\u8001Z"), 2, 3, kTopLeft, -1);
    EXPECT_EQ(c.picture(),
        rows({
            "........................",
            "........................",
            "........................",
            "..###.........###.......",
            "..###...##....###.......",
            "..###...##....###.......",
            "..###...##....###.......",
            "..###.........###.......",
            "........................",
            "........................",
        }));
}

TEST(Fonts, AnchorsAndFixedAdvance)
{
    FontFixture f;
    // The bitmap font is selected without a Graphics; each drawing call below still takes one.
    f.fonts.setFont(nullptr, f.fonts.loadBitmapFont(20, -1));
    Canvas centred(26, 10);
    // "AB" is 6 + 2 = 8 wide, so centring on x 20 starts it at 16, and the bottom anchor at y 10
    // with height 5 puts its top at 5.
    f.fonts.drawString(centred.g, jstr("AB"), 20, 10, Graphics::BOTTOM | Graphics::HCENTER, -1);
    Canvas right(26, 10);
    // The last argument 8 replaces each character's advance, so "AB" is 16 wide: right-aligned at
    // 28 it starts at 12, and 'B' sits at 12 + 8 = 20.
    f.fonts.drawString(right.g, jstr("AB"), 28, 0, Graphics::TOP | Graphics::RIGHT, 8);
    EXPECT_EQ(centred.picture(),
        rows({
            "..........................",
            "..........................",
            "..........................",
            "..........................",
            "..........................",
            "................###.......",
            "................###...##..",
            "................###...##..",
            "................###...##..",
            "................###.......",
        }));
    EXPECT_EQ(right.picture(),
        rows({
            "............###...........",
            "............###.....##....",
            "............###.....##....",
            "............###.....##....",
            "............###...........",
            "..........................",
            "..........................",
            "..........................",
            "..........................",
            "..........................",
        }));
}

TEST(Fonts, SplitStringVerticalCentreTops)
{
    FontFixture f;
    f.fonts.setFont(nullptr, f.fonts.loadBitmapFont(20, -1));
    Canvas c(4, 120);
    JavaPtr<JArray<JavaPtr<java::lang::String>>> lines = new JArray<JavaPtr<java::lang::String>>(3);
    for (int i = 0; i < 3; ++i)
        lines->span()[i] = jstr("A");
    f.fonts.drawSplitString(c.g, lines, 0, 100, Graphics::VCENTER | Graphics::LEFT, 10);
    EXPECT_EQ(c.redRows(0), (std::vector<int> { 85, 86, 87, 88, 89, 95, 96, 97, 98, 99, 105, 106, 107, 108, 109 }));
}

TEST(Fonts, TextFarOutsideTheScreenIsNotDrawn)
{
    struct Case {
        int y;
        bool drawn;
    } cases[] = { { -3, false }, { -2, true }, { 10, true }, { 11, false } };
    // Each y gets its own fixture and canvas, so nothing drawn in one case shows in the next;
    // column 0 is where 'A' starts.
    for (const Case& k : cases) {
        FontFixture f;
        f.screenHeight = 8; // text is drawn from y -2 to y 10
        f.fonts.setFont(nullptr, f.fonts.loadBitmapFont(20, -1));
        Canvas c(4, 12);
        f.fonts.drawString(c.g, jstr("A"), 0, k.y, kTopLeft, -1);
        EXPECT_EQ(!c.redRows(0).empty(), k.drawn) << k.y;
    }
}

TEST(Fonts, NoFontDrawsNothingAndMeasuresZero)
{
    FontFixture f;
    Canvas c(10, 10);
    f.fonts.drawString(c.g, jstr("AB"), 0, 0, kTopLeft, -1); // set_font is still -1
    // Slot -1 and an empty slot measure 0 instead of failing.
    EXPECT_EQ(f.fonts.getFontHeight(-1), 0);
    EXPECT_EQ(f.fonts.getCharWidth(-1, 'A'), 0);
    EXPECT_EQ(f.fonts.getFontHeight(1), 0); // empty slot
    EXPECT_EQ(f.fonts.getStringWidth(1, jstr("AB")), 0);
    f.fonts.setFont(c.g, 1);
    f.fonts.drawString(c.g, jstr("AB"), 0, 0, kTopLeft, -1);
    f.fonts.drawString(c.g, jstr("AB"), 9, 0, Graphics::HCENTER | Graphics::VCENTER, 3);
    // A font whose resources are missing leaves its slot without tables.
    int slot = f.fonts.loadBitmapFont(90, -1);
    // A slot is still handed out for id 90, though none of its resources exist.
    ASSERT_GE(slot, 0);
    f.fonts.setFont(c.g, slot);
    f.fonts.drawString(c.g, jstr("AB"), 0, 0, kTopLeft, -1);
    EXPECT_EQ(f.fonts.getCharWidth(slot, 'A'), 0);
    EXPECT_EQ(f.fonts.getCharWidth(slot, ' '), 0);
    // Slot 7 holds nothing in this fixture.
    f.fonts.setFont(c.g, 7);
    f.fonts.drawString(c.g, jstr("AB"), 0, 0, kTopLeft, -1);
    // A null line array is accepted and draws nothing.
    f.fonts.drawSplitString(c.g, nullptr, 0, 0, kTopLeft, 10);
    // Every call above must have left the canvas untouched.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(c.pixel(x, y), kWhite) << x << "," << y;
}

TEST(Fonts, SlotsAreSharedAndLimited)
{
    FontFixture f;
    EXPECT_EQ(f.fonts.loadBitmapFont(20, -1), 0);
    // Loading the same id again returns its existing slot instead of taking a new one.
    EXPECT_EQ(f.fonts.loadBitmapFont(20, -1), 0);
    EXPECT_EQ(f.fonts.loadBitmapFont(30, -1), 1);
    EXPECT_EQ(f.usedEntries(), 2);
    JavaPtr<JArray<short>> first = f.fonts.bitmap_font_info[0].load();
    // In this fixture two slots are all there are: the third font gets -1, and slot 0's table
    // stays the same object.
    EXPECT_EQ(f.fonts.loadBitmapFont(40, -1), -1);
    EXPECT_EQ(f.usedEntries(), 2); // the third font's glyph image was released
    EXPECT_EQ(f.fonts.bitmap_font_info[0].load().get(), first.get());
    f.fonts.unloadFont(0);
    // Unloading slot 0 frees both its image cache entry and the slot, which font 40 then takes.
    EXPECT_EQ(f.usedEntries(), 1);
    EXPECT_EQ(f.fonts.loadBitmapFont(40, -1), 0);
    // A negative slot and a slot never loaded are both accepted without failing.
    f.fonts.unloadFont(-1);
    f.fonts.unloadFont(2);
}

TEST(Fonts, SystemFontsTakeSlotsByColour)
{
    FontFixture f;
    using javax::microedition::lcdui::Font;
    EXPECT_EQ(f.fonts.loadSystemFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_MEDIUM, 0x0000FF), 0);
    // A system font with the same face, style, size and colour shares a slot, while a new colour
    // takes another.
    EXPECT_EQ(f.fonts.loadSystemFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_MEDIUM, 0x0000FF), 0);
    EXPECT_EQ(f.fonts.loadSystemFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_MEDIUM, 0x00FF00), 1);
    EXPECT_EQ(f.fonts.loadSystemFont(Font::FACE_SYSTEM, Font::STYLE_BOLD, Font::SIZE_MEDIUM, 0x0000FF), -1);
    // System and bitmap fonts draw on the same two slots, so once 0 and 1 are taken both loads
    // fail.
    EXPECT_EQ(f.fonts.loadBitmapFont(20, -1), -1);
    // Measuring a system-font slot gives the platform font's own height and widths.
    EXPECT_EQ(f.fonts.getFontHeight(0), f.fonts.system_fonts[0].load()->getHeight());
    EXPECT_EQ(f.fonts.getCharWidth(0, 'W'), f.fonts.system_fonts[0].load()->charWidth('W'));

    // The slot's colour is set on the Graphics before the platform draws the text.
    Canvas c(40, 20);
    f.fonts.setFont(c.g, 1);
    // Selecting the slot also sets the platform font on the Graphics.
    EXPECT_EQ(c.g->getFont().get(), f.fonts.system_fonts[1].load().get());
    f.fonts.drawString(c.g, jstr("WW"), 2, 2, kTopLeft, -1);
    EXPECT_EQ(c.g->getColor(), 0x00FF00);
}

TEST(Fonts, SplitterMeasuresWithTheFont)
{
    FontFixture f;
    int slot = f.fonts.loadBitmapFont(20, -1);
    // The splitter asks Fonts for each width: "AAA" is 18 and the space 4, so the whole text is
    // 40, over 30, and it breaks at the space.
    engine::text::TextSplitter splitter([&](int s, unsigned short ch) { return f.fonts.getCharWidth(s, ch); });
    JavaPtr<JArray<JavaPtr<java::lang::String>>> lines = splitter.splitString(jstr("AAA AAA"), slot, 30);
    ASSERT_EQ(lines->length, 2);
    EXPECT_STREQ(lines->span()[0]->val(), "AAA");
    EXPECT_STREQ(lines->span()[1]->val(), "AAA");
}

} // namespace
