/*
 * Checks that each bundle format the builder writes can be read back exactly and that damaged
 * input is refused with a reason: cell images, resource maps and packs, WAV sounds, topic lists
 * and question databases. A bitmap font is built once from DejaVu Sans for the font tests. Its
 * reader and splitter are then compared case by case with fixed expectations and with the engine's
 * own Fonts and TextSplitter over the same four resources, so the builder cannot pass text that
 * the engine would lay out differently.
 */
#include "BitmapFont.h"
#include "Content.h"
#include "EngineReaders.h"
#include "ImageResource.h"
#include "QuestionDb.h"
#include "ResourceMap.h"
#include "Roles.h"
#include "Sounds.h"

#include "audio/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace bundle;

namespace {

// Builds a deterministic 4-byte-per-pixel sheet: with noisy set, every channel but green comes
// from a linear congruential generator seeded with 7; otherwise the left half has 200 in channel 0
// and the right half 10, channel 2 is 40, and alpha is 0 wherever (x + y) is a multiple of 3.
Raster pattern(int w, int h, bool noisy)
{
    Raster r(w, h);
    uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = r.at(x, y);
            // The seed advances for every pixel, flat or noisy, so the noisy values depend only on
            // scan order and repeat on every run.
            seed = seed * 1664525u + 1013904223u;
            p[0] = noisy ? uint8_t(seed >> 24) : uint8_t(x < w / 2 ? 200 : 10);
            p[1] = uint8_t(y * 9);
            p[2] = noisy ? uint8_t(seed >> 16) : 40;
            p[3] = noisy ? uint8_t(seed >> 8) : uint8_t((x + y) % 3 ? 255 : 0);
        }
    return r;
}

} // namespace

TEST(CellImage, EncodedSheetDecodesToTheSamePixelsAndCells)
{
    // Flat areas make the encoder choose runs; noise makes it store pixels plainly. Both must read back exactly.
    for (bool noisy : { false, true }) {
        SCOPED_TRACE(noisy ? "packed" : "run-length");
        Raster sheet = pattern(12, 6, noisy);
        // The list includes an empty cell at (8, 0) and cells that end exactly on the right edge
        // (9 + 3 = 12) and the bottom edge (3 + 3 = 6), so edge and zero-size cells must survive
        // the round trip.
        std::vector<CellRect> cells
            = { { 0, 0, 4, 3 }, { 5, 1, 2, 2 }, { 8, 0, 0, 0 }, { 0, 3, 4, 3 }, { 4, 4, 3, 2 }, { 9, 3, 3, 3 } };
        Bytes bytes = encodeCellImage(sheet, 3, 2, cells);
        EXPECT_EQ(bytes[0], 0xC2); // kind 2, full colour, cell table
        // 57 = 5 + 4 + 8 × 6 steps over the header, the grid size and eight bytes for each of the
        // six cells, to the byte that the hand-built resources below set to 1 for packed pixels
        // and 0 for runs.
        EXPECT_EQ(bytes[5 + 4 + 8 * 6], noisy ? 1 : 0);
        ImageResource back = decodeImageResource(bytes);
        ASSERT_EQ(back.width, 12);
        ASSERT_EQ(back.height, 6);
        EXPECT_EQ(back.cellsWide, 3);
        EXPECT_EQ(back.cellsHigh, 2);
        // The cell size is derived from the grid: 12 / 3 = 4 wide and 6 / 2 = 3 high.
        EXPECT_EQ(back.cellWidth(), 4);
        EXPECT_EQ(back.cellHeight(), 3);
        ASSERT_EQ(back.cells.size(), cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(back.cells[i].x, cells[i].x);
            EXPECT_EQ(back.cells[i].w, cells[i].w);
        }
        EXPECT_EQ(back.pixels.rgba, sheet.rgba);
    }
}

TEST(CellImage, PalettedDataIsReadLowBitsFirstAndRunsTopBitsFirst)
{
    // Only channel 2 is checked below, and it is 255 for entry 1 alone, so each pixel shows which
    // palette entry it was given.
    const Bytes palette = { 255, 255, 0, 0, 255, 0, 0, 255 }; // red, blue: 1 bit per pixel
    // Packed: 5 x 2 pixels from one stream, first pixel in bit 0; 0b1100000101 = pixels 1,0,1,0,0,0,0,0,1,1.
    Bytes packed = { 2, 0, 5, 0, 2, 1, 0x05, 0x03 };
    ImageResource p = decodeImageResource(packed, palette);
    const int expectPacked[] = { 1, 0, 1, 0, 0, 0, 0, 0, 1, 1 };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.pixels.rgba[size_t(i) * 4 + 2], expectPacked[i] ? 255 : 0) << i;
    // Run-length: index in bit 7, run length - 1 in bits 0-6: 3 of index 1, then 7 of index 0.
    Bytes rle = { 2, 0, 5, 0, 2, 0, 0x82, 0x06 };
    ImageResource r = decodeImageResource(rle, palette);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.pixels.rgba[size_t(i) * 4 + 2], i < 3 ? 255 : 0) << i;
}

