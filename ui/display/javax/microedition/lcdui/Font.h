#pragma once
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

// A face, style and size; every font draws and measures with the one built-in bitmap font.
class Font : public java::lang::Object {
public:
    int8_t flags = 0;

    static constexpr int32_t FACE_SYSTEM = 0;
    static constexpr int32_t FACE_MONOSPACE = 32;
    static constexpr int32_t FACE_PROPORTIONAL = 64;
    static constexpr int32_t STYLE_PLAIN = 0;
    static constexpr int32_t STYLE_BOLD = 1;
    static constexpr int32_t STYLE_ITALIC = 2;
    static constexpr int32_t STYLE_UNDERLINED = 4;
    static constexpr int32_t SIZE_MEDIUM = 0;
    static constexpr int32_t SIZE_SMALL = 8;
    static constexpr int32_t SIZE_LARGE = 16;
    static constexpr int32_t FONT_STATIC_TEXT = 0;
    static constexpr int32_t FONT_INPUT_TEXT = 1;

    ~Font() override;
    TOLV_CLASS(Font, "javax.microedition.lcdui.Font", java::lang::Object)
    Font* TOLVinvokeconstructor(int flags);

    static JavaPtr<Font> getFont(int face, int style, int size);
    static JavaPtr<Font> getFont(int fontSpecifier);
    static JavaPtr<Font> getDefaultFont();

    int getFace();
    int getStyle();
    int getSize();
    bool isPlain();
    bool isBold();
    bool isItalic();
    bool isUnderlined();
    int getHeight();
    int getBaselinePosition();
    int substringWidth(JavaPtr<java::lang::String> str, int offset, int len);
    int stringWidth(JavaPtr<java::lang::String> str);
    int charWidth(unsigned short ch);
    int charsWidth(JavaPtr<JArray<unsigned short>> ch, int offset, int length);

    // Width of len units at p in the built-in font: glyph width + 1 each, 10 for a character it lacks.
    static int unitsWidth(const unsigned short* p, int len);
    // Throws StringIndexOutOfBoundsException unless 0 <= offset <= offset + len <= length.
    static void checkSubstring(int length, int offset, int len);
};

} // namespace javax::microedition::lcdui
