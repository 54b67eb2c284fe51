/*
 * Holds the tables of one bitmap font, filled once from a bundled resource or from given bytes,
 * and answers per-glyph queries against them. init reads the resource into a Java byte array and
 * passes the bytes actually read to initFromBytes. initFromBytes parses them and installs the
 * tables only on success, so a rejected font leaves any earlier tables in place. glyphFor is the
 * only query that checks the tables exist; the width, offset and expansion calls expect a glyph
 * index it returned.
 */
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "decode/BitmapFontParser.h"
#include "java/io/InputStream.h"
#include "java/lang/Class.h"
#include <string>

namespace javax::microedition::lcdui {

const char* INTERNAL_BMP_FONT_RESNAME = "vzbmpfnt";

bool BitmapFontSystem::m_initialised = false;
JavaPtr<JArray<unsigned int>> BitmapFontSystem::m_packedPixelData[1];
JavaPtr<JArray<int>> BitmapFontSystem::m_charWidths[1];
JavaPtr<JArray<int>> BitmapFontSystem::m_charYOffset[1];
JavaPtr<JArray<int>> BitmapFontSystem::m_charToIndex[1];
int BitmapFontSystem::m_fontHeight[1];
int BitmapFontSystem::m_bpp[1];
std::string BitmapFontSystem::m_rejection;

namespace {

    // The runtime's font is some 20 KiB; a file this large is no font, and is not read into memory.
    constexpr int kMaxFontBytes = 16 << 20;

    // Copies a parsed vector into a new Java array of the same length, converting each element
    // with T(...). The loop also stops at the array's length, so it never writes past it.
    template <class T, class V> JavaPtr<JArray<T>> arrayOf(const std::vector<V>& values)
    {
        JavaPtr<JArray<T>> a = new JArray<T>(int(values.size()));
        for (size_t i = 0; i < values.size() && int(i) < a->length; ++i)
            a->span()[i] = T(values[i]);
        return a;
    }

} // namespace

bool BitmapFontSystem::init()
{
    // Once tables are installed, later calls return true without reading the bundle again.
    if (m_initialised)
        return true;
    if (!INTERNAL_BMP_FONT_RESNAME[0])
        return false;
    std::string name = std::string("/") + INTERNAL_BMP_FONT_RESNAME;
    JavaPtr<java::lang::Class> cls = new java::lang::Class();
    JavaPtr<java::io::InputStream> in = cls->getResourceAsStream(jstr(name.c_str()));
    // A missing or empty resource, or a failed read, returns false without touching m_rejection,
    // which keeps whatever an earlier call stored.
    if (!in)
        return false;
    int size = in->available();
    if (size <= 0)
        return false;
    if (size > kMaxFontBytes) {
        // kMaxFontBytes >> 20 is 16, so the reason reads in whole MiB.
        m_rejection = "it holds more than " + std::to_string(kMaxFontBytes >> 20) + " MiB, more than any bitmap font";
        return false;
    }
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(size);
    // available() only sizes the buffer. Just the got bytes actually read are parsed, so a short
    // read hands the parser a prefix of the file.
    int got = in->read(bytes, 0, size);
    if (got <= 0)
        return false;
    return initFromBytes(reinterpret_cast<const uint8_t*>(bytes->span()), size_t(got));
}

bool BitmapFontSystem::initFromBytes(const uint8_t* data, size_t length)
{
    fontdata::BitmapFontTables tables;
    std::string error;
    if (!fontdata::parseBitmapFont(data, length, tables, error)) {
        // Not said here: at start-up the bundle's check names the damaged file in the program's one line.
        m_rejection = error;
        return false;
    }
    // Cleared before the tables are replaced; m_initialised is set only after all six values are
    // in place.
    m_rejection.clear();
    m_packedPixelData[0] = arrayOf<unsigned int>(tables.packed);
    m_charWidths[0] = arrayOf<int>(tables.widths);
    m_charYOffset[0] = arrayOf<int>(tables.yOffsets);
    m_charToIndex[0] = arrayOf<int>(tables.charToIndex);
    m_fontHeight[0] = tables.height;
    m_bpp[0] = tables.bpp;
    m_initialised = true;
    return true;
}

void BitmapFontSystem::BitmapFontSystem_staticDestroy()
{
    m_packedPixelData[0] = nullptr;
    m_charWidths[0] = nullptr;
    m_charYOffset[0] = nullptr;
    m_charToIndex[0] = nullptr;
}

// Font flags are ignored: every font maps to index 0, the only slot in the arrays.
int BitmapFontSystem::getFontIndex(int) { return 0; }

int BitmapFontSystem::glyphFor(int fontIndex, unsigned short c)
{
    JArray<int>* map = m_charToIndex[fontIndex].get();
    // All three arrays are checked, so after BitmapFontSystem_staticDestroy every lookup yields
    // -1.
    if (!map || !m_charWidths[fontIndex] || !m_packedPixelData[fontIndex])
        return -1;
    return fontdata::lookupGlyph(map->span(), map->length, c);
}

// No null or bounds check: g must be a non-negative index that glyphFor returned for the same
// font.
int BitmapFontSystem::glyphWidth(int fontIndex, int g) { return m_charWidths[fontIndex]->span()[g]; }

int BitmapFontSystem::glyphYOffset(int fontIndex, int g) { return m_charYOffset[fontIndex]->span()[g]; }

void BitmapFontSystem::expandGlyph(int fontIndex, int g, int gw, uint8_t* block)
{
    // block must hold m_fontHeight rows of gw bytes each. gw comes from the caller, not from
    // m_charWidths.
    fontdata::expandGlyph(
        m_packedPixelData[fontIndex]->span(), m_bpp[fontIndex], m_fontHeight[fontIndex], g, gw, block);
}

} // namespace javax::microedition::lcdui
