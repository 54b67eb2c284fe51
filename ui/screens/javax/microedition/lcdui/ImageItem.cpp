/*
 * Holds an image, its alternate text and an appearance mode for a form item, and reports the
 * image's own pixel size as both the minimum and preferred content size. The inherited Item
 * getters then add only the margins and the label. Painting draws the image unscaled at the
 * content origin. Without an image, the expand flags are dropped from the layout.
 */
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

using java::lang::String;

ImageItem* ImageItem::TOLVinvokeconstructor(JavaPtr<String> label, JavaPtr<Image> img, int layout, JavaPtr<String> alt)
{
    // The four-argument form uses the PLAIN appearance mode.
    return TOLVinvokeconstructor(label, img, layout, alt, PLAIN);
}

ImageItem* ImageItem::TOLVinvokeconstructor(
    JavaPtr<String> label, JavaPtr<Image> img, int layout, JavaPtr<String> alt, int mode)
{
    Object::TOLVinvokeconstructor();
    // Every field is set in one locked step, after the base object is constructed.
    init(label, img, layout, alt, mode);
    return this;
}

void ImageItem::init(JavaPtr<String> newLabel, JavaPtr<Image> img, int newLayout, JavaPtr<String> alt, int mode)
{
    LcduiGuard ui(lcduiLock());
    label = newLabel;
    image = img;
    layout = newLayout;
    altText = alt;
    appearanceMode = mode;
}

int ImageItem::getLayout() { return Item::getLayout(); }
void ImageItem::setLayout(int newLayout) { Item::setLayout(newLayout); }

// Example: layout 0x2801 (LAYOUT_VEXPAND | LAYOUT_EXPAND | LAYOUT_LEFT) with no image yields
// 0x0001; with an image it passes through unchanged.
int ImageItem::layoutInternal()
{
    // Without an image there is nothing to grow.
    return image ? layout : layout & ~(LAYOUT_EXPAND | LAYOUT_VEXPAND);
}

// A missing image counts as size zero, so an empty item takes only its margins and label.
int ImageItem::imageWidth() { return image ? image->getWidth() : 0; }
int ImageItem::imageHeight() { return image ? image->getHeight() : 0; }
int ImageItem::getMinContentHeight() { return imageHeight(); }
int ImageItem::getMinContentWidth() { return imageWidth(); }
int ImageItem::getPrefContentWidth(int) { return imageWidth(); }
// The constraint argument is ignored, because the image cannot reflow.
int ImageItem::getPrefContentHeight(int) { return imageHeight(); }

void ImageItem::paint(JavaPtr<Graphics> g, int, int) { g->drawImage(image, 0, 0, Graphics::TOP | Graphics::LEFT); }

JavaPtr<String> ImageItem::getAltText()
{
    LcduiGuard ui(lcduiLock());
    return altText;
}

int ImageItem::getAppearanceMode() { return appearanceMode; }

JavaPtr<Image> ImageItem::getImage()
{
    LcduiGuard ui(lcduiLock());
    return image;
}

void ImageItem::setAltText(JavaPtr<String> text)
{
    LcduiGuard ui(lcduiLock());
    altText = text;
}

void ImageItem::setImage(JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    image = img;
}

} // namespace javax::microedition::lcdui
