// Generates the built-in bitmap font "vzbmpfnt" from a TrueType font with FreeType: 8-bit coverage glyphs of
// the printable ASCII and Latin-1 characters at 12 pixels, one 32-pixel cell each. The output depends only on
// the input font and FreeType, so the same inputs always give the same bytes.
//
// Usage: mkbmpfont FONT.ttf OUTPUT
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPixelSize = 12;
constexpr int kColumns = 16;
constexpr int kCellWidth = 32;

std::vector<unsigned> characterList()
{
    std::vector<unsigned> codes;
    for (unsigned c = 0x21; c <= 0x7E; ++c)
        codes.push_back(c);
    for (unsigned c = 0xA1; c <= 0xFF; ++c)
        codes.push_back(c);
    return codes;
}

class Writer {
public:
    void u8(int v) { m_bytes.push_back(uint8_t(v)); }
    void s16(int v)
    {
        u8((v >> 8) & 0xFF);
        u8(v & 0xFF);
    }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "mkbmpfont: %s\n", message.c_str());
    return 1;
}

struct Glyph {
    int width = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: mkbmpfont FONT.ttf OUTPUT");
    FT_Library library;
    if (FT_Init_FreeType(&library))
        return fail("FreeType does not start");
    FT_Face face;
    if (FT_New_Face(library, argv[1], 0, &face))
        return fail(std::string("cannot read font ") + argv[1]);
    if (FT_Set_Pixel_Sizes(face, 0, kPixelSize))
        return fail("the font has no 12-pixel size");

    int ascender = int((face->size->metrics.ascender + 63) >> 6);
    int descender = int(face->size->metrics.descender >> 6); // negative: below the baseline
    int lineHeight = ascender - descender;
    std::vector<unsigned> codes = characterList();
    int n = int(codes.size());
    int rows = (n + kColumns - 1) / kColumns;
    int sheetWidth = kColumns * kCellWidth;
    int sheetHeight = rows * lineHeight;
    std::vector<uint8_t> sheet(size_t(sheetWidth) * size_t(sheetHeight), 0);
    std::vector<Glyph> glyphs(static_cast<size_t>(n));

    for (int i = 0; i < n; ++i) {
        if (FT_Load_Char(face, codes[size_t(i)], FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
            return fail("cannot render character " + std::to_string(codes[size_t(i)]));
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
            return fail("character " + std::to_string(codes[size_t(i)]) + " is not an 8-bit grey bitmap");
        int advance = int((slot->advance.x + 32) >> 6);
        // Ink left of the pen moves right into the cell; the block then covers the ink or the advance.
        int shift = std::max(0, -slot->bitmap_left);
        int left = slot->bitmap_left + shift;
        int inkRight = left + int(bitmap.width);
        int width = std::min(kCellWidth, std::max(advance - 1, inkRight));
        glyphs[size_t(i)].width = width;

        int cellX = (i % kColumns) * kCellWidth;
        int cellY = (i / kColumns) * lineHeight;
        int top = ascender - slot->bitmap_top;
        int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
        for (int r = 0; r < int(bitmap.rows); ++r) {
            int y = top + r;
            if (y < 0 || y >= lineHeight)
                continue;
            for (int c = 0; c < int(bitmap.width); ++c) {
                int x = left + c;
                if (x >= width)
                    continue;
                sheet[size_t(cellY + y) * size_t(sheetWidth) + size_t(cellX + x)]
                    = bitmap.buffer[size_t(r) * size_t(pitch) + size_t(c)];
            }
        }
    }
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT))
        return fail("cannot load the space");
    int spaceAdvance = int((face->glyph->advance.x + 32) >> 6);

    Writer out;
    // Header: tag, version 0, run bits 8, the byte that form skips.
    out.u8(0xBD);
    out.s16(0);
    out.u8(8);
    out.u8(0);
    out.s16(sheetWidth);
    out.s16(sheetHeight);
    out.s16(kColumns);
    out.s16(rows);
    for (int i = 0; i < kColumns * rows; ++i) {
        if (i < n) {
            out.s16((i % kColumns) * kCellWidth);
            out.s16((i / kColumns) * lineHeight);
            out.s16(glyphs[size_t(i)].width);
            out.s16(lineHeight);
        } else {
            for (int k = 0; k < 4; ++k)
                out.s16(0);
        }
    }
    out.u8(0);
    // Runs of (value, length - 1), at most 256 long, covering the sheet exactly.
    for (size_t p = 0; p < sheet.size();) {
        size_t run = 1;
        while (run < 256 && p + run < sheet.size() && sheet[p + run] == sheet[p])
            ++run;
        out.u8(sheet[p]);
        out.u8(int(run - 1));
        p += run;
    }
    out.s16(n);
    out.u8(0);
    out.u8(spaceAdvance - 1);
    for (unsigned code : codes)
        out.s16(int(code));

    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.bytes().data()), std::streamsize(out.bytes().size()));
    file.close();
    if (!file)
        return fail(std::string("cannot write ") + argv[2]);
    return 0;
}
