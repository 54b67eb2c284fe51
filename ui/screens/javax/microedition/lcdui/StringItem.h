#pragma once
// A text under an optional label, word-wrapped for the width the form offers. Its wrapTextLine is the one line
// wrapper of the high-level screens. While the form layout flows the text over several rows (flowing set),
// the line arrays hold what the layout placed: x in form coordinates, y from the item's first line.
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

class StringItem : public Item {
public:
    JavaPtr<JArray<JavaPtr<java::lang::String>>> lines;
    JavaPtr<JArray<int>> lineX;
    JavaPtr<JArray<int>> lineY;
    bool flowing = false;
    int32_t flowX = 0;
    int32_t flowY = 0;
    int32_t flowRow = 0;
    JavaPtr<java::lang::String> text;
    JavaPtr<Font> font;
    int32_t appearanceMode = 0;

    TOLV_CLASS(StringItem, "javax.microedition.lcdui.StringItem", Item)
    StringItem* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text);
    StringItem* TOLVinvokeconstructor(
        JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text, int appearanceMode);
    void init(
        JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text, int appearanceMode, JavaPtr<Font> font);

    bool addToForm(Form* f) override;
    int layoutInternal() override;
    void preferredSizeChanged() override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;

    virtual int getAppearanceMode();
    virtual JavaPtr<Font> getFont();
    virtual JavaPtr<java::lang::String> getText();
    virtual void setFont(JavaPtr<Font> font);
    virtual void setText(JavaPtr<java::lang::String> text);

    // The line of text that begins at start and fits in maxWidth pixels; nextStart gets where the rest begins
    // (-1 when nothing is left), hyphenated whether a "-" was added. Either out-parameter may be null. Null
    // for a null text or font.
    static JavaPtr<java::lang::String> wrapTextLine(int start, int maxWidth, int* nextStart, bool* hyphenated,
        JavaPtr<java::lang::String> text, JavaPtr<Font> font);
    void wrapTextLines(int width);
    void m_updatecontentHeightAndWidth();
    // The font that wraps and measures: the item's own, or the default font while it has none.
    JavaPtr<Font> measuringFont();
};

} // namespace javax::microedition::lcdui
