/*
 * Holds a label, a text, a font and an appearance mode, and turns text and font into wrapped lines
 * and a content size for the form layout. Measuring happens only while the item belongs to a form;
 * without one no lines are built and the content size keeps its values. Each setter takes the
 * LCDUI lock and measures again, and paint draws the lines at the positions that wrapping left in
 * lineX and lineY.
 */
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

StringItem* StringItem::TOLVinvokeconstructor(JavaPtr<String> label, JavaPtr<String> text)
{
    return TOLVinvokeconstructor(label, text, PLAIN);
}

StringItem* StringItem::TOLVinvokeconstructor(JavaPtr<String> label, JavaPtr<String> text, int appearanceMode)
{
    Object::TOLVinvokeconstructor();
    init(label, text, appearanceMode, Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL));
    return this;
}

void StringItem::init(JavaPtr<String> newLabel, JavaPtr<String> newText, int mode, JavaPtr<Font> newFont)
{
    LcduiGuard ui(lcduiLock());
    label = newLabel;
    text = newText;
    appearanceMode = mode;
    font = newFont;
    // Old lines are dropped; the measuring call below builds new ones only when a form is set, so
    // lines come from addToForm or a later setter once the item is in a form.
    lines = nullptr;
    m_updatecontentHeightAndWidth();
}

bool StringItem::addToForm(Form* f)
{
    LcduiGuard ui(lcduiLock());
    bool added = Item::addToForm(f);
    // Only a successful add measures, since only then does usableFormWidth have a form to read.
    if (added)
        m_updatecontentHeightAndWidth();
    return added;
}

int StringItem::layoutInternal()
{
    // With neither size locked the item asks to expand in both directions; a locked size keeps the
    // layout as set.
    if (!widthLocked && !heightLocked)
        return layout | LAYOUT_EXPAND | LAYOUT_VEXPAND;
    return layout;
}

void StringItem::preferredSizeChanged() { m_updatecontentHeightAndWidth(); }

int StringItem::getMinContentHeight()
{
    if (widthLocked || heightLocked)
        return contentHeight;
    return measuringFont()->getHeight();
}

int StringItem::getMinContentWidth()
{
    if (widthLocked || heightLocked)
        return contentWidth;
    // Unlocked, the minimum width is a quarter of the screen: 240 pixels give 60.
    return Display::screenWidth.load() / 4;
}

int StringItem::getPrefContentWidth(int) { return contentWidth; }
int StringItem::getPrefContentHeight(int) { return contentHeight; }

int StringItem::getAppearanceMode() { return appearanceMode; }

JavaPtr<Font> StringItem::getFont()
{
    LcduiGuard ui(lcduiLock());
    return font;
}

JavaPtr<String> StringItem::getText()
{
    LcduiGuard ui(lcduiLock());
    return text;
}

void StringItem::setFont(JavaPtr<Font> newFont)
{
    LcduiGuard ui(lcduiLock());
    font = newFont;
    m_updatecontentHeightAndWidth();
}

void StringItem::setText(JavaPtr<String> newText)
{
    LcduiGuard ui(lcduiLock());
    text = newText;
    m_updatecontentHeightAndWidth();
}

JavaPtr<Font> StringItem::measuringFont() { return font ? font : Font::getDefaultFont(); }

void StringItem::m_updatecontentHeightAndWidth()
{
    if (!form)
        return;
    contentWidth = widthLocked ? preferredWidth : usableFormWidth();
    wrapTextLines(contentWidth);
    if (!lines)
        return;
    JavaPtr<Font> f = measuringFont();
    // A single line shrinks the width to its own: a 20-pixel "OK" in a 200-pixel form reports 20.
    // Several lines keep the wrap width.
    if (lines->length == 1)
        contentWidth = f->stringWidth(lines->span()[0]);
    // For example three lines of a 14-pixel font give 42.
    contentHeight = heightLocked ? preferredHeight : lines->length * f->getHeight();
}

void StringItem::paint(JavaPtr<Graphics> g, int, int)
{
    if (!lines)
        return;
    // The highlight colours apply only while the layout flows this item and the form highlights
    // it.
    bool highlighted = flowing && form && form->m_highlightedItem.get() == this;
    JavaPtr<Font> f = measuringFont();
    for (int i = 0; i < lines->length; ++i) {
        JavaPtr<String>& line = lines->span()[i];
        int lx = lineX->span()[i];
        int ly = lineY->span()[i];
        if (!highlighted) {
            g->setColor(LCDUI_COLOR_FOREGROUND);
        } else {
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
            g->fillRect(lx, ly, f->stringWidth(line), f->getHeight());
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_FOREGROUND);
        }
        g->drawString(line, lx, ly, Graphics::TOP | Graphics::LEFT);
    }
}

} // namespace javax::microedition::lcdui
