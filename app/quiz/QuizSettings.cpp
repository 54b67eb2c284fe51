// The settings screen (state 10): volume 30, 70 or 100 %, sound off, the answer timer on or off. Each button is
// one of the saved options; the first four are one choice, the last two another. Nothing in the menus leads
// here, so the screen borrows the list's header band and body and the confirmation's footer, with a row per
// button, and writes its own heading.
#include "HookCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"

using javax::microedition::lcdui::Graphics;

namespace {

constexpr int kTopLeft = Graphics::TOP | Graphics::LEFT;
constexpr int kCentred = Graphics::HCENTER | Graphics::VCENTER;
constexpr int kLeftMiddle = Graphics::LEFT | Graphics::VCENTER;
constexpr int kProportional = -1;
const char* const kLabels[HookCanvas::SETTINGS_BUTTON_COUNT]
    = { "Volume 30%", "Volume 70%", "Volume 100%", "Sound off", "Timer on", "Timer off" };
// Rows in 320 x 480 units: the sound choice, a gap, the timer choice.
constexpr int kRowTop[HookCanvas::SETTINGS_BUTTON_COUNT] = { 86, 134, 182, 230, 290, 338 };
constexpr int kRowLeft = 53;
constexpr int kLabelInset = 14;
constexpr int kMarkInset = 24;
constexpr int kFooterTop = 396;
const char* const kHeading = "Settings";
constexpr int kHeadingY = 48;
// (x, y, w, h) of the bar under the heading, and its colour.
constexpr int kHeadingBar[4] = { 136, 69, 48, 3 };
constexpr int kHeadingBarColour = 0x14B8A6;

} // namespace

void HookCanvas::setupSettings()
{
    if (!chooser_segments)
        chooser_segments = loadChooserSegments();
    settings_footer = loadRoleOnce(settings_footer, CONFIRM_BG_4);
    stats_overlay = loadRoleOnce(stats_overlay, STATS_BOX_OVERLAY);
    JavaPtr<JArray<int>> buttons = new JArray<int>(SETTINGS_BUTTON_COUNT);
    JavaPtr<JArray<int>> positions = new JArray<int>(2 * SETTINGS_BUTTON_COUNT);
    for (int i = 0; i < SETTINGS_BUTTON_COUNT; ++i) {
        (*buttons)[i] = stats_overlay;
        (*positions)[2 * i] = getParam(kRowLeft);
        (*positions)[2 * i + 1] = getParam(kRowTop[i]);
    }
    settings_buttons = buttons;
    settings_button_positions = positions;
    // A volume chosen while the sound was off and its set unloaded reloads the set here.
    if (!(*options)[OPTION_SOUND_OFF] && !sounds_loaded.load())
        loadSounds();
}

int HookCanvas::settingsButtonUnder()
{
    for (int i = 0; settings_buttons && i < SETTINGS_BUTTON_COUNT; ++i)
        if (pointerOverImage(
                (*settings_buttons)[i], (*settings_button_positions)[2 * i], (*settings_button_positions)[2 * i + 1]))
            return i;
    return -1;
}

void HookCanvas::chooseSetting(int i)
{
    const bool timer = i == OPTION_TIMER_ON || i == OPTION_TIMER_OFF;
    const bool soundWasOff = (*options)[OPTION_SOUND_OFF];
    const int first = timer ? OPTION_TIMER_ON : OPTION_VOLUME_LOW;
    const int last = timer ? OPTION_TIMER_OFF : OPTION_SOUND_OFF;
    for (int k = first; k <= last; ++k)
        (*options)[k] = false;
    (*options)[i] = true;
    // Kept at once, as an answer is: a quit on this screen keeps the choice.
    saveData();
    if (timer || i == OPTION_SOUND_OFF)
        return;
    // The chosen level holds for the players the reload starts too.
    applyVolumeOption();
    if (soundWasOff && !sounds_loaded.load()) {
        changeGameStateTo(GAMESTATEFLAG_LOADING | GAMESTATE_SETTINGS);
        return;
    }
    playSound(RESID_CORRECT, 0, 1);
}

void HookCanvas::drawSettings()
{
    JavaPtr<Graphics> g = offscreen_graphics;
    if (!g || !chooser_segments || !settings_buttons)
        return;
    drawFadingSegment(g, chooser_segments, 0, 0, 0, true);
    // Headed as the other screens are: the title over a short teal bar, on the plain header band.
    if (drawFadingSegment(g, practice_menu_extra_borders, 0, 0, getParam(PARAM_BG_MENU_Y), false)) {
        drawString(
            g, jstr(kHeading), PARAM_VZ_BASE_SCREEN_WIDTH.load() / 2, getParam(kHeadingY), kCentred, kProportional);
        g->setColor(kHeadingBarColour);
        g->fillRect(
            getParam(kHeadingBar[0]), getParam(kHeadingBar[1]), getParam(kHeadingBar[2]), getParam(kHeadingBar[3]));
        clipReset(g);
    }
    if (drawFadingSegment(g, chooser_segments, 2, 0, getParam(80), false)) {
        const int h = getImageDimension(stats_overlay, 0, 0, IMAGEDIMENSION_HEIGHT);
        const int w = getImageDimension(stats_overlay, 0, 0, IMAGEDIMENSION_WIDTH);
        for (int i = 0; i < SETTINGS_BUTTON_COUNT; ++i) {
            const int slot = (*settings_buttons)[i];
            const int x = (*settings_button_positions)[2 * i];
            const int y = (*settings_button_positions)[2 * i + 1];
            drawImageIDNoTransform(g, slot, 0, x, y, kTopLeft);
            // Pressed, the row is drawn twice over: brighter.
            if (finger_down && pointerOverImage(slot, x, y))
                drawImageIDNoTransform(g, slot, 0, x, y, kTopLeft);
            drawString(g, jstr(kLabels[i]), x + getParam(kLabelInset), y + h / 2, kLeftMiddle, kProportional);
            drawImageIDNoTransform(
                g, (*options)[i] ? one_box_on : one_box_off, 0, x + w - getParam(kMarkInset), y + h / 2, kCentred);
        }
        clipReset(g);
    }
    drawImageIDNoTransform(g, settings_footer, 0, 0, getParam(kFooterTop), kTopLeft);
    if (game_buttons) {
        const int x = getParam(PARAM_MENU_BUTTON_LEFT);
        const int y = getParam(PARAM_MENU_BUTTON_TOP);
        const bool lit = finger_down && pointerOverMenuButton();
        drawImageIDNoTransform(g, (*game_buttons)[lit ? BUTTON_MENU_ALT : BUTTON_MENU], 0, x, y, kTopLeft);
    }
}
