// The quiz's own bitmap-font form: glyph sheet at base + 2 and an advance table at base + 1, so widths come
// from the table rather than from the glyphs' ink.
#include "HookCanvas.h"

int HookCanvas::loadBitmapFont(int base, int imageArgument) { return fonts.loadBitmapFont(base, imageArgument); }

int HookCanvas::getCharWidth(int slot, unsigned short c) { return fonts.getCharWidth(slot, c); }
