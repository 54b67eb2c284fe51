#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "gl2d/TextureRegistry.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace javax::microedition::lcdui {

namespace {

    int32_t powerOfTwoAtLeast(int32_t n)
    {
        int32_t p = 2;
        while (p < n)
            p *= 2;
        return p;
    }

    constexpr size_t kHugePage = size_t(2) << 20;

    // Buffers of whole huge pages (a full-screen image's) come straight from the kernel, aligned so that it
    // can back them with huge pages: already zero, so nothing clears them again, and filled with a few page
    // faults instead of one per 4 KiB, which costs start-up dearly where faults are slow (virtual machines).
    bool mapsPixels(size_t bytes) { return bytes >= kHugePage && bytes % kHugePage == 0; }

    uint32_t* allocatePixels(size_t bytes)
    {
        if (!mapsPixels(bytes))
            return static_cast<uint32_t*>(std::calloc(bytes, 1));
        size_t span = bytes + kHugePage;
        void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        auto start = (reinterpret_cast<uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1);
        size_t head = start - reinterpret_cast<uintptr_t>(mapped);
        if (head > 0)
            munmap(mapped, head);
        if (span - head > bytes)
            munmap(reinterpret_cast<void*>(start + bytes), span - head - bytes);
        // Only advice: without huge pages the buffer is still zero and faulted in only where drawn.
        madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<uint32_t*>(start);
    }

    void freePixels(uint32_t* pixels, size_t bytes)
    {
        if (pixels && mapsPixels(bytes))
            munmap(pixels, bytes);
        else
            std::free(pixels);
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
    freePixels(texturePixels, size_t(textureWidth) * size_t(textureHeight) * 4);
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
    t->texturePixels = allocatePixels(size_t(t->textureWidth) * size_t(t->textureHeight) * 4);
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
