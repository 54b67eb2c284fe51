#pragma once
// The two font slots of the canvas and all text drawing. A slot holds a system font (drawn by Graphics in a
// fixed colour) or a bitmap font: a character table, an advance table and a glyph image with one cell per
// glyph in the image cache. A slot that holds neither, and the slot -1, draw nothing and measure 0.
//
// The loading thread fills slots while the game thread draws with the others, so the slot tables are locked
// holders and atomics; every operation takes its own copy of a slot's tables once and works on that.
#include "JArray.h"
#include "engine/images/ImageCache.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/SharedRef.h"
#include <array>
#include <atomic>
#include <functional>

namespace engine::text {

class Fonts {
public:
    using Font = javax::microedition::lcdui::Font;
    using Graphics = javax::microedition::lcdui::Graphics;
    using String = java::lang::String;
    using ShortArray = JArray<short>;
    using CharArray = JArray<unsigned short>;
    using StringArray = JArray<JavaPtr<String>>;
    // The canvas's getResourceShortArray(id).
    using ShortArrayReader = std::function<JavaPtr<ShortArray>(int id)>;
    // PARAM_VZ_BASE_SCREEN_HEIGHT, which the device details set after start-up.
    using ScreenHeight = std::function<int()>;

    static constexpr int PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE = 2;

    Fonts(ImageCache& images, ShortArrayReader shorts, ScreenHeight baseScreenHeight);

    // Slot tables (statics of the canvas), indexed by slot.
    std::array<platform::SharedRef<Font>, PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE> system_fonts;
    std::array<std::atomic<int>, PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE> system_font_colours {};
    std::array<std::atomic<int>, PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE> bitmap_font_image_ids {};
    std::array<platform::SharedRef<ShortArray>, PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE> bitmap_font_info;
    std::array<platform::SharedRef<ShortArray>, PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE> bitmap_font_metrics;
    std::atomic<int> set_font { -1 };

    // The four-resource font (character table, advance table, glyph image, its palette) and the template's
    // two-resource form (character table, glyph image; advances are the glyph cells' cropped widths). The slot,
    // or -1 when both slots hold other fonts.
    int loadBitmapFont(int base, int imageArgument);
    int _FuSeD_mThD_1_loadBitmapFont(int base, int imageArgument);
    int loadSystemFont(int face, int style, int size, int colour);
    void unloadFont(int slot);
    void setFont(JavaPtr<Graphics> g, int slot);

    int getBitmapFontCharacterIndex(int slot, unsigned short c);
    // Advance of one character: from the advance table, or in the template's form from the glyph cell.
    int getCharWidth(int slot, unsigned short c);
    int _FuSeD_mThD_1_getCharWidth(int slot, unsigned short c);
    int getCharsWidth(int slot, JavaPtr<CharArray> chars);
    int getStringWidth(int slot, JavaPtr<String> s);
    int getMaxStringWidths(int slot, JavaPtr<StringArray> strings);
    int getFontHeight(int slot);

    // Draws s when it is not null, else chars[offset, offset + length), in the slot set_font names. advance -1
    // is proportional, any other value a fixed advance per character.
    void drawCharsOrString(JavaPtr<Graphics> g, JavaPtr<String> s, JavaPtr<CharArray> chars, int offset, int length,
        int x, int y, int anchor, int advance);
    void drawString(JavaPtr<Graphics> g, JavaPtr<String> s, int x, int y, int anchor, int advance);
    void drawChars(JavaPtr<Graphics> g, JavaPtr<CharArray> chars, int x, int y, int anchor, int advance);
    void drawCharsExtended(
        JavaPtr<Graphics> g, JavaPtr<CharArray> chars, int offset, int length, int x, int y, int anchor, int advance);
    void drawSplitString(JavaPtr<Graphics> g, JavaPtr<StringArray> lines, int x, int y, int anchor, int lineHeight);

private:
    bool validSlot(int slot) const { return slot >= 0 && slot < PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE; }
    bool isFree(int slot) const
    {
        return system_fonts[size_t(slot)].isNull() && bitmap_font_info[size_t(slot)].isNull();
    }
    static int indexIn(const JavaPtr<ShortArray>& info, unsigned short c);
    int loadFont(int base, int imageArgument, bool withAdvances);
    // Space advance (low byte) and extra spacing (signed high byte) of element 1 of a character table.
    static int spaceAdvance(const JavaPtr<ShortArray>& info);
    static int extraSpacing(const JavaPtr<ShortArray>& info);
    void drawBitmap(const JavaPtr<Graphics>& g, int slot, const JavaPtr<ShortArray>& info, const unsigned short* text,
        int length, int x, int y, int anchor, int advance);
    void drawSystem(const JavaPtr<Graphics>& g, int slot, const JavaPtr<String>& s, const JavaPtr<CharArray>& chars,
        const unsigned short* text, int offset, int length, int x, int y, int anchor, int advance);

    ImageCache& m_images;
    ShortArrayReader m_shorts;
    ScreenHeight m_screenHeight;
};

} // namespace engine::text
