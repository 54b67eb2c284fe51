#pragma once
#include "JArray.h"
#include "java/lang/String.h"

namespace java::io {
class InputStream;
}

namespace javax::microedition::lcdui {

class Graphics;
class Texture2DOver3D;

// A rectangle of pixels (bytes R, G, B, A, stride = width). In 2D-over-3D mode the pixels move into a texture
// right after creation and the image keeps the Graphics that draws into it instead.
class Image : public java::lang::Object {
public:
    bool mutable_ = false; // "mutable" in the platform API; the name is taken by the language
    int32_t width = 0;
    int32_t height = 0;
    JavaPtr<Graphics> cachedGraphics;
    uint32_t* pixels = nullptr; // owned, from the C allocator
    bool hasTransparentPixels = false;
    bool hasTranslucentPixels = false;

    ~Image() override;
    TOLV_CLASS(Image, "javax.microedition.lcdui.Image", java::lang::Object)
    Image* TOLVinvokeconstructor();

    virtual JavaPtr<Graphics> getGraphics();
    virtual int getHeight();
    virtual void getRGB(JavaPtr<JArray<int>> argb, int offset, int scanlength, int x, int y, int width, int height);
    virtual int getWidth();
    virtual bool isMutable();

    static JavaPtr<Image> createImage(int width, int height);
    static JavaPtr<Image> createRGBImage(const int* argb, int width, int height, bool processAlpha);
    static JavaPtr<Image> createRGBImage(JavaPtr<JArray<int>> rgb, int width, int height, bool processAlpha);
    static JavaPtr<Image> createImage(JavaPtr<Image> source, int x, int y, int width, int height, int transform);
    static JavaPtr<Image> createImage(JavaPtr<Image> source);
    static JavaPtr<Image> createImage(JavaPtr<JArray<signed char>> data, int offset, int length);
    static JavaPtr<Image> createImage(JavaPtr<java::io::InputStream> stream);
    static JavaPtr<Image> createImage(JavaPtr<java::lang::String> name);

    // Texture hand-over and release marking of the 2D-over-3D mode. adoptTexture2DOver3D takes a texture that
    // already holds the image (made by withBufferFor for its size, so no pixel buffer is needed first).
    void prepareTextureFor2DOver3D();
    void adoptTexture2DOver3D(const JavaPtr<Texture2DOver3D>& texture);
    void removeTexture2DOver3D();

    // An immutable image decoded from PNG or JPEG bytes; null for anything else or data that does not decode.
    static JavaPtr<Image> createImageFromBytes(const uint8_t* data, size_t length);
    // A new image of width x height with an uninitialised pixel buffer; throws IllegalArgumentException for
    // sizes that are not positive or too large.
    static JavaPtr<Image> allocate(int width, int height, bool isMutable);
};

} // namespace javax::microedition::lcdui
