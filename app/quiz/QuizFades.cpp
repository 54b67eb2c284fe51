// Screen changes: a scripted fade reveals the new screen's segments over the old picture, each wiping in
// from its left edge. The off-screen frame is never cleared, so a segment not yet allowed or not yet wiped in
// leaves the previous screen's pixels: that is the transition.
#include "HookCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"

using javax::microedition::lcdui::Graphics;

namespace {

constexpr int kStepMs = 100;
constexpr int kRevealWhole = 256;
constexpr int kRevealPerDraw = 32;

} // namespace

void HookCanvas::startFade(int, int target)
{
    finger_down = false;
    screen_drawn = false;
    fade_step = 0;
    fade_step_ms = 0;
    for (int i = 0; i < segment_reveal->length; ++i)
        (*segment_reveal)[i] = 0;
    JavaPtr<ByteArray> script;
    bool scripted = true;
    switch (target) {
    case GAMESTATE_MAIN_MENU:
        script = menu_fade_pattern;
        break;
    case GAMESTATE_GAME_RUNNING:
        script = game_fade_pattern;
        break;
    case GAMESTATE_ABOUT:
        script = about_fade_pattern;
        break;
    case GAMESTATE_STATS:
        script = stats_fade_pattern;
        break;
    case GAMESTATE_CONFIRM:
        script = confirm_fade_pattern;
        break;
    default:
        scripted = false;
    }
    if (scripted) {
        // A missing or empty script means no fade: the screen's segments only wipe in.
        fade_active = script && script->length > 0;
        fade_pattern = fade_active ? script : nullptr;
        fade_target = target;
    }
    if (fade_active && !showing_splash.load())
        playSound(RESID_TRANSITION_SHOOSH, 0, 1);
    changeGameStateTo(target | GAMESTATEFLAG_LOADING);
}

void HookCanvas::fadeTick()
{
    if (!fade_active)
        return;
    fade_step_ms += MS_PER_UPDATE;
    if (fade_step_ms > kStepMs) {
        fade_step_ms = 0;
        ++fade_step;
        if (!fade_pattern || fade_step >= fade_pattern->length)
            fade_active = false;
    }
}

bool HookCanvas::drawFadingSegment(
    JavaPtr<Graphics> g, JavaPtr<JArray<int>> images, int index, int x, int y, bool resetClip)
{
    if (!images || index < 0 || index >= images->length)
        return false;
    if (fade_active && fade_pattern && fade_step < fade_pattern->length
        && ((int((*fade_pattern)[fade_step]) >> index) & 1) == 0) {
        frame_whole = false;
        return false;
    }
    const int slot = (*images)[index];
    int& reveal = (*segment_reveal)[index];
    const bool wiping = reveal < kRevealWhole;
    if (wiping) {
        frame_whole = false;
        int w = getImageDimension(slot, 0, 0, IMAGEDIMENSION_WIDTH);
        int h = getImageDimension(slot, 0, 0, IMAGEDIMENSION_HEIGHT);
        g->setClip(x, y, reveal * w >> 8, h);
    }
    drawImageIDNoTransform(g, slot, 0, x, y, Graphics::TOP | Graphics::LEFT);
    if (wiping) {
        if (resetClip)
            clipReset(g);
        reveal += kRevealPerDraw;
    }
    return true;
}

void HookCanvas::clipReset(JavaPtr<Graphics> g)
{
    g->setClip(0, 0, PARAM_VZ_BASE_SCREEN_WIDTH.load(), PARAM_VZ_BASE_SCREEN_HEIGHT.load());
}

void HookCanvas::overlayText() { sleep(50); }
