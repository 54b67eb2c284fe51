// The quiz's game states: the per-update step, pause and resume, and the touch logic of the menu screens.
// Touches act on release, at the point where the finger comes up; a press only lights what is under it.
#include "HookCanvas.h"
#include "java/lang/LockObject.h"
#include "quiz/QuizTrace.h"

namespace {

// Sparks shower on every fourth update only, counted from state_time_ms: at 0, 4, 8 … updates into
// the state.
constexpr int kSparkEvery = 4;
// The star sounds start only once the finger has been held longer than this, as finger_held_ms
// counts it.
constexpr int kStarsAfterMs = 200;
constexpr int kSparksPerShower = 2;

} // namespace

// The sounds come back only on a return from pause, and not while the first state still runs;
// loadSounds itself does nothing when the sound is off.
void HookCanvas::showNotify()
{
    if (game_state.load() != GAMESTATE_INIT_TOLVANE && (app_status.load() & APPSTATUSFLAG_PAUSED))
        loadSounds();
    _FuSeD_mThD_1_showNotify();
}

void HookCanvas::hideNotify()
{
    // A hide that enterPause refuses leaves the sounds alone.
    if (game_state.load() == GAMESTATE_INIT_TOLVANE || !enterPause())
        return;
    stopAllSounds();
    // This also clears sounds_loaded, which the settings screen checks before reloading the set.
    unloadSounds();
}

