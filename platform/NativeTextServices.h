#pragma once
// The system font for Font and Graphics (used only when RENDER_SYSTEM_FONT_USING_NATIVE_FONT is set) and
// JPEG decoding for Image. Text arrives as UTF-16 units.

// The font cache slot (0..8) of the flags: bit 0 bold, bit 1 italic, (flags >> 3) & 3 the size.
int getNativeUIFont(int flags);
// Height of "thqy" in the font, in pixels.
int getNativeFontHeight(int flags);
int getNativeStringWidth(const unsigned short* chars, int count, int flags);
// Draws into width x height pixels, bytes R, G, B, A (premultiplied), rows top first; nothing outside the
// clip is touched. colour is 0xRRGGBB. A null pixel buffer does nothing.
void renderNativeString(const unsigned short* chars, int count, unsigned int* pixels, int width, int height, int x,
    int y, int colour, int flags, int clipX, int clipY, int clipWidth, int clipHeight);
// A new zero-terminated UTF-8 text (malloc'd, the caller frees it); each surrogate unit is encoded alone.
char* utf8EncodeString(const unsigned short* chars, int count);

// Decodes a JPEG into width x height pixels that read as little-endian words 0xAARRGGBB (bytes B, G, R, A),
// malloc'd for the caller to free. Null on failure, with the sizes 0 for data that does not decode and -1
// when decoding never began.
unsigned char* decodeJPEGtoRGB(const unsigned char* bytes, int length, int* width, int* height);
