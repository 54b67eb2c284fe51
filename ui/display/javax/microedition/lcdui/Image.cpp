/*
 * Creates and manages Image pixel storage. allocate checks the size and mallocs four bytes per
 * pixel. The factories fill that buffer with white, from ARGB ints, or from a region of another
 * image through raster::blit with a transform, and record the transparency flags. In 2D-over-3D
 * mode the pixels go to a texture. An image without a pixel buffer is read back through its
 * Graphics, and the destructor frees the buffer and releases any texture.
 */
#include "javax/microedition/lcdui/Image.h"
#include "host/ImageCodecs.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/BuildConstants.h"
#include "raster/Raster.h"
#include <cstdlib>
#include <cstring>

namespace javax::microedition::lcdui {

Image::~Image()
{
    // The texture is released only when a cached Graphics exists; pixels may be null here, which
    // std::free accepts.
    if (ATTEMPTS_2D_OVER_3D) {
        if (cachedGraphics)
            removeTexture2DOver3D();
    }
    std::free(pixels);
    pixels = nullptr;
    cachedGraphics = nullptr;
}

Image* Image::TOLVinvokeconstructor()
{
    // Runs the base constructor and clears the cached Graphics; returns this so construction can
    // be chained.
    Object::TOLVinvokeconstructor();
    cachedGraphics = nullptr;
    return this;
}

namespace {

    void checkImageSize(int width, int height)
    {
        // Products are taken in size_t so a large width times height cannot wrap int before the
        // pixel limit is checked.
        if (width <= 0 || height <= 0 || width > host::kMaxImageSide || height > host::kMaxImageSide
            || size_t(width) * size_t(height) > host::kMaxImagePixels)
            throw java::lang::IllegalArgumentException();
    }

} // namespace

JavaPtr<Image> Image::allocate(int width, int height, bool isMutable)
{
    checkImageSize(width, height);
    JavaPtr<Image> img = jnew<Image>();
    // Four bytes per pixel, left uninitialised; a failed allocation is reported as
    // IllegalArgumentException.
    img->pixels = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
    if (!img->pixels)
        throw java::lang::IllegalArgumentException();
    img->mutable_ = isMutable;
    img->width = width;
    img->height = height;
    return img;
}

JavaPtr<Image> Image::createImage(int width, int height)
{
    if (!ATTEMPTS_2D_OVER_3D) {
        JavaPtr<Image> img = allocate(width, height, true);
        // Every byte set to 0xFF, which makes each R, G, B, A pixel opaque white.
        std::memset(img->pixels, 0xFF, size_t(width) * size_t(height) * 4);
        return img;
    }
    // Painted white straight into the texture: an off-screen picture of the whole screen is made at start-up.
    checkImageSize(width, height);
    JavaPtr<Image> img = jnew<Image>();
    img->mutable_ = true;
    img->width = width;
    img->height = height;
    JavaPtr<Texture2DOver3D> texture = Texture2DOver3D::withBufferFor(width, height);
    // Only the first width pixels of each texture row are set, at a row stride of the texture
    // width, which can be larger; this image never gets a pixel buffer.
    for (int32_t y = 0; y < height; ++y)
        std::memset(texture->texturePixels + size_t(y) * size_t(texture->textureWidth), 0xFF, size_t(width) * 4);
    img->adoptTexture2DOver3D(texture);
    return img;
}

JavaPtr<Image> Image::createRGBImage(const int* argb, int width, int height, bool processAlpha)
{
    if (!argb)
        throw java::lang::NullPointerException();
    JavaPtr<Image> img = allocate(width, height, false);
    size_t count = size_t(width) * size_t(height);
    raster::AlphaClass alpha;
    // The array must hold width x height values. Without processAlpha every pixel is made opaque
    // and no alpha is noted.
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = uint32_t(argb[i]);
        if (processAlpha) {
            img->pixels[i] = raster::argbToPixel(c);
            alpha.note(c >> 24);
        } else {
            img->pixels[i] = raster::argbToOpaquePixel(c);
        }
    }
    img->hasTransparentPixels = alpha.hasTransparentPixels;
    img->hasTranslucentPixels = alpha.hasTranslucentPixels;
    if (ATTEMPTS_2D_OVER_3D)
        img->prepareTextureFor2DOver3D();
    return img;
}

