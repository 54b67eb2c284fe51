#pragma once

#include "Bytes.h"
#include "ImageResource.h"

#include <set>
#include <string>
#include <vector>

namespace bundle {

struct FontSpec {
    std::string path; // TrueType file
    int pixelSize = 12;
    int outlineRadius = 1;
    uint32_t fill = 0xFFFFFFFF; // 0xAARRGGBB
    uint32_t outline = 0xF0101828;
    int tracking = 0; // extra pixels after every glyph
};

// The four resources of a quiz bitmap font: character table, advances, glyph sheet, palette.
struct FontResources {
    Bytes table;
    Bytes metrics;
    Bytes sheet;
    Bytes palette;
};

// Renders every character of the set (space excluded: its advance lives in the table) with a dark rim around a
// light fill, one cell per glyph cropped to its ink. Throws naming any character the face lacks or that the
// table cannot hold (at or above U+8000).
FontResources buildBitmapFont(const FontSpec& spec, const std::set<char32_t>& characters);

// A quiz bitmap font read back from its resources, measuring as the engine does.
class BitmapFontReader {
public:
    // Throws FormatError naming the fault.
    BitmapFontReader(const Bytes& table, const Bytes& metrics, const Bytes& sheet, const Bytes& palette);

    int glyphCount() const { return int(m_codes.size()); }
    bool has(char32_t c) const; // the space always counts as present
    int charWidth(char32_t c) const; // 0 for a character not in the font
    int height() const { return m_image.cellHeight(); }
    const ImageResource& image() const { return m_image; }
    const std::vector<int16_t>& codes() const { return m_codes; }

private:
    std::vector<int16_t> m_codes;
    std::vector<int16_t> m_advances;
    int m_space = 0;
    int m_extra = 0;
    ImageResource m_image;
};

// The line breaker of the engine for texts without hyphenation guidelines: breaks at spaces and line feeds;
// U+00A0 and U+00AC join words and measure as spaces.
std::vector<std::u32string> splitText(const std::u32string& text, const BitmapFontReader& font, int width);
int lineWidth(const std::u32string& line, const BitmapFontReader& font);

} // namespace bundle