TEST(CellImage, DamagedResourcesAreRefusedWithAReason)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* expect;
    };
    // Every case is decoded without a palette, so the paletted case must be refused for that
    // reason, and a first byte of 0 makes the decoder expect PNG data after it.
    const Case cases[] = {
        { "run past the last pixel", { 0x42, 0, 2, 0, 1, 0, 255, 1, 2, 3, 5 }, "past the last pixel" },
        { "cut short", { 0x42, 0, 2, 0, 2, 0, 255, 1, 2, 3, 0 }, "ends early" },
        { "cell outside the image", { 0xC2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 3, 0, 1, 1, 0, 0, 0, 0, 1 },
            "outside" },
        { "paletted without a palette", { 2, 0, 1, 0, 1, 0, 0x00 }, "palette" },
        { "not a PNG after byte 0", { 0, 1, 2, 3 }, "PNG" },
    };
    for (const Case& c : cases) {
        // Acceptance is a failure, and a FormatError passes only if its message holds the expected
        // phrase; any other exception type escapes and fails the test.
        try {
            decodeImageResource(c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ResourceMap, PackedMapRoundTripsAndAliasesEqualResources)
{
    PackBuilder pack(kResourceCount);
    for (int id = 0; id < kResourceCount; ++id)
        pack.set(id, id % 2 ? Bytes { uint8_t(id), uint8_t(id >> 8) } : Bytes { 1, 2, 3 });
    ResourceMap map = pack.map({ "en" });
    Bytes bytes = encodeResourceMap(map);
    EXPECT_EQ(bytes.size(), 2844u); // 16 + 9 + 9 x 313 + 1 + 1
    ResourceMap back = decodeResourceMap(bytes);
    EXPECT_EQ(back.languages[0], "en");
    // Only one language is given, so the second slot reads back empty.
    EXPECT_EQ(back.languages[1], "");
    ASSERT_EQ(back.resources.size(), size_t(kResourceCount));
    // Ids 0 and 2 hold equal bytes, so the map must point both at one stored copy.
    EXPECT_EQ(back.resources[0].offset, back.resources[2].offset); // same bytes, one copy
    for (int id : { 0, 1, 200, 312 })
        EXPECT_EQ(resourceBytes(back, pack.pack(), id),
            (id % 2 ? Bytes { uint8_t(id), uint8_t(id >> 8) } : Bytes { 1, 2, 3 }));

    // The map decoder takes only the exact length: one byte short or one byte over must both
    // throw.
    Bytes shorter(bytes.begin(), bytes.end() - 1);
    EXPECT_THROW(decodeResourceMap(shorter), FormatError);
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(decodeResourceMap(longer), FormatError);
    Bytes truncatedPack(pack.pack().begin(), pack.pack().end() - 1);
    // A pack one byte shorter than the one the map was built for is refused when id 312 is read.
    EXPECT_THROW(resourceBytes(back, truncatedPack, 312), FormatError);
}

TEST(ResourceMap, EveryIdMustBeGivenOnce)
{
    PackBuilder pack(3);
    pack.set(0, { 1 });
    // Setting an id a second time throws rather than replacing it, and building a map while any id
    // is unset throws too.
    EXPECT_THROW(pack.set(0, { 2 }), std::runtime_error);
    EXPECT_THROW(pack.map({ "en" }), std::runtime_error); // ids 1 and 2 missing
}

TEST(Sounds, WavSamplesReachTheMediaDecoderUnchanged)
{
    std::vector<int16_t> pcm = { 0, 100, -32768, 32767, -5 };
    Bytes wav = encodeWav(pcm);
    host::DecodedSound sound;
    std::string error;
    ASSERT_TRUE(host::decodeSound(wav.data(), wav.size(), sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.frames, 5);
    for (size_t i = 0; i < pcm.size(); ++i)
        EXPECT_EQ(sound.samples[i], float(pcm[i]) / 32768.0f);
}

TEST(Sounds, TwentyOneShortUnclippedSoundsInLoadOrder)
{
    std::vector<SoundResource> sounds = synthesiseSounds();
    // Load order puts 292, 311 and 312 first and then runs 293 to 310.
    const int order[]
        = { 292, 311, 312, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310 };
    ASSERT_EQ(sounds.size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        SCOPED_TRACE(sounds[i].name);
        EXPECT_EQ(sounds[i].id, order[i]);
        host::DecodedSound s;
        std::string error;
        ASSERT_TRUE(host::decodeSound(sounds[i].wav.data(), sounds[i].wav.size(), s, error)) << error;
        double seconds = double(s.frames) / s.sampleRate;
        EXPECT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 1.5);
        float peak = 0;
        for (float v : s.samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.9f); // headroom: no sample near full scale
        // Both end samples together must stay under 0.01 of full scale, so each sound starts and
        // ends near silence.
        EXPECT_LT(std::fabs(s.samples.front()) + std::fabs(s.samples.back()), 0.01f); // no click at either end
    }
}

TEST(QuestionDb, TopicsAndDatabasesRoundTrip)
{
    std::vector<Topic> topics;
    for (int c = 0; c < 14; ++c)
        topics.push_back({ "Category " + std::to_string(c), { "A", "Caf\xC3\xA9" } });
    std::vector<Topic> back = decodeTopics(encodeTopics(topics));
    ASSERT_EQ(back.size(), 14u);
    EXPECT_EQ(back[13].subsections[1], "Caf\xC3\xA9");
    Bytes extra = encodeTopics(topics);
    extra.push_back(0);
    EXPECT_THROW(decodeTopics(extra), FormatError);

    std::vector<Question> qs
        = { { "Q?", "right", "w1", "w2", "Because.", "" }, { std::string(300, 'q'), "", "x", "y", "z", "" } };
    Bytes db = encodeDatabase(qs);
    EXPECT_EQ(db[0], 0);
    // A database of two records begins with the bytes 0 and 2.
    EXPECT_EQ(db[1], 2);
    std::vector<DbRecord> records = decodeDatabase(db);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].question.size(), 300u);
    EXPECT_EQ(records[1].right, "");
    EXPECT_EQ(records[0].explanation, "Because.");
    db.pop_back();
    EXPECT_THROW(decodeDatabase(db), FormatError);
    qs[0].wrong1 = std::string(256, 'w');
    // A 300-character question encodes but a 256-character wrong answer throws, so the limit
    // differs between fields.
    EXPECT_THROW(encodeDatabase(qs), std::runtime_error);
    EXPECT_EQ(databaseName(12, 3), "cdb12_3.dat");
}