JavaPtr<Image> Image::createRGBImage(JavaPtr<JArray<int>> rgb, int width, int height, bool processAlpha)
{
    if (!rgb)
        throw java::lang::NullPointerException();
    if (width <= 0 || height <= 0)
        throw java::lang::IllegalArgumentException();
    // The product is widened: 65536 x 65536 would overflow int and slip past the length check.
    if (int64_t(width) * height > rgb->length)
        throw java::lang::ArrayIndexOutOfBoundsException();
    return createRGBImage(rgb->span(), width, height, processAlpha);
}

JavaPtr<Image> Image::createImage(JavaPtr<Image> source, int x, int y, int width, int height, int transform)
{
    if (!source)
        throw java::lang::NullPointerException();
    // An immutable source asked for its whole, untransformed area is returned as is, with no copy.
    if (!source->mutable_ && x == 0 && y == 0 && transform == 0 && width == source->width && height == source->height)
        return source;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || int64_t(x) + width > source->width
        || int64_t(y) + height > source->height)
        throw java::lang::IllegalArgumentException();

    // The region is read straight from the source's buffer, or first read back through its Graphics when the
    // pixels live in a texture.
    raster::Source from { source->pixels, source->width, source->width, source->height };
    raster::Rect region { x, y, width, height };
    JavaPtr<JArray<int>> readBack;
    if (!source->pixels) {
        size_t count = size_t(width) * size_t(height);
        readBack = new JArray<int>(int(count));
        source->getRGB(readBack, 0, width, x, y, width, height);
        // getRGB gives ARGB ints, which are converted in place to the pixel format before
        // blitting.
        for (size_t i = 0; i < count; ++i)
            readBack->span()[i] = int(raster::argbToPixel(uint32_t(readBack->span()[i])));
        from = { reinterpret_cast<const uint32_t*>(readBack->span()), width, width, height };
        region = { 0, 0, width, height };
    }

    bool swap = raster::swapsAxes(transform);
    // Axis-swapping transforms swap the output size, e.g. a 30 x 20 region becomes a 20 x 30
    // image.
    JavaPtr<Image> img = allocate(swap ? height : width, swap ? width : height, false);
    raster::Target target { img->pixels, img->width, img->width, img->height };
    raster::blit(target, { 0, 0, img->width, img->height }, from, region, transform, raster::PixelRule::Copy);
    // The transparency flags come from the whole source, not only from the region.
    img->hasTransparentPixels = source->hasTransparentPixels;
    img->hasTranslucentPixels = source->hasTranslucentPixels;
    if (ATTEMPTS_2D_OVER_3D)
        img->prepareTextureFor2DOver3D();
    return img;
}

// Transform 20 acts as the identity but never takes the shortcut that returns the source itself.
JavaPtr<Image> Image::createImage(JavaPtr<Image> source)
{
    if (!source)
        throw java::lang::NullPointerException();
    return createImage(source, 0, 0, source->width, source->height, 20);
}

JavaPtr<Graphics> Image::getGraphics()
{
    if (cachedGraphics)
        return cachedGraphics;
    // Without a cached Graphics a new one is made on each call and not stored; an image without
    // pixels gets no software target.
    JavaPtr<Graphics> g = jnew<Graphics>();
    if (pixels)
        g->setSoftwareTarget(pixels, width, height);
    return g;
}

int Image::getHeight() { return height; }
int Image::getWidth() { return width; }
bool Image::isMutable() { return mutable_; }

void Image::getRGB(JavaPtr<JArray<int>> argb, int offset, int scanlength, int x, int y, int w, int h)
{
    // Reads through getGraphics, so each call without a cached Graphics builds a new one.
    getGraphics()->getRGB(argb, offset, scanlength, x, y, w, h);
}

} // namespace javax::microedition::lcdui
