#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "gl2d/TextureRegistry.h"
#include "host/PictureMemory.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstdlib>
#include <cstring>

namespace javax::microedition::lcdui {

namespace {

    int32_t powerOfTwoAtLeast(int32_t n)
    {
        int32_t p = 2;
        while (p < n)
            p *= 2;
        return p;
    }

} // namespace

// The buffer is freed whatever releaseOnDestroy says: it is owned memory nobody else can free. The GL name
// is handed to the drawing thread, since this may run on a thread without the context.
Texture2DOver3D::~Texture2DOver3D()
{
    if (releaseOnDestroy && textureName != -1)
        gl2d::queueTextureNameForDeletion(textureName);
    freeBuffer();
}

void Texture2DOver3D::freeBuffer()
{
    freeTexturePixels();
    std::free(uploadedPixels);
    uploadedPixels = nullptr;
}

void Texture2DOver3D::freeTexturePixels()
{
    host::freePictureMemory(texturePixels, size_t(textureWidth) * size_t(textureHeight) * 4);
    texturePixels = nullptr;
}

Texture2DOver3D* Texture2DOver3D::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

JavaPtr<Texture2DOver3D> Texture2DOver3D::withBufferFor(int width, int height)
{
    JavaPtr<Texture2DOver3D> t = jnew<Texture2DOver3D>();
    t->textureWidth = powerOfTwoAtLeast(width);
    t->textureHeight = powerOfTwoAtLeast(height);
    // A full-screen image's buffer is mapped memory: already zero, and filled with few page faults.
    t->texturePixels
        = static_cast<uint32_t*>(host::allocatePictureMemory(size_t(t->textureWidth) * size_t(t->textureHeight) * 4));
    if (!t->texturePixels)
        throw java::lang::IllegalArgumentException();
    return t;
}

void Image::prepareTextureFor2DOver3D()
{
    JavaPtr<Texture2DOver3D> texture = Texture2DOver3D::withBufferFor(width, height);
    if (pixels) {
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(texture->texturePixels + size_t(y) * size_t(texture->textureWidth),
                pixels + size_t(y) * size_t(width), size_t(width) * 4);
    }
    std::free(pixels);
    pixels = nullptr;
    adoptTexture2DOver3D(texture);
}

void Image::adoptTexture2DOver3D(const JavaPtr<Texture2DOver3D>& texture)
{
    texture->uploadsAdjustedAlpha = hasTranslucentPixels;

    JavaPtr<Graphics> g = jnew<Graphics>();
    g->setSoftwareTarget(nullptr, width, height);
    g->targetTexture = texture;
    g->textureOriginX = 0;
    g->textureOriginY = 0;
    cachedGraphics = g;

    gl2d::registerTexture(texture);
}

void Image::removeTexture2DOver3D()
{
    if (cachedGraphics && cachedGraphics->targetTexture)
        cachedGraphics->targetTexture->markedForRelease.store(true);
}

} // namespace javax::microedition::lcdui
