/*
 * Draws text for Graphics: drawChar, drawChars and drawString all end in drawSubstring. That
 * method checks the range, picks the font and turns the anchor and translation into a top-left pen
 * position. It then either hands the run to the native text renderer or lays out bitmap glyphs one
 * by one. Each bitmap glyph is expanded into a coverage block, cut to the clip and passed to
 * myBlitChar, which writes it to the software target or the 2D-over-3D path.
 */
#include "NativeTextServices.h"
#include "decode/BitmapFontParser.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"
#include <algorithm>
#include <cstring>

namespace javax::microedition::lcdui {

void Graphics::drawChar(unsigned short ch, int x, int y, int anchor)
{
    drawString(new java::lang::String(&ch, 1), x, y, anchor);
}

// The range is checked against the array, so no unit outside it is read.
void Graphics::drawChars(JavaPtr<JArray<unsigned short>> data, int offset, int length, int x, int y, int anchor)
{
    // Zero or negative length returns before the null check, so a null array with no length draws
    // nothing and throws nothing.
    if (length <= 0)
        return;
    if (!data)
        throw java::lang::NullPointerException();
    // The sum is widened so that, for example, offset 10 with length INT_MAX cannot wrap to a
    // negative end that passes the check.
    if (offset < 0 || int64_t(offset) + length > data->length)
        throw java::lang::ArrayIndexOutOfBoundsException();
    drawString(new java::lang::String(data->span() + offset, length), x, y, anchor);
}

void Graphics::drawString(JavaPtr<java::lang::String> str, int x, int y, int anchor)
{
    if (!str)
        throw java::lang::NullPointerException();
    drawSubstring(str, 0, str->length(), x, y, anchor);
}

void Graphics::drawSubstring(JavaPtr<java::lang::String> str, int offset, int len, int x, int y, int anchor)
{
    if (!str)
        throw java::lang::NullPointerException();
    Font::checkSubstring(str->length(), offset, len);
    if (len == 0)
        return;
    // Without the native renderer and before the bitmap fonts are loaded, text is dropped
    // silently.
    if (!RENDER_SYSTEM_FONT_USING_NATIVE_FONT && !BitmapFontSystem::m_initialised)
        return;
    JavaPtr<Font> f = font ? font : Font::getDefaultFont();
    int w = f->substringWidth(str, offset, len);
    int lineHeight = f->getHeight();
    // Sums are kept in 64 bits. HCENTER wins over RIGHT, while VCENTER and BOTTOM both apply when
    // both are set. Example: width 31 with HCENTER moves X left by 15.
    int64_t X = int64_t(x) + translateX, Y = int64_t(y) + translateY;
    if (anchor & HCENTER)
        X -= w >> 1;
    else if (anchor & RIGHT)
        X -= w;
    if (anchor & VCENTER)
        Y -= lineHeight >> 1;
    if (anchor & BOTTOM)
        Y -= lineHeight;

    if (RENDER_SYSTEM_FONT_USING_NATIVE_FONT) {
        renderNativeString(str->units + offset, len, targetPixels, targetWidth, targetHeight, int(X), int(Y), color,
            f->flags, clipX, clipY, clipWidth, clipHeight);
        return;
    }

    // Every glyph block is cut to the clip, also when the line seems to fit: a missing character advances
    // one pixel more than it measures, so later glyphs can cross the clip's edge.
    if (clipWidth < 1 || clipHeight < 1)
        return;
    int fontIndex = BitmapFontSystem::getFontIndex(f->flags);
    int H = BitmapFontSystem::m_fontHeight[fontIndex];
    // The line height must fit the scratch block below.
    if (H < 1 || H > fontdata::kMaxLineHeight)
        return;
    uint8_t block[fontdata::kMaxGlyphWidth * fontdata::kMaxLineHeight];
    int64_t clipRight = int64_t(clipX) + clipWidth, clipBottom = int64_t(clipY) + clipHeight;
    int64_t pen = X;
    // A glyph the font lacks draws nothing and moves the pen 11 pixels; a drawn glyph moves it by
    // its width plus one.
    for (int k = 0; k < len; ++k) {
        int g = BitmapFontSystem::glyphFor(fontIndex, str->units[offset + k]);
        if (g < 0) {
            pen += 11;
            continue;
        }
        int gw = BitmapFontSystem::glyphWidth(fontIndex, g);
        int64_t bx = pen, by = Y + BitmapFontSystem::glyphYOffset(fontIndex, g);
        pen += gw + 1;
        // Intersection with the clip. Example: bx -3, gw 7, clipX 0 gives ix0 0 and ix1 4, so iw 4
        // and left 3.
        int64_t ix0 = std::max<int64_t>(bx, clipX), iy0 = std::max<int64_t>(by, clipY);
        int64_t ix1 = std::min<int64_t>(bx + gw, clipRight), iy1 = std::min<int64_t>(by + H, clipBottom);
        if (ix0 >= ix1 || iy0 >= iy1)
            continue;
        BitmapFontSystem::expandGlyph(fontIndex, g, gw, block);
        int iw = int(ix1 - ix0), ih = int(iy1 - iy0);
        // A cut block is packed in place to row stride iw. Since iw is at most gw and each source
        // row starts at or after its destination, copying rows top to bottom never overwrites rows
        // still to be read.
        if (iw < gw || ih < H) {
            int left = int(ix0 - bx), top = int(iy0 - by);
            for (int r = 0; r < ih; ++r)
                std::memmove(block + r * iw, block + (top + r) * gw + left, size_t(iw));
        }
        myBlitChar(reinterpret_cast<signed char*>(block), int(ix0), int(iy0), iw, ih);
    }
}

// w is both the block's width and its row stride; with no software target and no 2D-over-3D path
// nothing is drawn.
void Graphics::myBlitChar(signed char* block, int x, int y, int w, int h)
{
    if (h == 0)
        return;
    if (targetPixels) {
        raster::blitCoverage(softwareTarget(), reinterpret_cast<const uint8_t*>(block), w, x, y, w, h, pixelColor);
    } else if (ATTEMPTS_2D_OVER_3D) {
        myBlitChar2DOver3D(block, x, y, w, h);
    }
}

} // namespace javax::microedition::lcdui
