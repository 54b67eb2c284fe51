#pragma once
// Reads the built-in bitmap font format "vzbmpfnt" into glyph tables. Every size, count and rectangle is
// checked against the data and the format's limits before anything is allocated or indexed; a damaged file
// is rejected with a message instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fontdata {

// Limits of this reader beyond those of the format: glyph blocks are expanded on the stack, so the line
// height is bounded, and the packed rows stay small.
constexpr int kMaxGlyphWidth = 32;
constexpr int kMaxLineHeight = 255;
constexpr size_t kMaxSheetBytes = size_t(16) << 20;
constexpr size_t kMaxPackedWords = size_t(4) << 20;

struct BitmapFontTables {
    int bpp = 1; // 1 or 8 bits of coverage per pixel
    int height = 0; // H, the line height
    int glyphCount = 0; // n; glyph n is the space
    std::vector<int32_t> widths; // cells + 1 entries; entry n is the space width
    std::vector<int32_t> yOffsets; // cells + 1 entries
    std::vector<int32_t> charToIndex; // n + 1 entries (glyph << 16) | code, ascending by code
    std::vector<uint32_t> packed; // (n + 1) x H x bpp words
};

bool parseBitmapFont(const uint8_t* data, size_t length, BitmapFontTables& out, std::string& error);

// Glyph index of a character code in a sorted map, or -1: the first entry whose code is >= c decides.
int lookupGlyph(const int32_t* charToIndex, int entries, unsigned short c);

// Expands glyph g into H rows of gw coverage bytes (0 or 255 for 1-bit glyphs). gw must be 0..32.
void expandGlyph(const uint32_t* packed, int bpp, int height, int g, int gw, uint8_t* block);

} // namespace fontdata
