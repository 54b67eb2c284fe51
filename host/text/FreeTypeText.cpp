/*
 * Draws and measures UTF-16 text with FreeType, finding the font file for each style through
 * fontconfig. nativeText makes one FreeTypeText on its first call and returns that same object
 * afterwards, or null when FreeType or fontconfig failed to start. Each public method takes the
 * one mutex before calling face, which loads a face on first use into the slot nativeFontSlot
 * picks and keeps it until destruction. renderString blends each glyph's grey coverage into a
 * four-bytes-per-pixel buffer, clipped to both the clip rectangle and the buffer.
 */
#include "text/FreeTypeText.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace host {

namespace {

    // Asks fontconfig for the best scalable match for DejaVu Sans at the requested weight and
    // slant. Returns the file path and sets index to the face within that file; when nothing
    // matches, returns an empty path with index 0.
    std::string fontFile(FcConfig* config, bool bold, bool italic, int& index)
    {
        std::string path;
        index = 0;
        FcPattern* pattern = FcPatternCreate();
        if (!pattern)
            return path;
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // The config's substitutions and then the defaults fill in the pattern before matching,
        // the order fontconfig's matching expects.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            // When the match has no FC_INDEX, index stays 0, the first face in the file.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return path;
    }

    // Rounded mix of source over destination, weighted by coverage from 0 to 255; e.g. source 255,
    // destination 0, coverage 128 gives (32640 + 0 + 127) / 255 = 128.
    inline uint8_t blend(unsigned source, unsigned destination, unsigned coverage)
    {
        return uint8_t((source * coverage + destination * (255 - coverage) + 127) / 255);
    }

} // namespace

NativeText* nativeText(std::string* error)
{
    // The static is initialised once, even with concurrent callers; a FreeTypeText that is not
    // ready is discarded, so every later call also gets null.
    static std::unique_ptr<FreeTypeText> instance = [] {
        auto text = std::make_unique<FreeTypeText>();
        return text->ready() ? std::move(text) : nullptr;
    }();
    // error is written only on failure and only when the caller passed one.
    if (!instance && error)
        *error = "FreeType could not start";
    return instance.get();
}

FreeTypeText::FreeTypeText()
{
    // A failed start leaves m_library null, so ready() is false and face() returns null.
    if (FT_Init_FreeType(&m_library) != 0)
        m_library = nullptr;
    // A configuration of our own, released with us, rather than fontconfig's process-wide one.
    m_fontConfig = FcInitLoadConfigAndFonts();
}

FreeTypeText::~FreeTypeText()
{
    // Faces are released before the library that made them.
    for (FT_Face& face : m_faces) {
        if (face)
            FT_Done_Face(face);
    }
    if (m_library)
        FT_Done_FreeType(m_library);
    if (m_fontConfig)
        FcConfigDestroy(m_fontConfig);
}

// Runs only with m_mutex held by the public methods. A face that fails to load or size is not
// cached, so the next call tries the lookup again.
FT_Face FreeTypeText::face(int flags)
{
    int slot = nativeFontSlot(flags);
    if (m_faces[slot] || !m_library)
        return m_faces[slot];
    // Bold wins over italic, as the slots do.
    bool bold = flags & 1;
    // e.g. flags 3 asks for the bold file, not an italic one.
    bool italic = !bold && (flags & 2);
    int index = 0;
    std::string path = m_fontConfig ? fontFile(m_fontConfig, bold, italic, index) : std::string();
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(m_library, path.c_str(), index, &face) != 0)
        return nullptr;
    // The pixel size comes from the size bits of flags; a face that cannot take that size is freed
    // instead of cached.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(nativeFontPixelSize(flags))) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    m_faces[slot] = face;
    return face;
}

int FreeTypeText::fontHeight(int flags)
{
    std::lock_guard lock(m_mutex);
    // With no face, every measure is 0.
    FT_Face font = face(flags);
    if (!font)
        return 0;
    // The line height, which is what measuring a single line of "thqy" gives.
    return int(font->size->metrics.height >> 6);
}

