/*
 * Draws images, image regions and ARGB arrays into the target, and reads target pixels back.
 * drawImage and drawRegion add the translation, shift the destination by the anchor, cut it to the
 * clip with reduceClip, and work out the matching source rectangle before handing both to
 * myBlitter. myBlitter runs the software raster blit when targetPixels is set, and otherwise the
 * 2D-over-3D twin. drawRGB clips the destination itself and moves the array offset to match, while
 * getRGB reads in target coordinates.
 */
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

namespace {

    // An image can be drawn if it has its own pixels or a cached Graphics, whose texture buffer
    // may hold them.
    bool hasContent(Image* img) { return img->pixels || img->cachedGraphics; }

    // Throws unless every element the w x h walk touches lies in the array.
    void checkArrayRange(const JavaPtr<JArray<int>>& rgb, int offset, int scanlength, int w, int h)
    {
        if (!rgb)
            throw java::lang::NullPointerException();
        // The check uses the full w and h before any clipping, so a bad range throws even when
        // nothing would be drawn.
        if (!raster::arrayRangeInside(size_t(rgb->length), offset, scanlength, w, h))
            throw java::lang::ArrayIndexOutOfBoundsException();
    }

} // namespace

void Graphics::drawImage(JavaPtr<Image> img, int x, int y, int anchor)
{
    if (!img || !hasContent(img.get()))
        return;
    // BOTTOM takes precedence over VCENTER and RIGHT over HCENTER, and with neither the point is
    // the top-left; for example, height 20 anchored VCENTER at y 50 with no translation gives Y
    // 40.
    int Y = y + translateY;
    if (anchor & BOTTOM)
        Y -= img->height;
    else if (anchor & VCENTER)
        Y -= img->height >> 1;
    int X = x + translateX;
    if (anchor & RIGHT)
        X -= img->width;
    else if (anchor & HCENTER)
        X -= img->width >> 1;
    VZRect dst { X, Y, img->width, img->height };
    reduceClip(dst);
    // reduceClip can leave a rectangle past the clip or with a non-positive size when the image
    // misses the clip; such a rectangle is dropped here.
    if (dst.x < clipX + clipWidth && dst.y < clipY + clipHeight && dst.w > 0 && dst.h > 0) {
        // The source starts as far into the image as the clip moved the destination's left and top
        // edges; for example, X -5 with clipX 0 gives dst.x 0 and src.x 5.
        VZRect src { dst.x - X, dst.y - Y, dst.w, dst.h };
        myBlitter(dst, src, img, 0);
    }
}

void Graphics::drawRegion(
    JavaPtr<Image> img, int xSrc, int ySrc, int w, int h, int transform, int xDest, int yDest, int anchor)
{
    if (!img)
        return;
    int t = raster::normaliseTransform(transform);
    // Transforms 4 to 7 swap the axes, so the destination's width and height are the region's h
    // and w.
    int dw = t >= 4 ? h : w;
    int dh = t >= 4 ? w : h;
    if (anchor & BOTTOM)
        yDest -= dh;
    else if (anchor & VCENTER)
        yDest -= dh >> 1;
    if (anchor & RIGHT)
        xDest -= dw;
    else if (anchor & HCENTER)
        xDest -= dw >> 1;
    if (!hasContent(img.get()))
        return;
    int X = xDest + translateX, Y = yDest + translateY;
    VZRect dst { X, Y, dw, dh };
    reduceClip(dst);
    if (!(dst.x < clipX + clipWidth && dst.y < clipY + clipHeight && dst.w > 0 && dst.h > 0))
        return;
    // These are the pixels the clip cut from the destination's left, top, right and bottom; the
    // switch picks which cut lands on the source's left and top edges for each transform. In case
    // 2, for example, the right cut is skipped at the source's left.
    int lc = dst.x - X, tc = dst.y - Y;
    int rc = X + dw - (dst.x + dst.w), bc = Y + dh - (dst.y + dst.h);
    VZRect src;
    switch (t) {
    case 1:
        src = { xSrc + lc, ySrc + bc, dst.w, dst.h };
        break;
    case 2:
        src = { xSrc + rc, ySrc + tc, dst.w, dst.h };
        break;
    case 3:
        src = { xSrc + rc, ySrc + bc, dst.w, dst.h };
        break;
    case 4:
        // For the axis-swapping transforms the source size is the destination size turned, and the
        // cuts cross axes.
        src = { xSrc + tc, ySrc + lc, dst.h, dst.w };
        break;
    case 5:
        src = { xSrc + tc, ySrc + rc, dst.h, dst.w };
        break;
    case 6:
        src = { xSrc + bc, ySrc + lc, dst.h, dst.w };
        break;
    case 7:
        src = { xSrc + bc, ySrc + rc, dst.h, dst.w };
        break;
    default:
        src = { xSrc + lc, ySrc + tc, dst.w, dst.h };
        break;
    }
    // A region reaching outside the image draws only its part inside.
    raster::Rect d { dst.x, dst.y, dst.w, dst.h }, s { src.x, src.y, src.w, src.h };
    // This trims both rectangles together and returns false when no part of the region lies inside
    // the image.
    if (!raster::clipBlitToSource(d, s, t, img->width, img->height))
        return;
    dst = { d.x, d.y, d.w, d.h };
    src = { s.x, s.y, s.w, s.h };
    myBlitter(dst, src, img, transform);
}

