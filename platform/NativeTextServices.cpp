/*
 * Bridges UTF-16 unit arrays from C-style callers to the host's native text and image codecs. Font
 * height and string width are 0 when the host has no native text. Strings are drawn into a pixel
 * buffer the caller supplies. UTF-8 text and decoded JPEG pixels come back in memory from malloc.
 */
#include "NativeTextServices.h"
#include "host/ImageCodecs.h"
#include "host/NativeText.h"
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A null pointer or a count of zero or less gives an empty view, so the measure, draw and encode
// steps all get no text.
std::u16string_view unitsOf(const unsigned short* chars, int count)
{
    if (!chars || count <= 0)
        return {};
    return std::u16string_view(reinterpret_cast<const char16_t*>(chars), size_t(count));
}

} // namespace

int getNativeUIFont(int flags) { return host::nativeFontSlot(flags); }

int getNativeFontHeight(int flags)
{
    host::NativeText* text = host::nativeText();
    return text ? text->fontHeight(flags) : 0;
}

int getNativeStringWidth(const unsigned short* chars, int count, int flags)
{
    host::NativeText* text = host::nativeText();
    return text ? text->stringWidth(unitsOf(chars, count), flags) : 0;
}

void renderNativeString(const unsigned short* chars, int count, unsigned int* pixels, int width, int height, int x,
    int y, int colour, int flags, int clipX, int clipY, int clipWidth, int clipHeight)
{
    host::NativeText* text = host::nativeText();
    // With no target buffer, no native text or a size of zero or less, nothing is drawn.
    if (!pixels || !text || width <= 0 || height <= 0)
        return;
    host::ClipRect clip { clipX, clipY, clipWidth, clipHeight };
    // Only the low 24 bits of colour are passed on, so any alpha bits in the argument are dropped.
    text->renderString(unitsOf(chars, count), reinterpret_cast<uint8_t*>(pixels), width, height, x, y,
        uint32_t(colour) & 0xFFFFFF, flags, clip);
}

char* utf8EncodeString(const unsigned short* chars, int count)
{
    std::string bytes = host::utf8EncodeUnits(unitsOf(chars, count));
    // Adds one byte for the terminator, so empty input still returns a one-byte "" string.
    char* out = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    return out;
}

unsigned char* decodeJPEGtoRGB(const unsigned char* bytes, int length, int* width, int* height)
{
    *width = -1;
    *height = -1;
    if (!bytes || length <= 0)
        return nullptr;
    host::DecodedImage image;
    // After a failed decode the outputs still receive whatever size the decoder left in image,
    // while empty input leaves them at -1.
    bool decoded = host::decodeJpeg(bytes, size_t(length), image);
    *width = image.width;
    *height = image.height;
    if (!decoded)
        return nullptr;
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(image.pixels.size()));
    if (!pixels)
        return nullptr;
    std::memcpy(pixels, image.pixels.data(), image.pixels.size());
    return pixels;
}
