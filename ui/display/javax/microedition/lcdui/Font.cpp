/*
 * Gives Font a face, style and size packed into the one byte flags, in disjoint bit fields (face
 * 0x60, size 0x18, style 7), so getFont can join them with | and the getters mask them apart.
 * Height and width come from the native font when RENDER_SYSTEM_FONT_USING_NATIVE_FONT is set,
 * otherwise from BitmapFontSystem's tables. The width methods check their arguments with Java
 * exceptions and all end in substringWidth.
 */
#include "javax/microedition/lcdui/Font.h"
#include "NativeTextServices.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

Font::~Font() = default;

Font* Font::TOLVinvokeconstructor(int f)
{
    Object::TOLVinvokeconstructor();
    // The largest valid combination, 64 | 7 | 16 = 87, fits in int8_t.
    flags = int8_t(f);
    return this;
}

JavaPtr<Font> Font::getFont(int face, int style, int size)
{
    bool faceOk = face == FACE_SYSTEM || face == FACE_MONOSPACE || face == FACE_PROPORTIONAL;
    // Any mix of bold, italic and underlined passes, such as 3 for bold italic, while a higher bit
    // such as 8 is rejected.
    bool styleOk = (style & ~7) == 0;
    bool sizeOk = size == SIZE_MEDIUM || size == SIZE_SMALL || size == SIZE_LARGE;
    if (!faceOk || !styleOk || !sizeOk)
        throw java::lang::IllegalArgumentException();
    // PROPORTIONAL | BOLD | LARGE is 64 + 1 + 16 = 81, and the getters recover 64, 1 and 16 by
    // masking.
    return jnew<Font>(face | style | size);
}

// The specifier is ignored, so every value yields the default font.
JavaPtr<Font> Font::getFont(int) { return getFont(FACE_SYSTEM, STYLE_PLAIN, SIZE_MEDIUM); }

JavaPtr<Font> Font::getDefaultFont() { return getFont(FACE_SYSTEM, STYLE_PLAIN, SIZE_MEDIUM); }

int Font::getFace() { return flags & 0x60; }
int Font::getStyle() { return flags & 7; }
int Font::getSize() { return flags & 0x18; }
bool Font::isPlain() { return getStyle() == 0; }
bool Font::isBold() { return (flags & STYLE_BOLD) != 0; }
bool Font::isItalic() { return (flags & STYLE_ITALIC) != 0; }
bool Font::isUnderlined() { return (flags & STYLE_UNDERLINED) != 0; }

int Font::getHeight()
{
    if (RENDER_SYSTEM_FONT_USING_NATIVE_FONT)
        return getNativeFontHeight(flags);
    return BitmapFontSystem::m_fontHeight[BitmapFontSystem::getFontIndex(flags)];
}

int Font::getBaselinePosition() { return 0; }

void Font::checkSubstring(int length, int offset, int len)
{
    // The sum is widened to 64 bits so offset 10 with len near INT_MAX cannot wrap negative and
    // pass. Offset may equal length when len is 0.
    if (offset < 0 || offset > length || len < 0 || int64_t(offset) + len > length)
        throw java::lang::StringIndexOutOfBoundsException();
}

int Font::unitsWidth(const unsigned short* p, int len)
{
    // The index is looked up for flags 0, not this font's flags, so in the bitmap path every Font
    // measures alike.
    int fontIndex = BitmapFontSystem::getFontIndex(0);
    int width = 0;
    for (int k = 0; k < len; ++k) {
        int g = BitmapFontSystem::glyphFor(fontIndex, p[k]);
        width += g < 0 ? 10 : BitmapFontSystem::glyphWidth(fontIndex, g) + 1;
    }
    return width;
}

int Font::substringWidth(JavaPtr<java::lang::String> str, int offset, int len)
{
    if (!str)
        throw java::lang::NullPointerException();
    checkSubstring(str->length(), offset, len);
    // An empty range returns 0 after validation without asking either font source.
    if (len == 0)
        return 0;
    if (RENDER_SYSTEM_FONT_USING_NATIVE_FONT)
        return getNativeStringWidth(str->units + offset, len, flags);
    return unitsWidth(str->units + offset, len);
}

int Font::stringWidth(JavaPtr<java::lang::String> str)
{
    if (!str)
        throw java::lang::NullPointerException();
    return substringWidth(str, 0, str->length());
}

// Measures a one-unit string, so it follows substringWidth's rules.
int Font::charWidth(unsigned short ch) { return stringWidth(new java::lang::String(&ch, 1)); }

// The range is checked against the array, so no unit outside it is read.
int Font::charsWidth(JavaPtr<JArray<unsigned short>> ch, int offset, int length)
{
    // A length below 1 returns 0 before the null and range checks, so a null array with length 0
    // throws nothing.
    if (length < 1)
        return 0;
    if (!ch)
        throw java::lang::NullPointerException();
    if (offset < 0 || int64_t(offset) + length > ch->length)
        throw java::lang::ArrayIndexOutOfBoundsException();
    return stringWidth(new java::lang::String(ch->span() + offset, length));
}

} // namespace javax::microedition::lcdui
