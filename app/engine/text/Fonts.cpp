/*
 * Keeps a small table of font slots, each holding either a platform Font with a colour or a bitmap
 * font built from an ImageCache image, a character table and an optional advance table. Loading
 * reuses a slot that already holds the same font and otherwise takes slot 0 or 1; unloadFont
 * clears a slot and releases its image. Measuring and drawing try the slot's system font first and
 * fall back to the bitmap tables. Drawing uses the slot chosen by setFont, resolving vertical
 * anchors before drawBitmap or drawSystem place the characters.
 */
#include "engine/text/Fonts.h"
#include <utility>

namespace engine::text {

namespace {

    using G = javax::microedition::lcdui::Graphics;

    constexpr int kGlyphsAt = 2; // first character code in a character table

} // namespace

Fonts::Fonts(ImageCache& images, ShortArrayReader shorts, ScreenHeight baseScreenHeight)
    : m_images(images)
    , m_shorts(std::move(shorts))
    , m_screenHeight(std::move(baseScreenHeight))
{
}

int Fonts::loadBitmapFont(int base, int imageArgument) { return loadFont(base, imageArgument, true); }

int Fonts::_FuSeD_mThD_1_loadBitmapFont(int base, int imageArgument) { return loadFont(base, imageArgument, false); }

int Fonts::loadFont(int base, int imageArgument, bool withAdvances)
{
    // With advances the image is base + 2 and the advance table base + 1; without, the image is
    // base + 1 and no advance table is kept. The character table is always at base.
    int image = m_images.loadImageID(
        withAdvances ? base + 2 : base + 1, imageArgument, ImageCache::LOADIMAGETRANSFORM_NONE, true);
    // A full image cache gives -1, which must not match a font loaded the same way.
    for (int slot = 0; slot < PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE && image >= 0; ++slot) {
        if (!bitmap_font_info[size_t(slot)].isNull() && bitmap_font_image_ids[size_t(slot)] == image)
            return slot;
    }
    // Only slots 0 and 1 are handed out here, whatever the cache size.
    int slot = isFree(0) ? 0 : isFree(1) ? 1 : -1;
    if (slot < 0) {
        // With no free slot, the image just loaded is given back to the cache.
        m_images.unloadImageID(image);
        return -1;
    }
    // The image id and the advances are in place before the character table makes the slot a bitmap font.
    bitmap_font_image_ids[size_t(slot)] = image;
    // The template's form has no advance table; a table left from an earlier font must not be used for it.
    bitmap_font_metrics[size_t(slot)].store(withAdvances && m_shorts ? m_shorts(base + 1) : nullptr);
    bitmap_font_info[size_t(slot)].store(m_shorts ? m_shorts(base) : nullptr);
    return slot;
}

int Fonts::loadSystemFont(int face, int style, int size, int colour)
{
    for (int slot = 0; slot < PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE; ++slot) {
        JavaPtr<Font> f = system_fonts[size_t(slot)].load();
        // Face, style, size and colour must all match, so the same font in another colour takes
        // its own slot.
        if (f && f->getFace() == face && f->getStyle() == style && f->getSize() == size
            && system_font_colours[size_t(slot)] == colour)
            return slot;
    }
    int slot = isFree(0) ? 0 : isFree(1) ? 1 : -1;
    if (slot < 0)
        return -1;
    system_font_colours[size_t(slot)] = colour;
    system_fonts[size_t(slot)].store(Font::getFont(face, style, size));
    return slot;
}

void Fonts::unloadFont(int slot)
{
    if (!validSlot(slot))
        return;
    system_fonts[size_t(slot)].store(nullptr);
    // exchange clears the table and returns the old one in one step, so only the call that finds a
    // bitmap font releases the image; a second unload of the slot releases nothing.
    if (bitmap_font_info[size_t(slot)].exchange(nullptr))
        m_images.unloadImageID(bitmap_font_image_ids[size_t(slot)]);
}

void Fonts::setFont(JavaPtr<Graphics> g, int slot)
{
    JavaPtr<Font> font = g && validSlot(slot) ? system_fonts[size_t(slot)].load() : nullptr;
    if (font)
        g->setFont(font);
    // Kept even for an invalid slot or one without a system font; drawCharsOrString checks it and
    // draws nothing for an empty or out-of-range slot.
    set_font = slot;
}

// Entry 1 of the character table holds the space advance in its low byte and a signed extra
// spacing in its high byte. Example: 0xFE05 gives a space of 5 and an extra of -2, so a space
// measures 3.
int Fonts::spaceAdvance(const JavaPtr<ShortArray>& info) { return info->length > 1 ? info->span()[1] & 0xFF : 0; }

int Fonts::extraSpacing(const JavaPtr<ShortArray>& info)
{
    return info->length > 1 ? int8_t(uint16_t(info->span()[1]) >> 8) : 0;
}

int Fonts::getBitmapFontCharacterIndex(int slot, unsigned short c)
{
    return validSlot(slot) ? indexIn(bitmap_font_info[size_t(slot)].load(), c) : -1;
}

int Fonts::indexIn(const JavaPtr<ShortArray>& info, unsigned short c)
{
    // Entry 0 is the glyph count; the glyph index is the code's position in the list that starts
    // at entry 2.
    if (!info || info->length < 1 || info->span()[0] <= 0)
        return -1;
    int glyphs = info->span()[0];
    // Clamped to the codes actually present, so a table claiming more glyphs than it holds is not
    // read past its end.
    if (glyphs > info->length - kGlyphsAt)
        glyphs = info->length - kGlyphsAt;
    // Codes are signed 16-bit values compared with the unsigned character, so U+8000 and above never match.
    for (int k = 0; k < glyphs; ++k) {
        if (int(info->span()[kGlyphsAt + k]) == int(c))
            return k;
    }
    return -1;
}

int Fonts::getCharWidth(int slot, unsigned short c)
{
    if (!validSlot(slot))
        return 0;
    if (JavaPtr<Font> font = system_fonts[size_t(slot)].load())
        return font->charWidth(c);
    JavaPtr<ShortArray> info = bitmap_font_info[size_t(slot)].load();
    if (!info)
        return 0;
    // A space never goes through the glyph list; its width comes from entry 1.
    if (c == ' ')
        return spaceAdvance(info) + extraSpacing(info);
    int k = indexIn(info, c);
    JavaPtr<ShortArray> advances = bitmap_font_metrics[size_t(slot)].load();
    // A character with no glyph, or with no entry in the advance table, measures 0.
    if (k < 0 || !advances || k >= advances->length)
        return 0;
    return advances->span()[k] + extraSpacing(info);
}

int Fonts::_FuSeD_mThD_1_getCharWidth(int slot, unsigned short c)
{
    if (!validSlot(slot))
        return 0;
    if (JavaPtr<Font> font = system_fonts[size_t(slot)].load())
        return font->charWidth(c);
    JavaPtr<ShortArray> info = bitmap_font_info[size_t(slot)].load();
    if (!info)
        return 0;
    if (c == ' ')
        return spaceAdvance(info) + extraSpacing(info);
    int k = indexIn(info, c);
    if (k < 0)
        return 0;
    // Measured from the image rather than the advance table, so this also gives widths for a slot
    // that has no advance table.
    int cropped = m_images.getImageDimension(bitmap_font_image_ids[size_t(slot)], k,
        ImageCache::DRAWIMAGETRANSFORM_NONE, ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH);
    return cropped < 0 ? 0 : cropped + extraSpacing(info);
}

int Fonts::getCharsWidth(int slot, JavaPtr<CharArray> chars)
{
    int total = 0;
    for (int i = 0; chars && i < chars->length; ++i)
        total += getCharWidth(slot, chars->span()[i]);
    return total;
}

int Fonts::getStringWidth(int slot, JavaPtr<String> s)
{
    int total = 0;
    for (int i = 0; s && i < s->count; ++i)
        total += getCharWidth(slot, s->units[i]);
    return total;
}

int Fonts::getMaxStringWidths(int slot, JavaPtr<StringArray> strings)
{
    int widest = 0;
    for (int i = 0; strings && i < strings->length; ++i) {
        int w = getStringWidth(slot, strings->span()[i]);
        if (w > widest)
            widest = w;
    }
    return widest;
}

int Fonts::getFontHeight(int slot)
{
    if (!validSlot(slot))
        return 0;
    if (JavaPtr<Font> font = system_fonts[size_t(slot)].load())
        return font->getHeight();
    if (bitmap_font_info[size_t(slot)].isNull())
        return 0;
    // The height of cell 0 stands for every glyph of the font.
    int h = m_images.getImageDimension(bitmap_font_image_ids[size_t(slot)], 0, ImageCache::DRAWIMAGETRANSFORM_NONE,
        ImageCache::IMAGEDIMENSION_CELL_HEIGHT);
    return h < 0 ? 0 : h;
}

void Fonts::drawString(JavaPtr<Graphics> g, JavaPtr<String> s, int x, int y, int anchor, int advance)
{
    if (s)
        drawCharsOrString(g, s, nullptr, 0, s->length(), x, y, anchor, advance);
}

void Fonts::drawChars(JavaPtr<Graphics> g, JavaPtr<CharArray> chars, int x, int y, int anchor, int advance)
{
    if (chars)
        drawCharsExtended(g, chars, 0, chars->length, x, y, anchor, advance);
}

void Fonts::drawCharsExtended(
    JavaPtr<Graphics> g, JavaPtr<CharArray> chars, int offset, int length, int x, int y, int anchor, int advance)
{
    drawCharsOrString(g, nullptr, chars, offset, length, x, y, anchor, advance);
}

void Fonts::drawCharsOrString(JavaPtr<Graphics> g, JavaPtr<String> s, JavaPtr<CharArray> chars, int offset, int length,
    int x, int y, int anchor, int advance)
{
    // Read once, so the whole draw uses one slot.
    const int f = set_font;
    if (!g || !validSlot(f))
        return;
    JavaPtr<Font> font = system_fonts[size_t(f)].load();
    JavaPtr<ShortArray> info = bitmap_font_info[size_t(f)].load();
    if (!font && !info)
        return;
    const unsigned short* units = s ? s->units : chars ? chars->span() : nullptr;
    const int available = s ? s->count : chars ? chars->length : 0;
    // The characters drawn: the requested run, cut to what the text holds.
    if (offset < 0 || offset > available)
        return;
    if (length > available - offset)
        length = available - offset;
    if (length < 0 || !units)
        return;
    // Culled by y before anchoring: with a screen height of 320 only y from -80 to 400 draws;
    // without a height source H is 0 and only y = 0 passes.
    const int H = m_screenHeight ? m_screenHeight() : 0;
    if (y < -(H >> 2) || y > (5 * H) >> 2)
        return;
    // A vertical anchor becomes TOP after moving y up by half or all of the font height, so both
    // drawing paths work from the top edge.
    if (anchor & G::VCENTER)
        y -= getFontHeight(f) / 2;
    else if (anchor & G::BOTTOM)
        y -= getFontHeight(f);
    if (anchor & (G::VCENTER | G::BOTTOM))
        anchor = (anchor & ~(G::VCENTER | G::BOTTOM)) | G::TOP;
    if (font)
        drawSystem(g, f, s, chars, units, offset, length, x, y, anchor, advance);
    else
        drawBitmap(g, f, info, units + offset, length, x, y, anchor, advance);
}

void Fonts::drawBitmap(const JavaPtr<Graphics>& g, int slot, const JavaPtr<ShortArray>& info,
    const unsigned short* text, int length, int x, int y, int anchor, int advance)
{
    const int image = bitmap_font_image_ids[size_t(slot)];
    // advance -1 means proportional spacing from getCharWidth; any other value is one fixed step
    // for every character, spaces included.
    const int spaceStep = advance == -1 ? getCharWidth(slot, ' ') : advance;
    const int cellWidth = m_images.getImageDimension(
        image, 0, ImageCache::DRAWIMAGETRANSFORM_NONE, ImageCache::IMAGEDIMENSION_CELL_WIDTH);
    if (anchor & (G::HCENTER | G::RIGHT)) {
        int total = 0;
        if (advance == -1) {
            for (int i = 0; i < length; ++i)
                total += getCharWidth(slot, text[i]);
        } else {
            total = length * advance;
        }
        // Example: a 40-pixel run moves x left by 20 for HCENTER and by 40 for RIGHT.
        x -= anchor & G::HCENTER ? total >> 1 : total;
    }
    for (int i = 0; i < length; ++i) {
        unsigned short c = text[i];
        if (c == ' ') {
            x += spaceStep;
            continue;
        }
        int k = indexIn(info, c);
        // A character with no glyph draws nothing and does not move the pen.
        if (k < 0)
            continue;
        // The cell is drawn so that its cropped pixels start at the pen position.
        int left = m_images.getImageDimension(
            image, k, ImageCache::DRAWIMAGETRANSFORM_NONE, ImageCache::IMAGEDIMENSION_CELL_CROPPED_TL_X);
        // Example: a cell width of 12 and a cropped x of 40 give a shift of 4.
        int shift = cellWidth > 0 ? left % cellWidth : 0;
        m_images.drawImageIDNoTransform(g, image, k, x - shift, y, G::TOP | G::LEFT);
        x += advance == -1 ? getCharWidth(slot, c) : advance;
    }
}

void Fonts::drawSystem(const JavaPtr<Graphics>& g, int slot, const JavaPtr<String>& s, const JavaPtr<CharArray>& chars,
    const unsigned short* text, int offset, int length, int x, int y, int anchor, int advance)
{
    // The slot's stored colour replaces the Graphics colour before drawing.
    g->setColor(system_font_colours[size_t(slot)]);
    if (advance == -1) {
        if (s)
            g->drawString(s, x, y, anchor); // the whole string, as the platform call takes it
        else
            g->drawChars(chars, offset, length, x, y, anchor);
        return;
    }
    // With a fixed advance the platform cannot place the run, so the horizontal anchor is applied
    // here and each character is drawn from its top-left.
    if (anchor & G::HCENTER)
        x -= (length * advance) / 2;
    else if (anchor & G::RIGHT)
        x -= length * advance;
    for (int i = 0; i < length; ++i) {
        g->drawChar(text[offset + i], x, y, G::TOP | G::LEFT);
        x += advance;
    }
}

void Fonts::drawSplitString(JavaPtr<Graphics> g, JavaPtr<StringArray> lines, int x, int y, int anchor, int lineHeight)
{
    if (!lines)
        return;
    const int n = lines->length;
    // VCENTER and BOTTOM are tested separately, so both flags together move y by one and a half
    // block heights; three lines of 10 with VCENTER alone start 15 above y.
    if (anchor & G::VCENTER)
        y -= (n * lineHeight) / 2;
    if (anchor & G::BOTTOM)
        y -= n * lineHeight;
    // Only the horizontal bits survive, with TOP added, so each line gets no vertical shift of its
    // own but is still culled by its own y.
    anchor = (anchor & (G::HCENTER | G::LEFT | G::RIGHT)) | G::TOP;
    for (int i = 0; i < n; ++i)
        drawString(g, lines->span()[i], x, y + i * lineHeight, anchor, -1);
}

} // namespace engine::text
