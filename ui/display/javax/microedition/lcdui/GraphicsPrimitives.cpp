/*
 * Fills and outlines rectangles, lines, rounded rectangles and triangles. fillRect is the base: it
 * adds the translation, cuts the rectangle with reduceClip, and passes it to myRectBlit, which
 * fills in software or through the 2D-over-3D twin. Outlines, straight lines, rounded corners and
 * triangle spans are all built from fillRect, drawLine, drawArc and fillArc calls. drawLine clips
 * sloped lines itself in 64-bit arithmetic before rasterising, and fillTriangle walks its rows
 * with edges in 1/1024-pixel fixed point.
 */
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"
#include <algorithm>
#include <cstdlib>

namespace javax::microedition::lcdui {

void Graphics::fillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    VZRect r { x + translateX, y + translateY, w, h };
    reduceClip(r);
    myRectBlit(r);
}

void Graphics::myRectBlit(VZRect& r)
{
    // reduceClip leaves zero or negative sizes when the rectangle misses the clip or the clip is
    // empty.
    if (r.w <= 0 || r.h <= 0)
        return;
    if (targetPixels)
        raster::fillRect(softwareTarget(), { r.x, r.y, r.w, r.h }, pixelColor);
    else if (ATTEMPTS_2D_OVER_3D)
        myRectBlit2DOver3D(r);
}

void Graphics::drawRect(int x, int y, int w, int h)
{
    // A zero size still draws: the outline covers w+1 by h+1 pixels, so drawRect(0,0,2,2) marks a
    // 3 by 3 ring.
    if (w < 0 || h < 0)
        return;
    fillRect(x, y, w, 1);
    fillRect(x, y + h, w, 1);
    fillRect(x, y, 1, h);
    // The right edge is one pixel taller so that it also covers the bottom-right corner.
    fillRect(x + w, y, 1, h + 1);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2)
{
    // Vertical and horizontal lines become one-pixel fills that include both endpoints; for
    // example, (3,5) to (3,2) fills (3,2,1,4).
    if (x1 == x2) {
        fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1) + 1);
        return;
    }
    if (y1 == y2) {
        fillRect(std::min(x1, x2), y1, std::abs(x2 - x1) + 1, 1);
        return;
    }
    x1 += translateX;
    x2 += translateX;
    y1 += translateY;
    y2 += translateY;
    // 64-bit products: the quotients are those of 32-bit arithmetic for every line that fits the target.
    int64_t tx = x1, ty = y1, bx = x2, by = y2;
    // The endpoints are ordered top to bottom. Both coordinates differ here, so by - ty is nonzero
    // for the divisions that follow.
    if (y2 < y1) {
        std::swap(tx, bx);
        std::swap(ty, by);
    }
    bool rightwards = tx < bx;
    int64_t cb = int64_t(clipY) + clipHeight;
    int64_t cr = int64_t(clipX) + clipWidth;
    // The endpoint slides along the line, with division truncating toward zero; for example,
    // (0,-10) to (20,10) with clipY 0 becomes (10,0).
    if (ty < clipY) {
        tx += (clipY - ty) * (bx - tx) / (by - ty);
        ty = clipY;
    }
    // cb - 1 is the last row inside the clip.
    if (by >= cb) {
        bx = tx + (cb - 1 - ty) * (bx - tx) / (by - ty);
        by = cb - 1;
    }
    // Which endpoint meets the left or right clip edge depends on the direction. The bx != tx test
    // is needed because clipping the rows can make both x values equal.
    if (rightwards) {
        if (tx < clipX) {
            if (bx != tx)
                ty += (clipX - tx) * (by - ty) / (bx - tx);
            tx = clipX;
        }
        if (bx >= cr) {
            if (bx != tx)
                by = ty + (cr - 1 - tx) * (by - ty) / (bx - tx);
            bx = cr - 1;
        }
    } else {
        if (bx < clipX) {
            if (bx != tx)
                by = ty + (clipX - tx) * (by - ty) / (bx - tx);
            bx = clipX;
        }
        if (tx >= cr) {
            if (bx != tx)
                ty += (cr - 1 - tx) * (by - ty) / (bx - tx);
            tx = cr - 1;
        }
    }
    int64_t rightX = rightwards ? bx : tx;
    int64_t leftX = rightwards ? tx : bx;
    // The clipped line lies wholly outside the clip.
    if (by < clipY || ty >= cb || rightX < clipX || leftX >= cr)
        return;
    if (targetPixels)
        raster::drawLine(softwareTarget(), int(tx), int(ty), int(bx), int(by), rightwards, pixelColor);
    else if (ATTEMPTS_2D_OVER_3D)
        drawLine2DOver3D(int(tx), int(ty), int(bx), int(by), rightwards);
}

