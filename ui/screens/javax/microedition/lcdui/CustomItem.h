#pragma once
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

// The base of application-drawn items. The application gives the content sizes and the drawing; the form
// paints it through an image of the content size (Item::paint), so nothing it draws leaves its content box.
class CustomItem : public Item {
public:
    static constexpr int32_t NONE = 0;
    static constexpr int32_t TRAVERSE_HORIZONTAL = 1;
    static constexpr int32_t TRAVERSE_VERTICAL = 2;
    static constexpr int32_t KEY_PRESS = 4;
    static constexpr int32_t KEY_RELEASE = 8;
    static constexpr int32_t KEY_REPEAT = 0x10;
    static constexpr int32_t POINTER_PRESS = 0x20;
    static constexpr int32_t POINTER_RELEASE = 0x40;
    static constexpr int32_t POINTER_DRAG = 0x80;

    TOLV_CLASS(CustomItem, "javax.microedition.lcdui.CustomItem", Item)
    CustomItem* TOLVinvokeconstructor(JavaPtr<java::lang::String> label);

    int getInteractionModes();
    int getMinimumWidth() override;
    int getMinimumHeight() override;
    int getMinContentHeight() override = 0;
    int getMinContentWidth() override = 0;
    int getPrefContentWidth(int h) override = 0;
    int getPrefContentHeight(int w) override = 0;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;
    void sizeChanged(int w, int h) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void keyRepeated(int keyCode) override;
    void pointerPressed(int x, int y) override;
    void pointerDragged(int x, int y) override;
    void pointerReleased(int x, int y) override;
    void showNotify() override;
    void hideNotify() override;
    bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout) override;
    void traverseOut() override;
    void invalidate() override;
    void repaint() override;
    void repaint(int x, int y, int w, int h);
    int getGameAction(int keyCode) override;
};

} // namespace javax::microedition::lcdui
