/*
 * Holds the drawing state: the target, translation, clip, colour, font and stroke style. The clip
 * is kept in target coordinates and bounded to the target; the getters subtract the translation.
 * clipRect intersects with the current clip and then goes through setClip. setColor keeps color,
 * pixelColor and, with ATTEMPTS_2D_OVER_3D, the float components in step.
 */
#include "EGLSurfaceControl.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/BuildConstants.h"
#include <algorithm>

namespace javax::microedition::lcdui {

namespace {

    void screenSize(int32_t& width, int32_t& height)
    {
        width = Display::screenWidth.load();
        height = Display::screenHeight.load();
        // In landscape mode the larger dimension becomes the width.
        if (LANDSCAPE_MODE && width < height)
            std::swap(width, height);
    }

} // namespace

Graphics::Graphics()
{
    // A new Graphics covers the whole screen with no targetPixels, so drawing takes the 2D-over-3D
    // path until setSoftwareTarget is called.
    font = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    screenSize(targetWidth, targetHeight);
    clipWidth = targetWidth;
    clipHeight = targetHeight;
}

// An image's Graphics is the only thing that draws into the image's texture buffer, and a marked texture's
// image is gone: once both are, the buffer goes at once rather than with the texture at the next frame start,
// so images that die while no frame is drawn (a loading phase) do not pile up their pixels.
Graphics::~Graphics()
{
    if (targetTexture && targetTexture->markedForRelease.load())
        targetTexture->freeBuffer();
}

Graphics* Graphics::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

void Graphics::setSoftwareTarget(uint32_t* pixels, int width, int height)
{
    targetPixels = pixels;
    targetWidth = width;
    targetHeight = height;
    clipX = 0;
    clipY = 0;
    clipWidth = width;
    clipHeight = height;
}

void Graphics::translate(int dx, int dy)
{
    translateX += dx;
    translateY += dy;
}

int Graphics::getTranslateX() { return translateX; }
int Graphics::getTranslateY() { return translateY; }

void Graphics::setClip(int x, int y, int w, int h)
{
    // A negative translated origin shrinks the size; for example, X -5 with w 20 gives clipX 0 and
    // clipWidth 15.
    int X = x + translateX;
    int Y = y + translateY;
    if (X < 0) {
        w += X;
        clipX = 0;
    } else {
        clipX = X;
    }
    if (Y < 0) {
        h += Y;
        clipY = 0;
    } else {
        clipY = Y;
    }
    clipWidth = std::max(w, 0);
    clipHeight = std::max(h, 0);
    if (clipX >= targetWidth)
        clipWidth = 0;
    if (clipY >= targetHeight)
        clipHeight = 0;
    // The sums are 64-bit so that a large origin plus size cannot overflow.
    if (int64_t(clipX) + clipWidth > targetWidth)
        clipWidth = std::max(targetWidth - clipX, 0);
    if (int64_t(clipY) + clipHeight > targetHeight)
        clipHeight = std::max(targetHeight - clipY, 0);
}

void Graphics::clipRect(int x, int y, int w, int h)
{
    int X = x + translateX;
    int Y = y + translateY;
    // Moving the left or top edge inward shrinks the size; for example, clip (0,0,100,100) with
    // clipRect(10,10,200,50) gives (10,10,90,50).
    if (X > clipX) {
        clipWidth -= X - clipX;
        clipX = X;
    }
    if (Y > clipY) {
        clipHeight -= Y - clipY;
        clipY = Y;
    }
    // This can make the size negative, which setClip turns into 0.
    if (int64_t(X) + w < int64_t(clipX) + clipWidth)
        clipWidth = X + w - clipX;
    if (int64_t(Y) + h < int64_t(clipY) + clipHeight)
        clipHeight = Y + h - clipY;
    setClip(clipX - translateX, clipY - translateY, clipWidth, clipHeight);
}

int Graphics::getClipX() { return clipX - translateX; }
int Graphics::getClipY() { return clipY - translateY; }
int Graphics::getClipWidth() { return clipWidth; }
int Graphics::getClipHeight() { return clipHeight; }

void Graphics::reduceClip(VZRect& r)
{
    // With an empty clip the rectangle becomes the clip itself, so callers see a non-positive
    // size.
    if (clipWidth <= 0 || clipHeight <= 0) {
        r = { clipX, clipY, clipWidth, clipHeight };
        return;
    }
    // A rectangle wholly outside the clip ends with a zero or negative size, which callers test.
    if (r.x < clipX) {
        r.w = r.x + r.w - clipX;
        r.x = clipX;
    }
    if (r.y < clipY) {
        r.h = r.y + r.h - clipY;
        r.y = clipY;
    }
    if (int64_t(r.x) + r.w > int64_t(clipX) + clipWidth)
        r.w = clipX + clipWidth - r.x;
    if (int64_t(r.y) + r.h > int64_t(clipY) + clipHeight)
        r.h = clipY + clipHeight - r.y;
}

void Graphics::setColor(int c)
{
    color = c;
    pixelColor = raster::argbToOpaquePixel(uint32_t(c));
    if (ATTEMPTS_2D_OVER_3D)
        setColor2DOver3D(c);
}

void Graphics::setColor(int r, int g, int b) { setColor(int((uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b))); }

// The level fills all three channels; for example, 128 gives 0x808080.
void Graphics::setGrayScale(int v) { setColor(int(uint32_t(v) + (uint32_t(v) << 8) + (uint32_t(v) << 16))); }

int Graphics::getColor() { return color; }
int Graphics::getRedComponent() { return (color >> 16) & 0xFF; }
int Graphics::getGreenComponent() { return (color >> 8) & 0xFF; }
int Graphics::getBlueComponent() { return color & 0xFF; }
// The components are weighted 3:6:1; for example, pure red 255 gives 76.
int Graphics::getGrayScale() { return (3 * getRedComponent() + 6 * getGreenComponent() + getBlueComponent()) / 10; }
int Graphics::getDisplayColor(int c) { return c; }

void Graphics::setStrokeStyle(int s) { strokeStyle = s; }
int Graphics::getStrokeStyle() { return strokeStyle; }

void Graphics::setFont(JavaPtr<Font> f) { font = f; }
JavaPtr<Font> Graphics::getFont() { return font; }

// Only EGLstart is called here.
void Graphics::initialise2DOver3D() { EGLstart(); }

} // namespace javax::microedition::lcdui