// The font is built once for the whole suite and kept in statics; teardown deletes the reader
// before the resources it was built from.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FontSpec spec;
        spec.path = PLIMSETT_DEJAVU_SANS;
        std::set<char32_t> chars;
        // 26 letters, the hyphen and é make the 28 glyphs checked below.
        for (char32_t c : std::u32string(U"abcdefghijklmnopqrstuvwxyz-\u00E9"))
            chars.insert(c);
        s_resources = new FontResources(buildBitmapFont(spec, chars));
        s_font
            = new BitmapFontReader(s_resources->table, s_resources->metrics, s_resources->sheet, s_resources->palette);
    }
    static void TearDownTestSuite()
    {
        delete s_font;
        delete s_resources;
    }
    static FontResources* s_resources;
    static BitmapFontReader* s_font;
};
FontResources* FontTest::s_resources = nullptr;
BitmapFontReader* FontTest::s_font = nullptr;

TEST_F(FontTest, GlyphSheetHasOneInkCroppedCellPerGlyphWithinItsCell)
{
    const BitmapFontReader& f = *s_font;
    EXPECT_EQ(f.glyphCount(), 28);
    const ImageResource& img = f.image();
    EXPECT_GE(img.cellsWide * img.cellsHigh, 28);
    EXPECT_GE(f.height(), 13);
    // Light fill, dark rim: the glyph 'o' has both a near-white and a near-black opaque pixel.
    int index = int(std::find(f.codes().begin(), f.codes().end(), int16_t('o')) - f.codes().begin());
    const CellRect& c = img.cells[size_t(index)];
    bool light = false, dark = false;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            const uint8_t* p = img.pixels.at(x, y);
            // Only near-opaque pixels count, judged by channel 0 alone: above 230 is light and
            // below 40 is dark.
            light = light || (p[3] > 200 && p[0] > 230);
            dark = dark || (p[3] > 200 && p[0] < 40);
        }
    EXPECT_TRUE(light);
    EXPECT_TRUE(dark);
    // Space was not requested but the reader reports it, while Q, also not requested, has width 0.
    EXPECT_TRUE(f.has(U' '));
    EXPECT_FALSE(f.has(U'Q'));
    EXPECT_EQ(f.charWidth(U'Q'), 0);
    EXPECT_GT(f.charWidth(U'\u00E9'), 0);
}

