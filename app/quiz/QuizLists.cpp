// The two Practice lists: the rows follow the finger, coast with decaying speed after release and spring
// back when pulled past either end. A tap selects in three steps: the release marks the row, the next frame
// draws it lit, the update after that acts on it.
#include "HookCanvas.h"
#include "quiz/QuizTrace.h"

namespace {

// A touch is a drag once the finger moves more than kDragStep screen pixels in one update, or, however slowly
// or quickly, more than kDragDistance layout points from where it went down: the same distance on every screen.
constexpr int kDragStep = 6;
constexpr int kDragDistance = 6;
constexpr int kRowSpacing = 5;
constexpr int kFastSpeed = 11;
constexpr int kSlowSpeed = 2;

} // namespace

void HookCanvas::resetListFields()
{
    pointer_xy.store({ 0, 0 });
    scrolly_menu_yoffset = 0;
    pressed_row = chosen_row = -1;
    row_press_drawn = false;
    back_press_drawn = false;
    back_pressed = false;
    back_touch = false;
}

bool HookCanvas::pointerOverListBack()
{
    return pointerOverArea(getParam(PARAM_MENU_BUTTON_LEFT), getParam(PARAM_MENU_BUTTON_TOP),
        getParam(PARAM_MENU_BUTTON_WIDTH), getParam(PARAM_MENU_BUTTON_HEIGHT));
}

