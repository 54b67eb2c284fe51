#pragma once

#include "host/NativeText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

namespace host {

// The native font over FreeType: DejaVu Sans (plain, bold, oblique) found through fontconfig, one face
// per size and style, made on first use and kept. One lock serialises all use of FreeType.
// Sizes are pixels of the target buffer: the buffers drawn into are output pixels.
class FreeTypeText final : public NativeText {
public:
    FreeTypeText();
    ~FreeTypeText() override;
    bool ready() const { return m_library != nullptr && m_fontConfig != nullptr; }

    int fontHeight(int flags) override;
    int stringWidth(std::u16string_view text, int flags) override;
    void renderString(std::u16string_view text, uint8_t* pixels, int width, int height, int x, int y, uint32_t colour,
        int flags, const ClipRect& clip) override;

private:
    FT_Face face(int flags);

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    FT_Face m_faces[9] = {};
    FcConfig* m_fontConfig = nullptr;
};

// Code points of UTF-16 text, pairing surrogates; a lone surrogate becomes U+FFFD.
template <typename Visit> void forEachCodePoint(std::u16string_view text, Visit visit)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            visit(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            visit(0xFFFD);
        } else {
            visit(unit);
        }
    }
}

} // namespace host
