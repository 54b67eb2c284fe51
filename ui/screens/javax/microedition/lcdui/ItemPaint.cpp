#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

namespace {
    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;

    // The clip of g set to the whole screen, whatever its translation.
    void clipToScreen(const JavaPtr<Graphics>& g)
    {
        g->setClip(-g->getTranslateX(), -g->getTranslateY(), Display::screenWidth.load(), Display::screenHeight.load());
    }
}

void Item::paint(JavaPtr<Graphics> g)
{
    g->setColor(LCDUI_COLOR_FOREGROUND);
    if (label && label->length() > 0)
        g->drawString(label, x, y, TOP_LEFT);
    bool highlighted = form && form->m_highlightedItem.get() == this;
    StringItem* text = static_cast<StringItem*>(castAsTypeID(StringItem::TOLVclassTypeID));
    // A flowing text shows its highlight as inverted text instead of a box.
    if (highlighted && !(text && text->flowing)) {
        g->setColor(LCDUI_COLOR_HIGHLIGHTED_BORDER);
        g->drawRect(x, y, width, height);
    }
    if (castAsTypeID(CustomItem::TOLVclassTypeID))
        paintContentThroughImage(g);
    else
        paintContentDirect(g);
}

// Other kinds draw unclipped: their content may reach past their box.
void Item::paintContentDirect(const JavaPtr<Graphics>& g)
{
    JavaPtr<Font> font = g->getFont();
    int cx = g->getClipX(), cy = g->getClipY(), cw = g->getClipWidth(), ch = g->getClipHeight();
    int tx = g->getTranslateX(), ty = g->getTranslateY();
    clipToScreen(g);
    g->translate(x + contentX, y + contentY);
    paint(g, contentWidth, contentHeight);
    g->translate(tx - g->getTranslateX(), ty - g->getTranslateY());
    g->setClip(cx, cy, cw, ch);
    g->setFont(font);
}

// An application-drawn item paints into an image of its content size, so nothing it draws leaves its box.
void Item::paintContentThroughImage(const JavaPtr<Graphics>& g)
{
    // Image::createImage refuses an empty size; an item squeezed to nothing has nothing to show.
    if (contentWidth <= 0 || contentHeight <= 0)
        return;
    JavaPtr<Image> image = Image::createImage(contentWidth, contentHeight);
    JavaPtr<Graphics> ig = image->getGraphics();
    ig->setColor(LCDUI_COLOR_BACKGROUND);
    ig->fillRect(0, 0, contentWidth, contentHeight);
    ig->setColor(LCDUI_COLOR_FOREGROUND);
    paint(ig, contentWidth, contentHeight);
    int cx = g->getClipX(), cy = g->getClipY(), cw = g->getClipWidth(), ch = g->getClipHeight();
    clipToScreen(g);
    g->drawImage(image, x + contentX, y + contentY, TOP_LEFT);
    g->setClip(cx, cy, cw, ch);
}

} // namespace javax::microedition::lcdui