void HookCanvas::listTick(int state)
{
    const int rowWidth = scroller_buttonClickWidth;
    const int rowHeight = scroller_buttonClickHeight;
    const int listX = (PARAM_VZ_BASE_SCREEN_WIDTH.load() - rowWidth) >> 1;
    const int listHeight = getParam(395);
    const int top = getParam(PARAM_PRACTICE_MENU_TOP_SPACE);
    auto rowUnderPointer = [&]() {
        for (int i = 0; i < scroller_items_in_menu; ++i)
            if (pointerOverArea(listX, top + scrolly_menu_yoffset + (rowHeight + kRowSpacing) * i, rowWidth, rowHeight))
                return i;
        return -1;
    };
    const bool inList = pointerOverArea(listX, 0, rowWidth, listHeight);
    const int distance = scroller_menu_drag_distance;
    const int offsetBefore = scrolly_menu_yoffset;
    // Every position the finger was seen at counts, measured from where it went down, the lift-off included:
    // a rest and then a flick that lifts before the next update is a drag, not a release somewhere else.
    const bool strayed = pointer_reach.load() > getParam(kDragDistance);

    if (pointer_pressed.load() || pointer_repeated.load()) {
        const bool overBack = pointerOverListBack();
        const int y = pointer_xy.load().y;
        if (!press_consumed)
            back_touch = overBack;
        press_consumed = true;
        if (finger_held_ms > PARAM_FINGERDOWN_TIME)
            long_press = true;
        // The finger is followed on every list: a short list does not move, but a swipe over it is still a
        // drag and must not end as a tap on the row it leaves the finger over. A touch that went down on the
        // back button is the button's, so it may slide off and back on and still go back.
        if (!back_touch && strayed)
            was_dragging = true;
        if (msfy == 0) {
            msfy = y;
        } else {
            const int d = y - msfy;
            if (d > kDragStep || d < -kDragStep)
                was_dragging = true;
            if (!scroller_static_menus) {
                scrolly_menu_yoffset += d;
                weight_decay = (4 * d + weight_decay) >> 2;
                if (d <= 0)
                    weight_decay = min(weight_decay, -scrolly_menu_yoffset);
                else
                    weight_decay = min(weight_decay, scrolly_menu_yoffset + distance);
                if (scrolly_menu_yoffset > 0)
                    weight_decay = -(scrolly_menu_yoffset >> 2);
                else if (scrolly_menu_yoffset < -distance)
                    weight_decay = (-(distance + scrolly_menu_yoffset)) >> 2;
            }
            msfy = y;
        }
        // The back button works as every footer button does: lit while the finger is over it, let go of as
        // the finger leaves, however slowly, and acting only on a release over it. A drag never goes back, so
        // it never lights the button either; nor does it light the rows it passes.
        back_pressed = overBack && !was_dragging;
        if (!back_pressed)
            back_press_drawn = false;
        if (inList && !back_touch && !was_dragging) {
            int row = rowUnderPointer();
            if (row >= 0)
                chosen_row = row;
        } else {
            chosen_row = -1;
        }
        m_listStillUpdates = 0;
        return;
    }

    if (press_consumed && !back_touch && strayed)
        was_dragging = true;
    if (back_press_drawn && !was_dragging && pointerOverListBack()) {
        if (state == GAMESTATE_CHOOSE_CATEGORY) {
            startFade(FADE_IN, GAMESTATE_MAIN_MENU);
        } else {
            want_practice_mode = true;
            resetListFields();
            startFade(FADE_IN, GAMESTATE_CHOOSE_CATEGORY);
        }
        return;
    }
    chosen_row = -1;
    back_pressed = false;
    // A release that did not go back ends the back button's press: the subsection list's drawing never clears
    // the mark, and a drag that crossed the button would otherwise go back at the next update.
    back_press_drawn = false;
    msfy = 0;
    if (scroller_static_menus) {
        scrolly_menu_yoffset = 0;
        weight_decay = 0;
    } else {
        const int a = abs(weight_decay);
        if (a >= kFastSpeed) {
            scrolly_menu_yoffset += weight_decay;
            weight_decay >>= 1;
        } else if (a >= kSlowSpeed) {
            scrolly_menu_yoffset += weight_decay;
            weight_decay += weight_decay > 0 ? -1 : 1;
        } else if (scrolly_menu_yoffset > 0) {
            // A quarter of the overshoot back towards the list, but never less than the slowest speed that
            // still moves it: a few pixels' overshoot would otherwise round to rest, leaving a gap past the end.
            weight_decay = -max(scrolly_menu_yoffset >> 2, kSlowSpeed);
        } else if (scrolly_menu_yoffset < -distance) {
            weight_decay = max((-(distance + scrolly_menu_yoffset)) >> 2, kSlowSpeed);
        }
    }
    traceRest(state, offsetBefore);
    if (row_press_drawn && pressed_row != -1) {
        const int row = pressed_row;
        want_practice_mode = true;
        if (state == GAMESTATE_CHOOSE_CATEGORY) {
            want_category_to_be = row;
            resetListFields();
            startFade(FADE_IN, GAMESTATE_CHOOSE_SUBSECTION);
        } else {
            want_subsection_to_be = row;
            resetGame(false);
            if (getQuestion(true)) {
                startFade(FADE_IN, GAMESTATE_GAME_RUNNING);
            } else {
                // A subsection without a usable question stays unselected.
                pressed_row = -1;
                row_press_drawn = false;
            }
        }
    } else if (!was_dragging && press_consumed && long_press && inList && !back_touch) {
        pressed_row = chosen_row = -1;
        row_press_drawn = false;
        pressed_row = rowUnderPointer();
    }
    press_consumed = false;
    long_press = false;
    was_dragging = false;
    back_touch = false;
}

void HookCanvas::traceRest(int state, int offsetBefore)
{
    // One update without movement can be the spring turning the list round; two without a finger are a rest.
    m_listStillUpdates = scrolly_menu_yoffset == offsetBefore ? m_listStillUpdates + 1 : 0;
    if (m_listStillUpdates != 2 || !quiz::traceOn())
        return;
    const int first = getParam(PARAM_PRACTICE_MENU_TOP_SPACE) + scrolly_menu_yoffset;
    const int n = scroller_items_in_menu;
    const int end = first + n * (scroller_buttonClickHeight + kRowSpacing) - kRowSpacing;
    quiz::trace("list " + std::to_string(state) + " " + std::to_string(n) + " " + std::to_string(first) + " "
        + std::to_string(end));
}
