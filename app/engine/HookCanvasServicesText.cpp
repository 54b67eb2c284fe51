// The canvas's text and font operations: the language table, the encoded strings, the line breaker and the
// font slots do the work. splitString goes through the canvas's own operations, as its callers expect.
#include "HookCanvas.h"

using engine::text::EncString;
using java::lang::String;
using javax::microedition::lcdui::Graphics;

// Language loading, encoded-string lookup by text id and language names go through the texts
// member.
void HookCanvas::loadLanguage(int language) { texts.loadLanguage(language); }

// Conversion between String and the encoded byte form is a static EncString call, not made through
// texts.
JavaPtr<String> HookCanvas::getStringFromENCString(JavaPtr<ByteArray> enc)
{
    return EncString::getStringFromENCString(enc);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::getENCStringFromString(JavaPtr<String> s)
{
    return EncString::getENCStringFromString(s);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::getENCString(int textId) { return texts.getENCString(textId); }

JavaPtr<String> HookCanvas::getString(int textId) { return texts.getString(textId); }

// Line breaking goes to the splitter member with a font slot and a width.
JavaPtr<HookCanvas::StringArray> HookCanvas::splitENCString(JavaPtr<ByteArray> enc, int font, int width)
{
    return splitter.splitENCString(enc, font, width);
}

JavaPtr<HookCanvas::StringArray> HookCanvas::splitString(JavaPtr<String> text, int font, int width)
{
    // Converts to the encoded form first and then goes through this canvas's own splitENCString,
    // so both entry points break lines the same way.
    return splitENCString(getENCStringFromString(text), font, width);
}

// The insert operations are EncString statics; each returns the same type as its first argument,
// encoded bytes or a String.
JavaPtr<HookCanvas::ByteArray> HookCanvas::insertENCStringIntoENCString(
    JavaPtr<ByteArray> enc, JavaPtr<String> placeholder, JavaPtr<ByteArray> value)
{
    return EncString::insertENCStringIntoENCString(enc, placeholder, value);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::insertStringIntoENCString(
    JavaPtr<ByteArray> enc, JavaPtr<String> placeholder, JavaPtr<String> value)
{
    return EncString::insertStringIntoENCString(enc, placeholder, value);
}

JavaPtr<String> HookCanvas::insertENCStringIntoString(
    JavaPtr<String> text, JavaPtr<String> placeholder, JavaPtr<ByteArray> value)
{
    return EncString::insertENCStringIntoString(text, placeholder, value);
}

// Font operations address a slot number; the loaders return whatever fonts gives back, and
// unloadFont takes a slot in the same way.
int HookCanvas::loadSystemFont(int face, int style, int size, int colour)
{
    return fonts.loadSystemFont(face, style, size, colour);
}

int HookCanvas::_FuSeD_mThD_1_loadBitmapFont(int base, int imageArgument)
{
    return fonts._FuSeD_mThD_1_loadBitmapFont(base, imageArgument);
}

void HookCanvas::unloadFont(int slot) { fonts.unloadFont(slot); }

int HookCanvas::getBitmapFontCharacterIndex(int slot, unsigned short c)
{
    return fonts.getBitmapFontCharacterIndex(slot, c);
}

int HookCanvas::getFontHeight(int slot) { return fonts.getFontHeight(slot); }

// Measures a whole array of strings in one call; the other width queries take one string, one char
// array or one character.
int HookCanvas::getMaxStringWidths(int slot, JavaPtr<StringArray> strings)
{
    return fonts.getMaxStringWidths(slot, strings);
}

int HookCanvas::getStringWidth(int slot, JavaPtr<String> s) { return fonts.getStringWidth(slot, s); }

int HookCanvas::getCharsWidth(int slot, JavaPtr<JArray<unsigned short>> chars)
{
    return fonts.getCharsWidth(slot, chars);
}

int HookCanvas::_FuSeD_mThD_1_getCharWidth(int slot, unsigned short c)
{
    return fonts._FuSeD_mThD_1_getCharWidth(slot, c);
}

void HookCanvas::setFont(JavaPtr<Graphics> g, int slot) { fonts.setFont(g, slot); }

// Passes the String and the char array, with offset and length, together to fonts.
void HookCanvas::drawCharsOrString(JavaPtr<Graphics> g, JavaPtr<String> s, JavaPtr<JArray<unsigned short>> chars,
    int offset, int length, int x, int y, int anchor, int advance)
{
    fonts.drawCharsOrString(g, s, chars, offset, length, x, y, anchor, advance);
}

void HookCanvas::drawCharsExtended(JavaPtr<Graphics> g, JavaPtr<JArray<unsigned short>> chars, int offset, int length,
    int x, int y, int anchor, int advance)
{
    fonts.drawCharsExtended(g, chars, offset, length, x, y, anchor, advance);
}

void HookCanvas::drawChars(
    JavaPtr<Graphics> g, JavaPtr<JArray<unsigned short>> chars, int x, int y, int anchor, int advance)
{
    fonts.drawChars(g, chars, x, y, anchor, advance);
}

void HookCanvas::drawString(JavaPtr<Graphics> g, JavaPtr<String> s, int x, int y, int anchor, int advance)
{
    fonts.drawString(g, s, x, y, anchor, advance);
}

// Draws lines already split, of the type splitString returns, with the line height given by the
// caller.
void HookCanvas::drawSplitString(
    JavaPtr<Graphics> g, JavaPtr<StringArray> lines, int x, int y, int anchor, int lineHeight)
{
    fonts.drawSplitString(g, lines, x, y, anchor, lineHeight);
}

JavaPtr<String> HookCanvas::getLanguageIDString(int language) { return texts.getLanguageIDString(language); }

// insertString and insertStringIntoString are separate EncString statics taking the same
// arguments.
JavaPtr<String> HookCanvas::insertString(JavaPtr<String> text, JavaPtr<String> placeholder, JavaPtr<String> value)
{
    return EncString::insertString(text, placeholder, value);
}

JavaPtr<String> HookCanvas::insertStringIntoString(
    JavaPtr<String> text, JavaPtr<String> placeholder, JavaPtr<String> value)
{
    return EncString::insertStringIntoString(text, placeholder, value);
}

JavaPtr<String> HookCanvas::replaceHardSpaces(JavaPtr<String> s) { return EncString::replaceHardSpaces(s); }
