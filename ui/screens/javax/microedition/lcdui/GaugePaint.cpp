// Drawing a gauge: a bar of blocks between two arrows, or the bouncing ball of an indefinite gauge.
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Gauge.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

namespace {
    constexpr int ARROW_SHAFT_HEIGHT = 2;
    constexpr int ARROW_SHAFT_LENGTH = 4;
    constexpr int BALL_SIZE = 10;
}

// An INDEFINITE maximum means the ball display, and any other maximum means the bar.
void Gauge::paint(JavaPtr<Graphics> g, int w, int h)
{
    LcduiGuard ui(lcduiLock());
    if (maxValue == INDEFINITE)
        paintIndefinite(g, w, h);
    else
        paintBar(g, w, h);
}

void Gauge::paintBar(const JavaPtr<Graphics>& g, int w, int h)
{
    g->setColor(interactive ? LCDUI_COLOR_FOREGROUND : LCDUI_COLOR_FOREGROUND_INACTIVE);
    // One pitch is kept for each arrow and the rest is filled with blocks, or 5 when the width is
    // at the minimum or less, but never more blocks than maxValue. A width of 120 gives 10 blocks.
    int n = w > MIN_CONTENT_WIDTH ? (w - 2 * BLOCK_PITCH) / BLOCK_PITCH : 5;
    if (n > maxValue)
        n = maxValue;
    // Centres the arrows and blocks: with width 120 and 10 blocks, x0 is 0 and the bar runs from
    // 10 to 110.
    int x0 = (w - 2 * BLOCK_PITCH - BLOCK_PITCH * n) / 2;
    int y0 = (h - BLOCK_SIZE) / 2;
    int bx = x0 + BLOCK_PITCH;
    int barEnd = bx + BLOCK_PITCH * n;
    // An arrow is drawn only when the user can move the value that way.
    bool leftArrow = interactive && value > 0;
    bool rightArrow = interactive && value < maxValue;
    // Arrow areas follow the arrows: one that appears gets its area now, one that went loses it.
    if (areasRegistered && (leftArrow != drawnLeftArrow || rightArrow != drawnRightArrow || n != drawnBlocks))
        areasRegistered = false;
    if (!areasRegistered) {
        // The area of an arrow that has disappeared is removed before any others are registered.
        if (drawnLeftArrow && !leftArrow)
            TouchScreenAreaManager::unregisterArea(leftArea);
        if (drawnRightArrow && !rightArrow)
            TouchScreenAreaManager::unregisterArea(rightArea);
    }

    if (leftArrow) {
        DisplayableCoreCanvas::drawHorizontalArrow(
            g, true, x0, y0, BLOCK_SIZE, BLOCK_SIZE, ARROW_SHAFT_HEIGHT, ARROW_SHAFT_LENGTH);
        if (!areasRegistered)
            registerArea(x0, y0, x0 + BLOCK_SIZE, y0 + BLOCK_SIZE, leftArea);
    }
    // Filled blocks scale down with the value: 10 blocks, value 3 and maximum 7 give 4. The 64-bit
    // product avoids overflow.
    int filled = static_cast<int>(static_cast<long long>(n) * value / maxValue);
    for (int i = 0; i < n; ++i) {
        if (i < filled)
            g->fillRect(bx + BLOCK_PITCH * i, y0, BLOCK_SIZE, BLOCK_SIZE);
        else
            g->drawRect(bx + BLOCK_PITCH * i, y0, BLOCK_SIZE, BLOCK_SIZE);
    }
    if (!areasRegistered)
        registerArea(bx, y0, barEnd, y0 + BLOCK_SIZE, gaugeArea);
    if (rightArrow) {
        DisplayableCoreCanvas::drawHorizontalArrow(
            g, false, barEnd, y0, BLOCK_SIZE, BLOCK_SIZE, ARROW_SHAFT_HEIGHT, ARROW_SHAFT_LENGTH);
        if (!areasRegistered)
            registerArea(barEnd, y0, barEnd + BLOCK_SIZE, y0 + BLOCK_SIZE, rightArea);
    }
    // Stores what was drawn, so touches map through the block count and the next paint can detect
    // a change.
    drawnBlocks = n;
    drawnLeftArrow = leftArrow;
    drawnRightArrow = rightArrow;
    areasRegistered = true;
}

void Gauge::paintIndefinite(const JavaPtr<Graphics>& g, int w, int h)
{
    bool active = value == CONTINUOUS_RUNNING || value == INCREMENTAL_UPDATING;
    g->setColor(active ? LCDUI_COLOR_FOREGROUND : LCDUI_COLOR_FOREGROUND_INACTIVE);
    // Two end posts and a midline form the track of the ball.
    g->drawLine(0, 0, 0, h);
    g->drawLine(0, h / 2, w - 1, h / 2);
    g->drawLine(w - 1, 0, w - 1, h);
    // Right to left over frames 0 to 10, back over 11 to 19.
    int a = w - BALL_SIZE;
    int f = frame;
    // With width 110, a is 100: frame 0 puts the ball at 100, frame 10 at 0, frame 15 at 50 and
    // frame 19 at 90.
    int x = f <= 10 ? a - (f * a) / 10 : ((2 * f - 20) * a) / 20;
    g->drawArc(x, h / 2 - BALL_SIZE / 2, BALL_SIZE, BALL_SIZE, 0, 360);
    // A small inner ring marks the two incremental states.
    if (value == INCREMENTAL_IDLE || value == INCREMENTAL_UPDATING)
        g->drawArc(x + 2, h / 2 - 3, 6, 6, 0, 360);
    areasRegistered = true;
}

} // namespace javax::microedition::lcdui
