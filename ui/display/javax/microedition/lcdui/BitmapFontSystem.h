#pragma once
// The one built-in bitmap font, loaded from the bundle at start-up and read by Font and Graphics. The tables
// are written only by init (before any other thread runs) and released at tear-down; everything else reads.
#include "JArray.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace javax::microedition::lcdui {

extern const char* INTERNAL_BMP_FONT_RESNAME;

class BitmapFontSystem {
public:
    BitmapFontSystem() = delete;

    static bool m_initialised;
    // One entry per font index; index 0 is the only one.
    static JavaPtr<JArray<unsigned int>> m_packedPixelData[1];
    static JavaPtr<JArray<int>> m_charWidths[1];
    static JavaPtr<JArray<int>> m_charYOffset[1];
    static JavaPtr<JArray<int>> m_charToIndex[1];
    static int m_fontHeight[1];
    static int m_bpp[1];
    // Why the last data given was rejected; empty after data that was taken.
    static std::string m_rejection;

    // Loads "/vzbmpfnt" from the bundle once. False when the resource is missing, empty or damaged (the
    // reason goes to m_rejection, nothing is printed); the tables then stay empty and text draws nothing.
    static bool init();
    static void BitmapFontSystem_staticDestroy();
    static int getFontIndex(int fontFlags);

    // Parses a font file and installs its tables; false (tables unchanged) when the data is rejected.
    static bool initFromBytes(const uint8_t* data, size_t length);

    // Glyph index of a character, or -1 when the font lacks it or none is loaded.
    static int glyphFor(int fontIndex, unsigned short c);
    // Width of glyph g in pixels.
    static int glyphWidth(int fontIndex, int g);
    static int glyphYOffset(int fontIndex, int g);
    // H rows of gw coverage bytes for glyph g.
    static void expandGlyph(int fontIndex, int g, int gw, uint8_t* block);
};

} // namespace javax::microedition::lcdui