void Graphics::drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    // arcWidth and arcHeight serve as corner radii, capped at half the box; for example, w 20 with
    // arcWidth 30 gives rx 10 and a 20-wide corner box.
    int rx = std::min(arcWidth, w >> 1);
    int ry = std::min(arcHeight, h >> 1);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    int cw = 2 * rx, ch = 2 * ry;
    // One quarter arc per corner: 90 degrees at top-left, 0 at top-right, 180 at bottom-left and
    // 270 at bottom-right.
    drawArc(x, y, cw, ch, 90, 90);
    drawArc(x + w - cw - 1, y, cw, ch, 0, 90);
    drawArc(x, y + h - ch - 1, cw, ch, 180, 90);
    drawArc(x + w - cw - 1, y + h - ch - 1, cw, ch, 270, 90);
    // These straight edges join the corner arcs.
    drawLine(x + rx, y, x + w - rx, y);
    drawLine(x + rx, y + h - 1, x + w - rx, y + h - 1);
    drawLine(x, y + ry, x, y + h - ry);
    drawLine(x + w - 1, y + ry, x + w - 1, y + h - ry);
}

void Graphics::fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    int rx = std::min(arcWidth, w >> 1);
    int ry = std::min(arcHeight, h >> 1);
    if (rx <= 0 || ry <= 0) {
        fillRect(x, y, w, h);
        return;
    }
    int cw = 2 * rx, ch = 2 * ry;
    fillArc(x, y, cw, ch, 90, 90);
    fillArc(x + w - cw - 1, y, cw, ch, 0, 90);
    fillArc(x, y + h - ch - 1, cw, ch, 180, 90);
    fillArc(x + w - cw - 1, y + h - ch - 1, cw, ch, 270, 90);
    // A full-height middle band plus two side bands cover everything outside the corner sectors.
    fillRect(x + rx, y, w - cw, h);
    fillRect(x, y + ry, rx, h - ch);
    fillRect(x + w - rx, y + ry, rx, h - ch);
}

void Graphics::fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3)
{
    struct P {
        int64_t x, y;
    };
    P v1 { x1, y1 }, v2 { x2, y2 }, v3 { x3, y3 };
    P T, M, B;
    // The vertices are sorted by y into top T, middle M and bottom B.
    if (y1 < y2) {
        if (y1 < y3) {
            T = v1;
            M = y2 < y3 ? v2 : v3;
            B = y2 < y3 ? v3 : v2;
        } else {
            T = v3;
            M = v1;
            B = v2;
        }
    } else if (y2 < y3) {
        T = v2;
        M = y1 < y3 ? v1 : v3;
        B = y1 < y3 ? v3 : v1;
    } else {
        T = v3;
        M = v2;
        B = v1;
    }
    // A triangle with zero height draws nothing.
    if (T.y == B.y)
        return;
    // xl is where the long edge T-B crosses row M.y; comparing it with M.x tells which side the
    // long edge is on.
    int64_t xl = T.x + (B.x - T.x) * (M.y - T.y) / (B.y - T.y);
    bool longEdgeRight = xl > M.x;
    auto span = [this](int64_t L, int64_t R, int64_t row) {
        // Positions are in 1/1024 pixels; the shift rounds down, and the span includes both ends.
        int64_t l = L >> 10, r = R >> 10;
        fillRect(int(l), int(row), int(r - l + 1), 1);
    };
    // Rows outside the clip draw nothing; the walks skip them so that huge triangles stay cheap.
    int64_t rowMin = int64_t(clipY) - translateY, rowMax = rowMin + clipHeight - 1;
    if (T.y != M.y) {
        // The upper half walks down from T, with slopes in 1/1024 pixels per row, starting at the
        // first row inside the clip.
        int64_t edgeTM = (M.x - T.x) * 1024 / (M.y - T.y);
        int64_t edgeTB = (B.x - T.x) * 1024 / (B.y - T.y);
        int64_t stepL = longEdgeRight ? edgeTM : edgeTB;
        int64_t stepR = longEdgeRight ? edgeTB : edgeTM;
        int64_t first = std::max(T.y, rowMin), last = std::min(M.y, rowMax);
        int64_t L = T.x * 1024 + (first - T.y) * stepL, R = T.x * 1024 + (first - T.y) * stepR;
        for (int64_t row = first; row <= last; ++row, L += stepL, R += stepR)
            span(L, R, row);
    }
    if (M.y != B.y) {
        // The lower half walks up from B, so the slopes are negated; for example, B (0,10) and M
        // (10,0) give edgeBM 1024, one pixel right per row upward.
        int64_t edgeBM = -((M.x - B.x) * 1024 / (M.y - B.y));
        int64_t edgeBT = -((T.x - B.x) * 1024 / (T.y - B.y));
        int64_t stepL = longEdgeRight ? edgeBM : edgeBT;
        int64_t stepR = longEdgeRight ? edgeBT : edgeBM;
        int64_t first = std::min(B.y, rowMax), last = std::max(M.y, rowMin);
        int64_t L = B.x * 1024 + (B.y - first) * stepL, R = B.x * 1024 + (B.y - first) * stepR;
        for (int64_t row = first; row >= last; --row, L += stepL, R += stepR)
            span(L, R, row);
    }
}

} // namespace javax::microedition::lcdui
