#include "java/lang/Math.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <algorithm>
#include <cmath>

namespace javax::microedition::lcdui {

namespace {

    // The runtime's own trigonometry, so that arcs come out the same as every other use of it.
    using java::lang::Math;

    // Point of the ellipse in the box (x, y, w, h) at an angle in degrees, counter-clockwise from three o'clock.
    void arcPoint(int x, int y, int w, int h, int64_t degrees, int& px, int& py)
    {
        double a = Math::toRadians(double(degrees));
        px = x + int(std::trunc(0.5 + (0.5 + 0.5 * Math::cos(a)) * w));
        py = y + int(std::trunc(0.5 + (0.5 - 0.5 * Math::sin(a)) * h));
    }

    // Truncation toward zero that saturates instead of overflowing: a nearly flat ray gives huge offsets.
    int64_t truncSaturated(double v)
    {
        constexpr double limit = double(int64_t(1) << 40);
        if (!(v == v))
            return 0;
        return int64_t(std::trunc(std::clamp(v, -limit, limit)));
    }

} // namespace

void Graphics::drawArc(int x, int y, int w, int h, int startAngle, int arcAngle)
{
    // An empty box would make the step divide by zero or never advance.
    if (w <= 0 && h <= 0)
        return;
    int64_t start = startAngle, arc = arcAngle;
    if (arc < 0) {
        start += arc;
        arc = -arc;
    }
    // Beyond one turn the outline only repeats itself.
    arc = std::min<int64_t>(arc, 360);
    int step = std::min(512 / std::max(w, h) + 1, 5);
    int px, py;
    arcPoint(x, y, w, h, start, px, py);
    for (int64_t a = 0; a < arc;) {
        a = std::min<int64_t>(a + step, arc);
        int nx, ny;
        arcPoint(x, y, w, h, start + a, nx, ny);
        drawLine(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

void Graphics::fillArc(int x, int y, int w, int h, int startAngle, int arcAngle)
{
    // A flat box divides by zero in the spans and the ray slopes, and an empty angle has no sector.
    if (w <= 0 || h <= 0 || arcAngle == 0)
        return;
    int64_t start = startAngle, arc = arcAngle;
    if (arc <= -360 || arc >= 360) {
        arc = 360;
    } else if (arc < 0) {
        start += arc;
        arc = -arc;
    }
    int cx = x + (w >> 1);
    int hh = h >> 1;
    double A = Math::toRadians(double(start)) + 0.001;
    double B = A + Math::toRadians(double(arc));
    double sA = -Math::sin(A), sB = -Math::sin(B);
    double kA = (Math::cos(A) * w) / (sA * h);
    double kB = (Math::cos(B) * w) / (sB * h);

    // Rows outside the clip draw nothing; skipping them keeps huge boxes cheap.
    int64_t firstRow = int64_t(clipY) - translateY, lastRow = firstRow + clipHeight - 1;
    int64_t iFrom = std::max<int64_t>(-hh, firstRow - y - hh);
    int64_t iTo = std::min<int64_t>(hh, lastRow - y - hh);
    for (int64_t i = iFrom; i <= iTo; ++i) {
        int row = int(y + hh + i);
        double h2 = double(h) * h - 4.0 * double(i) * double(i);
        int hw = int(std::trunc(Math::sqrt(h2) * w / (2.0 * h)));
        int64_t L = int64_t(cx) - hw, R = int64_t(cx) + hw;
        if (arc != 360) {
            int64_t xA = cx + truncSaturated(kA * double(i));
            int64_t xB = cx + truncSaturated(kB * double(i));
            bool empty = false;
            if (i <= 0) {
                if (sA >= 0 && sB >= 0) {
                    empty = kA < kB;
                } else if (sA > 0) {
                    L = std::max(L, xB);
                } else if (sB > 0) {
                    R = std::min(R, xA);
                } else if (kB >= kA) {
                    L = std::max(L, xB);
                    R = std::min(R, xA);
                } else {
                    if (L < xA)
                        drawLine(int(L), row, int(std::min(R, xA)), row);
                    L = std::max(L, xB);
                }
            }
            if (i >= 0 && !empty) {
                if (sA <= 0 && sB <= 0) {
                    empty = kA < kB;
                } else if (sA < 0) {
                    R = std::min(R, xB);
                } else if (sB < 0) {
                    L = std::max(L, xA);
                } else if (kB >= kA) {
                    L = std::max(L, xA);
                    R = std::min(R, xB);
                } else {
                    if (L < xB)
                        drawLine(int(L), row, int(std::min(R, xB)), row);
                    L = std::max(L, xA);
                }
            }
            if (empty)
                continue;
        }
        if (L <= R)
            drawLine(int(L), row, int(R), row);
    }
}

void Graphics::copyArea(int xSrc, int ySrc, int w, int h, int xDest, int yDest, int anchor)
{
    if (w <= 0 || h <= 0)
        return;
    if (anchor & RIGHT)
        xDest -= w;
    else if (anchor & HCENTER)
        xDest -= w >> 1;
    if (anchor & BOTTOM)
        yDest -= h;
    else if (anchor & VCENTER)
        yDest -= h >> 1;
    // Only the part of the source inside the target is read; it keeps its place relative to the destination.
    int64_t x0 = std::max(xSrc, 0), y0 = std::max(ySrc, 0);
    int64_t x1 = std::min<int64_t>(int64_t(xSrc) + w, targetWidth);
    int64_t y1 = std::min<int64_t>(int64_t(ySrc) + h, targetHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    int cw = int(x1 - x0), ch = int(y1 - y0);
    JavaPtr<JArray<int>> buffer = new JArray<int>(cw * ch);
    getRGB(buffer, 0, cw, int(x0), int(y0), cw, ch);
    drawRGB(buffer, 0, cw, int(xDest + (x0 - xSrc)), int(yDest + (y0 - ySrc)), cw, ch, false);
}

} // namespace javax::microedition::lcdui
