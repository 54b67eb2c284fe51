// Touch on the question screen. A press only lights what is under the finger; the touch acts when it ends,
// at the point where the finger comes up, so a touch that slides from one button to another acts on the
// second. The question cycle calls handleInput only while no answer pause or slide runs.
#include "HookCanvas.h"

namespace {

constexpr int kAnswers = 3;
constexpr int kBottomButtons = 4;
constexpr int kBurst = 8;

} // namespace

int HookCanvas::answerButtonY(int i)
{
    return getParam(PARAM_ANSWER_BUTTONS_TOP) + i * (getParam(PARAM_ANSWER_BUTTONS_SPACING) + answer_button_height);
}

int HookCanvas::bottomButtonX(int i)
{
    return getParam(PARAM_MENU_BUTTONS_LEFT)
        + i * (getParam(PARAM_MENU_BUTTON_WIDTH) + getParam(PARAM_MENU_BUTTON_SPACING));
}

bool HookCanvas::pointerOverAnswer(int i)
{
    if (ghosted && (*ghosted)[i])
        return false;
    return pointerOverImage(answer_button_click, getParam(PARAM_ANSWER_BUTTONS_LEFT), answerButtonY(i));
}

bool HookCanvas::pointerOverBottomButton(int i)
{
    return pointerOverArea(bottomButtonX(i), getParam(PARAM_MENU_BUTTONS_TOP), getParam(PARAM_MENU_BUTTON_WIDTH),
        getParam(PARAM_MENU_BUTTON_HEIGHT));
}

void HookCanvas::handleInput()
{
    const bool pressed = pointer_pressed.load();
    const bool held = pointer_repeated.load();
    if (!pressed && !held)
        press_consumed = false;
    if (pressed || held) {
        for (int i = 0; i < kAnswers; ++i)
            if (pointerOverAnswer(i))
                sparkle_type = TWINKLE_YELLOW;
        for (int i = 0; i < kBottomButtons; ++i)
            if (pointerOverBottomButton(i))
                sparkle_type = TWINKLE_YELLOW;
    }
    if (finger_down) {
        if (!pressed && !held)
            onFingerUp();
    } else if ((pressed || held) && !press_consumed) {
        onFingerDown();
    }
}

void HookCanvas::onFingerDown()
{
    finger_down = true;
    bool overButton = false;
    for (int i = 0; i < kAnswers; ++i)
        overButton = overButton || pointerOverAnswer(i);
    // MENU is not among them: touching it clicks like the background.
    for (int i = BUTTON_HINT; i <= BUTTON_INFO; ++i)
        overButton = overButton || pointerOverBottomButton(i);
    if (!overButton)
        playSound(RESID_CLICK_ON_BACKGROUND, 0, 1);
}

void HookCanvas::onFingerUp()
{
    const PointerPosition at = pointer_xy.load();
    for (int i = 0; i < kAnswers; ++i) {
        if (!pointerOverAnswer(i))
            continue;
        const bool right = i + 1 == correct_slot;
        particle_shower(at.x, at.y, right ? TWINKLE_GREEN : TWINKLE_RED, kBurst);
        sparkle_type = right ? TWINKLE_GREEN : TWINKLE_RED;
        applyAnswer(i);
    }
    for (int i = 0; i < kBottomButtons; ++i) {
        if (!pointerOverBottomButton(i))
            continue;
        switch (i) {
        case BUTTON_HINT:
            useHint();
            break;
        case BUTTON_SKIP:
            useSkip();
            break;
        case BUTTON_INFO:
            // The box opens without a fade; taps still wait until it has been drawn.
            screen_drawn = false;
            changeGameStateTo(GAMESTATEFLAG_LOADING | GAMESTATE_INFOLINK);
            break;
        case BUTTON_MENU:
            saveData();
            startFade(FADE_IN, GAMESTATE_MAIN_MENU);
            break;
        }
    }
    press_consumed = false;
    finger_down = false;
}
