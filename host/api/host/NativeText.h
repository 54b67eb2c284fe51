#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Font flags: bit 0 bold, bit 1 italic, (flags >> 3) & 3 the size: 1 small (14), 2 large (22), else medium (18).
int nativeFontPixelSize(int flags);
// Cache slot 0..8: base 0 small, 3 medium, 6 large, plus 2 bold (bold wins), 1 italic, 0 plain.
int nativeFontSlot(int flags);

struct ClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The system font drawn with FreeType (DejaVu Sans through fontconfig). Thread-safe.
class NativeText {
public:
    virtual ~NativeText() = default;
    // Height of "thqy" in the font, in pixels.
    virtual int fontHeight(int flags) = 0;
    virtual int stringWidth(std::u16string_view text, int flags) = 0;
    // Draws the text with its top-left corner at (x, y) into premultiplied R, G, B, A pixels, rows top
    // first, touching nothing outside the clip. colour is 0xRRGGBB, drawn opaque.
    virtual void renderString(std::u16string_view text, uint8_t* pixels, int width, int height, int x, int y,
        uint32_t colour, int flags, const ClipRect& clip)
        = 0;
};

// The process-wide instance; null with a message when no font can be loaded.
NativeText* nativeText(std::string* error = nullptr);

// UTF-16 units to UTF-8, one unit at a time: a surrogate unit becomes three bytes on its own.
std::string utf8EncodeUnits(std::u16string_view units);

} // namespace host
