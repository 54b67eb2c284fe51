/*
 * Parses the bitmap font format into BitmapFontTables, and looks up and expands glyphs from those
 * tables. A Reader walks the bytes big-endian, and any short read or bad value throws Rejected,
 * which parseBitmapFont turns into false plus a message. The header, the cell grid, the glyph
 * rectangles, the run-length pixel sheet, the character codes and the space width are read in that
 * fixed order. Each glyph is then repacked into per-row words, with one bit or one byte per pixel.
 * lookupGlyph and expandGlyph work on the finished tables.
 */
#include "decode/BitmapFontParser.h"
#include <algorithm>
#include <cstdio>

namespace fontdata {

namespace {

    struct Rejected {
        std::string reason;
    };

    // Big-endian reads that stop at the end of the data.
    class Reader {
    public:
        Reader(const uint8_t* data, size_t length)
            : m_data(data)
            , m_length(length)
        {
        }
        size_t remaining() const { return m_length - m_pos; }
        int u8(const char* what)
        {
            if (m_pos >= m_length)
                throw Rejected { std::string("data ends in ") + what };
            return m_data[m_pos++];
        }
        int s8(const char* what) { return static_cast<signed char>(u8(what)); }
        int u16(const char* what)
        {
            int hi = u8(what);
            // The high byte comes first, so the bytes 0x01 0x2C read as 300. s16 sign-extends that
            // value, so 0xFF 0xFE reads as -2.
            return (hi << 8) | u8(what);
        }
        int s16(const char* what) { return static_cast<int16_t>(u16(what)); }

    private:
        const uint8_t* m_data;
        size_t m_length;
        size_t m_pos = 0;
    };

    [[noreturn]] void reject(const char* format, long a = 0, long b = 0)
    {
        char text[160];
        // Every format takes at most two long arguments. A message longer than 159 characters is
        // cut short.
        std::snprintf(text, sizeof text, format, a, b);
        throw Rejected { text };
    }

    struct GlyphRect {
        int x, y, w, h;
    };

    void readSheet(Reader& in, int runBits, std::vector<uint8_t>& sheet)
    {
        size_t produced = 0;
        while (produced < sheet.size()) {
            int value, count;
            if (runBits == 8) {
                value = in.u8("the pixel sheet");
                count = in.u8("the pixel sheet");
            } else {
                int b = in.u8("the pixel sheet");
                // With runBits 4, the byte 0x3A gives value 3 (its top 4 bits) and count 10 (its
                // low 4 bits), which is a run of 11 pixels. With runBits 1, one byte covers up to
                // 128 pixels. With runBits 8, a pair of bytes covers up to 256 pixels.
                value = b >> (8 - runBits);
                count = b & ((1 << (8 - runBits)) - 1);
            }
            // A last run that overshoots the sheet is cut at its end.
            size_t run = std::min(size_t(count) + 1, sheet.size() - produced);
            std::fill_n(sheet.begin() + long(produced), run, uint8_t(value));
            produced += run;
        }
    }