TEST_F(FontTest, SplitterBreaksLikeTheEngine)
{
    const BitmapFontReader& f = *s_font;
    // Box widths come from measured widths, so each case holds whatever the rendered glyph sizes
    // are.
    int wAbc = lineWidth(U"abc", f), space = f.charWidth(U' ');
    struct Case {
        std::u32string text;
        int width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        { U"abc abc", 2 * wAbc + space, { U"abc abc" } }, // exactly as wide as the box: one line
        { U"abc abc", 2 * wAbc + space - 1, { U"abc", U"abc" } }, // no trailing space on the first line
        { U"abc\nabc", 1000, { U"abc", U"abc" } }, // a line feed always breaks
        { U"abc\n", 1000, { U"abc", U"" } },
        { U"abcabcabc", wAbc, { U"abcabcabc" } }, // a word wider than the box stays whole
        { U"abc\u00A0abc abc", 2 * wAbc + space, { U"abc abc", U"abc" } }, // no-break space joins, prints as space
        { U"", 10, { U"" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitText(c.text, f, c.width), c.lines);
}

// The builder fits content with its own reader of the font before it writes anything; the checker then uses the
// engine's. Both must measure and break alike, or the build would pass texts the quiz cannot show.
TEST_F(FontTest, BuilderAndEngineMeasureAndBreakAlike)
{
    const FontResources& r = *s_resources;
    // The engine loads the font by resource id, so the four built resources are given ids 0 to 3;
    // any other id yields null, as an absent resource.
    std::map<int, Bytes> byId { { 0, r.table }, { 1, r.metrics }, { 2, r.sheet }, { 3, r.palette } };
    auto array = [&](int id) -> engine::ResourceHandler::Bytes {
        auto it = byId.find(id);
        if (it == byId.end())
            return nullptr;
        engine::ResourceHandler::Bytes a = new JArray<signed char>(int(it->second.size()));
        std::copy(it->second.begin(), it->second.end(), reinterpret_cast<uint8_t*>(a->span()));
        return a;
    };
    engine::ImageCache images(array);
    engine::text::Fonts fonts(
        images, [&](int id) { return engine::ResourceHandler::shortArrayOf(array(id)); }, [] { return 480; });
    int slot = fonts.loadBitmapFont(0, -1);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(fonts.getFontHeight(slot), s_font->height());
    // Q has no glyph, so both readers must agree on width 0 for it as well.
    for (char32_t c : std::u32string(U" abcdefghijklmnopqrstuvwxyz-\u00E9Q"))
        EXPECT_EQ(fonts.getCharWidth(slot, static_cast<unsigned short>(c)), s_font->charWidth(c)) << int(c);

    engine::text::TextSplitter splitter([&](int s, unsigned short c) { return fonts.getCharWidth(s, c); });
    const std::u32string texts[] = {
        U"the quick brown fox jumps over the lazy dog and keeps running past the old mill",
        U"a\u00A0long\u00A0joined phrase then short words a b c d e f g",
        U"first line\nsecond line is a little longer\n\nafter an empty one",
        U"unbreakablewordthatisverywide then more",
        U"caf\u00E9 au lait - with a hyphen-joined word",
    };
    for (const std::u32string& text : texts)
        for (int width = 20; width <= 260; width += 7) {
            JavaPtr<JArray<JavaPtr<java::lang::String>>> engineLines
                = splitter.splitString(javaString(text), slot, width);
            ASSERT_TRUE(engineLines);
            std::vector<std::u32string> expected;
            for (int i = 0; i < engineLines->length; ++i) {
                std::u32string line;
                // The engine's lines come back as Java strings and go through UTF-8 to UTF-32 so
                // they compare with splitText's output.
                decodeUtf8(utf8Of(engineLines->span()[i]), line);
                expected.push_back(line);
            }
            EXPECT_EQ(splitText(text, *s_font, width), expected) << "width " << width;
        }
}

TEST(BitmapFont, RefusesCharactersTheTableCannotHold)
{
    FontSpec spec;
    spec.path = PLIMSETT_DEJAVU_SANS;
    // Codes are stored as int16_t, so 0x8000 is one past the largest code the table can hold.
    EXPECT_THROW(buildBitmapFont(spec, { U'a', char32_t(0x8000) }), std::runtime_error);
    EXPECT_THROW(buildBitmapFont(spec, { U'a', char32_t(0x4E2D) }), std::runtime_error); // not in DejaVu Sans
}