void HookCanvas::fixedRateUpdate()
{
    JavaPtr<java::lang::LockObject, true> sync = startSync();
    // fetch_and clears the flag and hands back its old value, so a resume is seen by one update
    // only.
    const bool resumed
        = app_status.fetch_and(~APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN) & APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN;
    const bool touching = pointer_pressed.load() || pointer_repeated.load();
    // Traced only on an edge: touching and finger_held_ms > 0 differ just when a touch begins or
    // ends.
    if (quiz::traceOn() && touching != (finger_held_ms > 0)) {
        PointerPosition p = pointer_xy.load();
        quiz::trace(std::string(touching ? "down " : "up ") + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    finger_held_ms = touching ? finger_held_ms + MS_PER_UPDATE : 0;
    tick_particles();
    const int state = game_state.load(std::memory_order_acquire);
    // A loading state is recorded but not traced, so the state reached once loading ends still
    // differs and is traced.
    if (state != m_tracedState) {
        m_tracedState = state;
        if (!(state & GAMESTATEFLAG_LOADING))
            quiz::trace("state " + std::to_string(state));
    }
    // A loading update skips the fade, the state clock and the state's step.
    if (state & GAMESTATEFLAG_LOADING) {
        // The screen being loaded has not been drawn yet: a touch now is not meant for it.
        touch_ignored = touch_ignored || touching;
        // The loading indicator steps round 0 to 19 and wraps.
        loading_progress.store((loading_progress.load() + 1) % 20);
        return;
    }
    // Resume releases every key and pointer; a touch the logic saw before the pause must not end on resume.
    if (resumed)
        forgetTouch();
    // touch_ignored ends only when the finger lifts; a touch begun before the screen was first
    // drawn stays ignored until then.
    if (!touching)
        touch_ignored = false;
    else if (!screen_drawn)
        touch_ignored = true;
    if (fade_active)
        fadeTick();
    state_time_ms += MS_PER_UPDATE;
    // Reset each update: a state's step sets TWINKLE_YELLOW over a button, and fingerSparks falls
    // back to white.
    sparkle_type = -1;
    // An ignored touch is hidden from the state's step; the sparks still follow the finger.
    const bool pressed = pointer_pressed.load();
    const bool repeated = pointer_repeated.load();
    if (touch_ignored) {
        pointer_pressed.store(false);
        pointer_repeated.store(false);
    }
    switch (state) {
    case GAMESTATE_INIT_TOLVANE:
        initQuiz();
        return;
    case GAMESTATE_MAIN_MENU:
        mainMenuTick();
        break;
    case GAMESTATE_GAME_RUNNING:
        questionTick();
        break;
    case GAMESTATE_CONFIRM:
        confirmTick();
        break;
    case GAMESTATE_ABOUT:
    case GAMESTATE_STATS:
    case GAMESTATE_PROMOTED:
    case GAMESTATE_DEMOTED:
    case GAMESTATE_COMPLETE:
    case GAMESTATE_SETTINGS:
        infoScreenTick(state);
        break;
    case GAMESTATE_INFOLINK:
        infoBoxTick();
        break;
    case GAMESTATE_CHOOSE_CATEGORY:
    case GAMESTATE_CHOOSE_SUBSECTION:
        listTick(state);
        break;
    default:
        break;
    }
    if (touch_ignored) {
        pointer_pressed.store(pressed);
        pointer_repeated.store(repeated);
    }
    // Judged by the state after the step, so no sparks are drawn on the list screens.
    const int after = game_state.load();
    if (after != GAMESTATE_INIT_TOLVANE && after != GAMESTATE_CHOOSE_CATEGORY && after != GAMESTATE_CHOOSE_SUBSECTION)
        fingerSparks();
}

// Clears each screen's press bookkeeping, so the next touch is treated as a fresh press.
void HookCanvas::forgetTouch()
{
    finger_down = false;
    press_consumed = false;
    long_press = false;
    back_pressed = false;
    back_press_drawn = false;
    back_touch = false;
    chosen_row = -1;
    msfy = 0;
    was_dragging = false;
}

// A frame counts only if frame_whole held since the last call; it is set back to true for the next
// frame.
void HookCanvas::noteFrameDrawn(int state)
{
    if (!(state & GAMESTATEFLAG_LOADING) && state != GAMESTATE_INIT_TOLVANE && frame_whole)
        screen_drawn = true;
    frame_whole = true;
}

void HookCanvas::fingerSparks()
{
    const bool down = pointer_pressed.load() || pointer_repeated.load();
    // With no colour chosen by the state, an up finger draws nothing and a down one gets white
    // sparks.
    if (sparkle_type == -1) {
        if (!down)
            return;
        sparkle_type = TWINKLE_WHITE;
    }
    if ((state_time_ms / MS_PER_UPDATE) % kSparkEvery != 0)
        return;
    PointerPosition p = pointer_xy.load();
    particle_shower(p.x, p.y, sparkle_type, kSparksPerShower);
    if (finger_held_ms <= kStarsAfterMs)
        return;
    const long long now = currentTime();
    // The first showers past the hold time play STARS1 at once and schedule STARS1 about 2000 ms
    // on and STARS2 about 1000 ms on, each plus random(500).
    if (next_stars1_ms == 0) {
        next_stars1_ms = now + 2000 + random(500);
        next_stars2_ms = now + 1000 + random(500);
        playSound(RESID_STARS1, 2, 1);
    }
    if (now > next_stars1_ms) {
        next_stars1_ms = now + 2000 + random(500);
        playSound(RESID_STARS1, 2, 1);
    }
    if (now > next_stars2_ms) {
        next_stars2_ms = now + 2000 + random(500);
        playSound(RESID_STARS2, 2, 1);
    }
}

// A press only sets finger_down and plays a click; the action happens on release, from what lies
// under the finger at that moment.
void HookCanvas::mainMenuTick()
{
    const bool down = pointer_pressed.load() || pointer_repeated.load();
    const bool overAbout = pointerOverArea(0, getParam(395), getParam(80), getParam(PARAM_ABOUT_HEIGHT));
    int item = -1;
    // The first menu image under the pointer wins.
    for (int i = 0; menu_item_images && i < menu_item_images->length && item < 0; ++i)
        if (pointerOverImage((*menu_item_images)[i], (*menu_item_x)[i], (*menu_item_y)[i]))
            item = i;
    if (down && (overAbout || item >= 0))
        sparkle_type = TWINKLE_YELLOW;
    if (!finger_down) {
        if (down) {
            finger_down = true;
            playSound(overAbout || item >= 0 ? RESID_CLICK_ON_BUTTON : RESID_CLICK_ON_BACKGROUND, 0, 1);
        }
        return;
    }
    if (down)
        return;
    finger_down = false;
    if (overAbout) {
        startFade(FADE_IN, GAMESTATE_ABOUT);
        return;
    }
    // Continue needs a Test in progress with a level above zero.
    const bool canContinue = !no_test_in_progress && level > 0;
    switch (item) {
    case BUTTON_CONTINUE:
        if (!canContinue)
            break;
        film_id = kept_question_index;
        want_category_to_be = TEST_CATEGORY;
        current_mode_practice = want_practice_mode = false;
        if (getQuestion(false))
            startFade(FADE_IN, GAMESTATE_GAME_RUNNING);
        break;
    case BUTTON_NEW_GAME:
        want_category_to_be = TEST_CATEGORY;
        want_practice_mode = false;
        // With a Test that could be continued, a new game asks for confirmation first; otherwise
        // the game resets and starts at once.
        if (canContinue) {
            playSound(RESID_CONFIRM_SCREEN, 0, 1);
            startFade(FADE_IN, GAMESTATE_CONFIRM);
        } else {
            resetGame(false);
            if (getQuestion(true))
                startFade(FADE_IN, GAMESTATE_GAME_RUNNING);
        }
        break;
    case BUTTON_PRACTICE_GAME:
        resetListFields();
        startFade(FADE_IN, GAMESTATE_CHOOSE_CATEGORY);
        break;
    case BUTTON_STATS:
        startFade(FADE_IN, GAMESTATE_STATS);
        break;
    default:
        break;
    }
}

void HookCanvas::confirmTick()
{
    const bool down = pointer_pressed.load() || pointer_repeated.load();
    int item = -1;
    // The confirm buttons sit at the menu items' positions, tested with the answer button's shape.
    for (int i = 0; menu_item_x && i < menu_item_x->length && item < 0; ++i)
        if (pointerOverImage(answer_button_click, (*menu_item_x)[i], (*menu_item_y)[i]))
            item = i;
    if (down && item >= 0)
        sparkle_type = TWINKLE_YELLOW;
    if (!finger_down) {
        if (down) {
            finger_down = true;
            playSound(item >= 0 ? RESID_CLICK_ON_BUTTON : RESID_CLICK_ON_BACKGROUND, 0, 1);
        }
        return;
    }
    if (down)
        return;
    finger_down = false;
    // Item 0 starts a new game, item 1 goes back to the menu; a release anywhere else does
    // nothing.
    if (item == 0) {
        resetGame(false);
        if (getQuestion(true))
            startFade(FADE_IN, GAMESTATE_GAME_RUNNING);
    } else if (item == 1) {
        startFade(FADE_IN, GAMESTATE_MAIN_MENU);
    }
}

void HookCanvas::infoScreenTick(int state)
{
    if (rank_button_delay > 0)
        --rank_button_delay;
    const bool down = pointer_pressed.load() || pointer_repeated.load();
    // Each screen has its own buttons: the rank button on promote or demote, the menu button on
    // the others, and units only when a practice is complete.
    const bool levelScreen = state == GAMESTATE_PROMOTED || state == GAMESTATE_DEMOTED;
    const bool practiceDone = state == GAMESTATE_COMPLETE && current_mode_practice;
    const int x = getParam(PARAM_MENU_BUTTON_PROMOTE_LEFT);
    const int y = getParam(PARAM_MENU_BUTTON_PROMOTE_TOP);
    const bool overRank = levelScreen && pointerOverImage(ranking_button_normal, x, y);
    const bool overMenu = !levelScreen && pointerOverMenuButton();
    const bool overUnits
        = practiceDone && pointerOverImage(units_button_normal, getParam(PARAM_MENU_BUTTON_UNITS_LEFT), y);
    const int setting = state == GAMESTATE_SETTINGS ? settingsButtonUnder() : -1;
    const bool overButton = overRank || overMenu || overUnits || setting >= 0;
    if (down && overButton)
        sparkle_type = TWINKLE_YELLOW;
    if (!finger_down) {
        if (down) {
            finger_down = true;
            playSound(overButton ? RESID_CLICK_ON_BUTTON : RESID_CLICK_ON_BACKGROUND, 0, 1);
        }
        return;
    }
    if (down)
        return;
    finger_down = false;
    if (overMenu) {
        // Leaving a finished Test marks none in progress, which turns Continue off in the main
        // menu.
        if (state == GAMESTATE_COMPLETE && !current_mode_practice)
            no_test_in_progress = true;
        // Leaving the settings keeps them, as MENU keeps a Test.
        if (state == GAMESTATE_SETTINGS)
            saveData();
        startFade(FADE_IN, GAMESTATE_MAIN_MENU);
    }
    // Checked against the current game_state, not the state passed in.
    if (overUnits && game_state.load() == GAMESTATE_COMPLETE) {
        want_category_to_be = current_category;
        want_practice_mode = true;
        resetListFields();
        startFade(FADE_IN, GAMESTATE_CHOOSE_SUBSECTION);
    }
    // The continue button counts before it is shown.
    if (overRank && getQuestion(true))
        startFade(FADE_IN, GAMESTATE_GAME_RUNNING);
    if (setting >= 0) {
        // Set again on release, since the press-time yellow needs the finger down.
        sparkle_type = TWINKLE_YELLOW;
        chooseSetting(setting);
    }
}

bool HookCanvas::pointerOverMenuButton()
{
    // No menu button is hit while game_buttons is unset.
    return game_buttons
        && pointerOverImage(
            (*game_buttons)[BUTTON_MENU], getParam(PARAM_MENU_BUTTON_LEFT), getParam(PARAM_MENU_BUTTON_TOP));
}

void HookCanvas::infoBoxTick()
{
    const bool down = pointer_pressed.load() || pointer_repeated.load();
    PointerPosition p = pointer_xy.load();
    // Rows and columns are screen positions from getPos, not parameters.
    const bool inRows = p.y >= getPos(400) && p.y <= getPos(460);
    if (!finger_down) {
        if (down) {
            finger_down = true;
            // The click sound uses a narrower column (253 to 275) than the release (250 to 310),
            // so a release just beside the button still returns to the question.
            const bool pressArea = inRows && p.x >= getPos(253) && p.x <= getPos(275);
            playSound(pressArea ? RESID_CLICK_ON_BUTTON : RESID_CLICK_ON_BACKGROUND, 0, 1);
        }
        return;
    }
    if (down)
        return;
    finger_down = false;
    if (inRows && p.x >= getPos(250) && p.x <= getPos(310))
        changeGameStateTo(GAMESTATE_GAME_RUNNING);
}