    void parse(const uint8_t* data, size_t length, BitmapFontTables& out)
    {
        Reader in(data, length);
        int bpp = 1;
        int runBits = 4;
        // The first byte is consumed whether or not it is 0xBD. Only a header of version 0 with
        // 8-bit runs selects 8-bit coverage, and it carries one more byte, which is skipped.
        if (in.u8("the header") == 0xBD) {
            int version = in.s16("the header");
            runBits = in.s8("the header");
            if (version == 0 && runBits == 8) {
                in.u8("the header");
                bpp = 8;
            }
        }
        if (runBits < 1 || runBits > 8)
            reject("run bits %ld outside 1..8", runBits);

        int sheetWidth = in.s16("the sheet size");
        int sheetHeight = in.s16("the sheet size");
        int columns = in.s16("the grid size");
        int rows = in.s16("the grid size");
        if (sheetWidth <= 0 || sheetHeight <= 0)
            reject("sheet size %ld x %ld is not positive", sheetWidth, sheetHeight);
        if (columns <= 0 || rows <= 0)
            reject("grid of %ld x %ld cells is not positive", columns, rows);
        // The line height is the height of one grid cell. For example, a sheet 96 pixels high with
        // 8 rows gives a height of 12.
        int height = sheetHeight / rows;
        if (height < 1 || height > kMaxLineHeight)
            reject("line height %ld outside 1..%ld", height, kMaxLineHeight);
        size_t cells = size_t(columns) * size_t(rows);
        // Each rectangle takes four 16-bit values, or 8 bytes. Checking the count against the
        // remaining data first stops a huge grid from sizing the vector below.
        if (cells * 8 > in.remaining())
            reject("data ends in the glyph rectangles of %ld cells", long(cells));

        // The extra zeroed entry, at index cells, sits past every real cell. Its slot in widths
        // later receives the space width.
        std::vector<GlyphRect> rects(cells + 1, GlyphRect { 0, 0, 0, 0 });
        for (size_t i = 0; i < cells; ++i) {
            rects[i].x = in.s16("the glyph rectangles");
            rects[i].y = in.s16("the glyph rectangles");
            rects[i].w = in.s16("the glyph rectangles");
            rects[i].h = in.s16("the glyph rectangles");
        }
        // A single byte after the rectangles is skipped.
        in.u8("the glyph rectangles");

        // Each run byte yields at most 128 pixels, so a sheet larger than that is damaged before it is allocated.
        size_t sheetBytes = size_t(sheetWidth) * size_t(sheetHeight);
        if (sheetBytes > kMaxSheetBytes || sheetBytes > in.remaining() * 128)
            reject("pixel sheet of %ld x %ld is larger than its data", sheetWidth, sheetHeight);
        std::vector<uint8_t> sheet(sheetBytes);
        readSheet(in, runBits, sheet);

        int n = in.s16("the character count");
        // Only the first n cells become glyphs, so n cannot exceed the number of cells.
        if (n < 0 || size_t(n) > cells)
            reject("character count %ld outside 0..%ld", n, long(cells));
        int spaceWidth = in.s8("the space width");
        // The space width is a signed byte plus an unsigned byte, so 0xFE then 0x05 gives -2 + 5 =
        // 3.
        spaceWidth += in.u8("the space width");
        if (spaceWidth < 0 || spaceWidth > kMaxGlyphWidth)
            reject("space width %ld outside 0..%ld", spaceWidth, kMaxGlyphWidth);
        std::vector<int> codes(size_t(n) + 1);
        for (int i = 0; i < n; ++i)
            codes[size_t(i)] = in.u16("the character codes");
        // The extra code maps the space character to glyph index n, which has no pixels.
        codes[size_t(n)] = 0x20;

        for (int i = 0; i < n; ++i) {
            const GlyphRect& r = rects[size_t(i)];
            if (r.w < 0 || r.w > kMaxGlyphWidth)
                reject("glyph %ld is %ld pixels wide", i, r.w);
            if (r.h < 0 || r.h > height)
                reject("glyph %ld is %ld pixels high", i, r.h);
            // Only the first n rectangles are checked, because only those are read from the sheet
            // below.
            if (r.x < 0 || r.y < 0 || r.x + r.w > sheetWidth || r.y + r.h > sheetHeight)
                reject("glyph %ld lies outside the sheet", i);
        }
        // A glyph row takes one word at 1 bpp, since a width of at most 32 fits in its bits. At 8
        // bpp a row takes 8 words of 4 bytes, which holds 32 pixels.
        size_t packedWords = (size_t(n) + 1) * size_t(height) * size_t(bpp);
        if (packedWords > kMaxPackedWords)
            reject("%ld glyphs of height %ld are too many", n, height);

        out.bpp = bpp;
        out.height = height;
        out.glyphCount = n;
        out.widths.assign(cells + 1, 0);
        out.yOffsets.assign(cells + 1, 0);
        for (size_t i = 0; i <= cells; ++i) {
            out.widths[i] = rects[i].w;
            // The offset is the glyph's top measured within its own grid row. With 16 columns and
            // a height of 12, cell 20 lies in row 1, so a rectangle y of 14 gives an offset of 2.
            out.yOffsets[i] = int32_t(rects[i].y - int64_t(height) * int64_t(i / size_t(columns)));
        }
        out.widths[size_t(n)] = spaceWidth;

        // Later glyphs come first among equal codes, so a duplicate code finds the last one listed and 0x20 finds
        // the space appended after the list.
        out.charToIndex.clear();
        // Entries are pushed from glyph n down to glyph 0. The stable sort below keeps that
        // descending order among equal codes.
        for (int g = n; g >= 0; --g)
            out.charToIndex.push_back(int32_t((uint32_t(g) << 16) | uint32_t(codes[size_t(g)])));
        std::stable_sort(out.charToIndex.begin(), out.charToIndex.end(),
            [](int32_t a, int32_t b) { return (a & 0xFFFF) < (b & 0xFFFF); });

        out.packed.assign(packedWords, 0);
        // The space glyph n is never filled, so its rows stay zero.
        for (int g = n - 1; g >= 0; --g) {
            const GlyphRect& r = rects[size_t(g)];
            for (int row = 0; row < r.h; ++row) {
                const uint8_t* line = &sheet[size_t(r.y + row) * size_t(sheetWidth) + size_t(r.x)];
                size_t word = size_t(g) * size_t(height) + size_t(row);
                for (int c = 0; c < r.w; ++c) {
                    if (bpp == 1) {
                        if (line[c] != 0)
                            out.packed[word] |= 1u << c;
                    } else {
                        // Pixel c goes into word c / 4, at byte c % 4. For example, pixel 5 fills
                        // bits 8..15 of the second word in its row.
                        out.packed[word * 8 + size_t(c >> 2)] |= uint32_t(line[c]) << ((c & 3) * 8);
                    }
                }
            }
        }
    }

} // namespace

bool parseBitmapFont(const uint8_t* data, size_t length, BitmapFontTables& out, std::string& error)
{
    try {
        BitmapFontTables tables;
        // The tables are built locally and moved into out only on success, so a rejected file
        // leaves out unchanged.
        parse(data, length, tables);
        out = std::move(tables);
        return true;
    } catch (const Rejected& r) {
        error = r.reason;
        return false;
    }
}

int lookupGlyph(const int32_t* charToIndex, int entries, unsigned short c)
{
    if (!charToIndex || entries <= 0)
        return -1;
    // This is a lower-bound search: when it ends, lo is the first entry whose code is at least c,
    // or entries if there is none.
    int lo = 0, hi = entries - 1;
    while (lo <= hi) {
        int mid = (lo + hi) >> 1;
        if ((charToIndex[mid] & 0xFFFF) < c)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (lo < entries && (charToIndex[lo] & 0xFFFF) == c)
        return (charToIndex[lo] >> 16) & 0xFFFF;
    return -1;
}

void expandGlyph(const uint32_t* packed, int bpp, int height, int g, int gw, uint8_t* block)
{
    for (int r = 0; r < height; ++r) {
        uint8_t* out = block + size_t(r) * size_t(gw);
        if (bpp == 1) {
            uint32_t bits = packed[size_t(g) * size_t(height) + size_t(r)];
            for (int c = 0; c < gw; ++c)
                out[c] = (bits >> c) & 1 ? 0xFF : 0;
        } else {
            // At 8 bpp each row begins 8 words further on, which matches the layout written by
            // parse.
            const uint32_t* words = packed + (size_t(g) * size_t(height) + size_t(r)) * 8;
            for (int c = 0; c < gw; ++c)
                out[c] = uint8_t(words[c >> 2] >> ((c & 3) * 8));
        }
    }
}

} // namespace fontdata