int FreeTypeText::stringWidth(std::u16string_view text, int flags)
{
    std::lock_guard lock(m_mutex);
    FT_Face font = face(flags);
    if (!font)
        return 0;
    // Advances are summed in 26.6 fixed point; a character whose glyph fails to load adds nothing.
    FT_Pos advance = 0;
    forEachCodePoint(text, [&](char32_t codePoint) {
        if (FT_Load_Char(font, codePoint, FT_LOAD_DEFAULT) == 0)
            advance += font->glyph->advance.x;
    });
    // Truncating only the sum keeps fractions of separate glyphs; e.g. three advances of 600
    // (9.375 px) give 1800 >> 6 = 28, where per-glyph truncation would give 27.
    return int(advance >> 6);
}

void FreeTypeText::renderString(std::u16string_view text, uint8_t* pixels, int width, int height, int x, int y,
    uint32_t colour, int flags, const ClipRect& clip)
{
    // A null or empty buffer gets nothing drawn.
    if (!pixels || width <= 0 || height <= 0)
        return;
    // Where writing is allowed: the clip within the buffer, computed wide so no sum overflows.
    int64_t left = std::max<int64_t>(clip.x, 0);
    int64_t top = std::max<int64_t>(clip.y, 0);
    int64_t right = std::min<int64_t>(int64_t(clip.x) + std::max(clip.width, 0), width);
    int64_t bottom = std::min<int64_t>(int64_t(clip.y) + std::max(clip.height, 0), height);
    // An empty intersection, or a clip with negative width or height (taken as zero), draws
    // nothing; e.g. clip x = -10, width 30 on a 16-pixel buffer gives left 0, right min(20, 16) =
    // 16.
    if (left >= right || top >= bottom)
        return;
    // colour is read as 0xRRGGBB; the top byte is ignored and the text is drawn opaque.
    unsigned red = (colour >> 16) & 0xFF;
    unsigned green = (colour >> 8) & 0xFF;
    unsigned blue = colour & 0xFF;

    // The lock is taken only after the clip checks, which need nothing from FreeType.
    std::lock_guard lock(m_mutex);
    FT_Face font = face(flags);
    if (!font)
        return;
    // The pen moves in 26.6 units so sub-pixel advances add up; only each bitmap's origin is cut
    // to whole pixels.
    int64_t penX = int64_t(x) * 64;
    // y is the top of the line; the baseline lies one ascender below it.
    int64_t baseline = int64_t(y) + (font->size->metrics.ascender >> 6);
    forEachCodePoint(text, [&](char32_t codePoint) {
        if (FT_Load_Char(font, codePoint, FT_LOAD_RENDER) != 0)
            return;
        const FT_GlyphSlot glyph = font->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // Only 8-bit grey bitmaps are drawn; other pixel modes draw nothing but still move the
        // pen.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int64_t originX = (penX >> 6) + glyph->bitmap_left;
            int64_t originY = baseline - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                int64_t py = originY + row;
                if (py < top || py >= bottom)
                    continue;
                // Each row starts pitch bytes after the last, and pitch may be larger than the
                // bitmap width.
                const uint8_t* source = bitmap.buffer + int64_t(row) * bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    int64_t px = originX + column;
                    unsigned coverage = source[column];
                    if (px < left || px >= right || coverage == 0)
                        continue;
                    // Premultiplied source over: the opaque colour scaled by the glyph's coverage.
                    uint8_t* target = pixels + (size_t(py) * size_t(width) + size_t(px)) * 4;
                    // Bytes are written in the order red, green, blue, alpha.
                    target[0] = blend(red, target[0], coverage);
                    target[1] = blend(green, target[1], coverage);
                    target[2] = blend(blue, target[2], coverage);
                    // Alpha moves toward opaque by the same coverage.
                    target[3] = blend(255, target[3], coverage);
                }
            }
        }
        // The pen moves for every loaded glyph, drawn or not.
        penX += glyph->advance.x;
    });
}

} // namespace host
