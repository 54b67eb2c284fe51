/*
 * Declares the image form item, which keeps its image, alternate text and appearance mode as
 * public fields. It overrides Item's layout and content-size hooks so the item's size follows the
 * image. The two constructors and init fill the fields. The image and alt-text accessors take the
 * LCDUI lock.
 */
#pragma once
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

class Image;

// One image under an optional label, drawn unscaled at the content box's corner.
class ImageItem : public Item {
public:
    JavaPtr<Image> image;
    JavaPtr<java::lang::String> altText;
    // Stored as passed to init; it defaults to PLAIN (0).
    int32_t appearanceMode = 0;

    // These repeat Item's layout values with the same numbers, so ImageItem::LAYOUT_* and
    // Item::LAYOUT_* can be used interchangeably.
    static constexpr int32_t LAYOUT_DEFAULT = 0;
    static constexpr int32_t LAYOUT_LEFT = 1;
    static constexpr int32_t LAYOUT_RIGHT = 2;
    static constexpr int32_t LAYOUT_CENTER = 3;
    static constexpr int32_t LAYOUT_NEWLINE_BEFORE = 0x100;
    static constexpr int32_t LAYOUT_NEWLINE_AFTER = 0x200;

    TOLV_CLASS(ImageItem, "javax.microedition.lcdui.ImageItem", Item)
    ImageItem* TOLVinvokeconstructor(
        JavaPtr<java::lang::String> label, JavaPtr<Image> image, int layout, JavaPtr<java::lang::String> altText);
    ImageItem* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, JavaPtr<Image> image, int layout,
        JavaPtr<java::lang::String> altText, int appearanceMode);
    void init(JavaPtr<java::lang::String> label, JavaPtr<Image> image, int layout, JavaPtr<java::lang::String> altText,
        int appearanceMode);

    int getLayout() override;
    void setLayout(int layout) override;
    int layoutInternal() override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;

    virtual JavaPtr<java::lang::String> getAltText();
    virtual int getAppearanceMode();
    virtual JavaPtr<Image> getImage();
    virtual void setAltText(JavaPtr<java::lang::String> text);
    virtual void setImage(JavaPtr<Image> img);

private:
    // Both helpers give zero when there is no image.
    int imageWidth();
    int imageHeight();
};

} // namespace javax::microedition::lcdui