void Graphics::myBlitter(VZRect& dst, VZRect& src, JavaPtr<Image> img, int transform)
{
    if (targetPixels) {
        // In 2D-over-3D mode an image's pixels live in its texture buffer (stride textureWidth).
        const uint32_t* pixels = img->pixels;
        int stride = img->width;
        // An image without its own pixels is read from its cached Graphics' texture buffer, with
        // that texture's width as the stride.
        if (!pixels && img->cachedGraphics && img->cachedGraphics->targetTexture) {
            pixels = img->cachedGraphics->targetTexture->texturePixels;
            stride = img->cachedGraphics->targetTexture->textureWidth;
        }
        if (!pixels)
            return;
        raster::Source source { pixels, stride, img->width, img->height };
        raster::blit(softwareTarget(), { dst.x, dst.y, dst.w, dst.h }, source, { src.x, src.y, src.w, src.h },
            transform, raster::pixelRuleFor(img->hasTransparentPixels, img->hasTranslucentPixels));
    } else if (ATTEMPTS_2D_OVER_3D) {
        myBlitter2DOver3D(dst, src, img, transform);
    }
}

void Graphics::drawRGB(
    JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int w, int h, bool processAlpha)
{
    // A null array throws here even when the size is empty, whereas getRGB returns before its null
    // check in that case.
    if (!rgb)
        throw java::lang::NullPointerException();
    if (w <= 0 || h <= 0)
        return;
    checkArrayRange(rgb, offset, scanlength, w, h);
    // 64-bit arithmetic keeps the translated position and the clip edges from overflowing.
    int64_t X = int64_t(x) + translateX, Y = int64_t(y) + translateY;
    int64_t cr = int64_t(clipX) + clipWidth, cb = int64_t(clipY) + clipHeight;
    // A rectangle touching the clip only at an edge passes this test, then ends with a zero size
    // and is dropped below.
    if (!(clipX <= X + w && clipY <= Y + h && Y <= cb && X <= cr))
        return;
    // Cutting columns on the left skips as many elements, and cutting rows on the top skips whole
    // scanlines; for example, Y -2 with clipY 0 and scanlength 100 adds 200 to offset.
    if (X < clipX) {
        offset += int(clipX - X);
        w -= int(clipX - X);
        X = clipX;
    }
    if (Y < clipY) {
        offset += int(clipY - Y) * scanlength;
        h -= int(clipY - Y);
        Y = clipY;
    }
    if (X + w > cr)
        w = int(cr - X);
    if (Y + h > cb)
        h = int(cb - Y);
    if (w <= 0 || h <= 0)
        return;
    if (targetPixels) {
        raster::drawRgb(softwareTarget(), reinterpret_cast<const int32_t*>(rgb->span()), size_t(rgb->length), offset,
            scanlength, int(X), int(Y), w, h, processAlpha);
    } else if (ATTEMPTS_2D_OVER_3D) {
        drawRGB2DOver3D(rgb, offset, scanlength, int(X), int(Y), w, h, processAlpha);
    }
}

void Graphics::getRGB(JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    checkArrayRange(rgb, offset, scanlength, w, h);
    if (targetPixels) {
        raster::getRgb(softwareTarget(), reinterpret_cast<int32_t*>(rgb->span()), size_t(rgb->length), offset,
            scanlength, x, y, w, h);
    } else if (ATTEMPTS_2D_OVER_3D) {
        getRGB2DOver3D(rgb, offset, scanlength, x, y, w, h);
    }
}

} // namespace javax::microedition::lcdui
