// The 2D-over-3D twins of the Graphics operations. On the screen (no targetTexture) they become geometry of
// the GL batch; on an image they draw in software into the image texture's buffer, through the same raster
// core as the software back end, and mark the texture for upload.
#include "gl2d/Batch2DOver3D.h"
#include "gl2d/Frame2DOver3D.h"
#include "gl2d/GlyphQuads.h"
#include "gl2d/TextureRegistry.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/BuildConstants.h"
#include "raster/Raster.h"
#include <algorithm>

namespace javax::microedition::lcdui {

namespace {

    // The image part of a texture target: stride the texture's width, bounded by the Graphics's target size and
    // the texture itself. Null pixels when there is no buffer.
    raster::Target textureTarget(const Graphics& g)
    {
        Texture2DOver3D* t = g.targetTexture.get();
        if (!t->texturePixels || g.textureOriginX < 0 || g.textureOriginY < 0)
            return {};
        int w = std::min(g.targetWidth, t->textureWidth - g.textureOriginX);
        int h = std::min(g.targetHeight, t->textureHeight - g.textureOriginY);
        if (w <= 0 || h <= 0)
            return {};
        uint32_t* origin
            = t->texturePixels + size_t(g.textureOriginY) * size_t(t->textureWidth) + size_t(g.textureOriginX);
        return { origin, t->textureWidth, w, h };
    }

    // Starts a software drawing operation on a texture target.
    raster::Target drawingInto(const Graphics& g)
    {
        g.targetTexture->needsUpload.store(true);
        return textureTarget(g);
    }

    Texture2DOver3D* textureOf(const JavaPtr<Image>& image)
    {
        if (!image || !image->cachedGraphics)
            return nullptr;
        return image->cachedGraphics->targetTexture.get();
    }

} // namespace

void Graphics::setColor2DOver3D(int)
{
    pixelColor = raster::argbToOpaquePixel(uint32_t(color));
    colorRed = float((color >> 16) & 0xFF) / 255.0f;
    colorGreen = float((color >> 8) & 0xFF) / 255.0f;
    colorBlue = float(color & 0xFF) / 255.0f;
}

void Graphics::myRectBlit2DOver3D(VZRect& r)
{
    if (!targetTexture) {
        gl2d::addFlatQuad(*this, r);
        return;
    }
    raster::fillRect(drawingInto(*this), { r.x, r.y, r.w, r.h }, pixelColor);
}

void Graphics::drawLine2DOver3D(int x1, int y1, int x2, int y2, bool leftToRight)
{
    if (!targetTexture) {
        gl2d::addLine(*this, x1, y1, x2, y2, leftToRight);
        return;
    }
    raster::drawLine(drawingInto(*this), x1, y1, x2, y2, leftToRight, pixelColor);
}

void Graphics::myBlitter2DOver3D(VZRect& dst, VZRect& src, JavaPtr<Image> image, int transform)
{
    Texture2DOver3D* source = textureOf(image);
    if (!source)
        return;
    const Graphics& sourceGraphics = *image->cachedGraphics;
    VZRect from { src.x + sourceGraphics.textureOriginX, src.y + sourceGraphics.textureOriginY, src.w, src.h };
    if (!targetTexture) {
        gl2d::addTexturedQuad(*this, dst, from, *source, transform);
        // Once uploaded, an immutable image's texture can live in GL alone: nothing draws into it any more.
        if (ATTEMPTS_2D_OVER_3D_FREE_IMMUTABLE_IMAGE_MEMORY && !image->mutable_ && source->textureName != -1
            && !source->needsUpload.load()) {
            source->freeTexturePixels();
        }
        return;
    }
    // A texture that lives only in GL cannot be read back into another image.
    if (!source->texturePixels)
        return;
    raster::Target target = drawingInto(*this);
    raster::Source pixels { source->texturePixels, source->textureWidth,
        std::min(image->width + sourceGraphics.textureOriginX, source->textureWidth),
        std::min(image->height + sourceGraphics.textureOriginY, source->textureHeight) };
    raster::blit(target, { dst.x, dst.y, dst.w, dst.h }, pixels, { from.x, from.y, from.w, from.h }, transform,
        raster::pixelRuleFor(image->hasTransparentPixels, image->hasTranslucentPixels));
}

void Graphics::drawRGB2DOver3D(
    JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int width, int height, bool processAlpha)
{
    if (!rgb || width <= 0 || height <= 0)
        return;
    const int32_t* data = reinterpret_cast<const int32_t*>(rgb->span());
    if (targetTexture) {
        raster::drawRgb(
            drawingInto(*this), data, size_t(rgb->length), offset, scanlength, x, y, width, height, processAlpha);
        return;
    }
    // Opened first, so that this frame's sweep can never meet the temporary texture: it lives until the
    // next frame start, after the batch that draws it.
    if (!gl2d::ready_for_2d_over_3d)
        gl2d::getReadyFor2DOver3D(*this);
    JavaPtr<Texture2DOver3D> temporary = Texture2DOver3D::withBufferFor(width, height);
    temporary->markedForRelease.store(true);
    gl2d::registerTexture(temporary);
    uint32_t* texels = temporary->texturePixels;
    size_t stride = size_t(temporary->textureWidth);
    // With processAlpha the screen blends by each value's alpha, adjusted so that GL agrees with software.
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            int64_t at = int64_t(offset) + int64_t(j) * scanlength + i;
            if (at < 0 || at >= rgb->length)
                continue;
            uint32_t value = uint32_t(data[at]);
            uint32_t a = processAlpha ? Texture2DOver3D::glBlendAlpha(value >> 24) : 255;
            texels[size_t(j) * stride + size_t(i)] = (raster::argbToPixel(value) & 0x00FFFFFFu) | a << 24;
        }
    }
    gl2d::addTexturedQuad(*this, { x, y, width, height }, { 0, 0, width, height }, *temporary, 0);
}

void Graphics::getRGB2DOver3D(JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int width, int height)
{
    if (!targetTexture) {
        // The screen cannot be read back; the frame is still opened, as any screen operation does.
        if (!gl2d::ready_for_2d_over_3d)
            gl2d::getReadyFor2DOver3D(*this);
        return;
    }
    if (!rgb)
        return;
    raster::getRgb(textureTarget(*this), reinterpret_cast<int32_t*>(rgb->span()), size_t(rgb->length), offset,
        scanlength, x, y, width, height);
}

void Graphics::myBlitChar2DOver3D(signed char* coverage, int x, int y, int width, int height)
{
    const uint8_t* block = reinterpret_cast<const uint8_t*>(coverage);
    if (!targetTexture) {
        gl2d::addGlyphQuad(*this, block, x, y, width, height);
        return;
    }
    raster::blitCoverage(drawingInto(*this), block, width, x, y, width, height, pixelColor);
}

} // namespace javax::microedition::lcdui
