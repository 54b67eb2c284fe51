// The two Practice lists: the rows follow the finger, coast with decaying speed after release and spring
// back when pulled past either end. A tap selects in three steps: the release marks the row, the next frame
// draws it lit, the update after that acts on it.
#include "HookCanvas.h"

namespace {

constexpr int kDragThreshold = 6;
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

    if (pointer_pressed.load() || pointer_repeated.load()) {
        press_consumed = true;
        if (finger_held_ms > PARAM_FINGERDOWN_TIME)
            long_press = true;
        back_pressed = pointerOverArea(getParam(PARAM_MENU_BUTTON_LEFT), getParam(PARAM_MENU_BUTTON_TOP),
            getParam(PARAM_MENU_BUTTON_WIDTH), getParam(PARAM_MENU_BUTTON_HEIGHT));
        if (!scroller_static_menus) {
            const int y = pointer_xy.load().y;
            if (msfy == 0) {
                msfy = y;
            } else {
                const int d = y - msfy;
                if (d > kDragThreshold || d < -kDragThreshold)
                    was_dragging = true;
                scrolly_menu_yoffset += d;
                weight_decay = (4 * d + weight_decay) >> 2;
                if (d <= 0)
                    weight_decay = min(weight_decay, -scrolly_menu_yoffset);
                else
                    weight_decay = min(weight_decay, scrolly_menu_yoffset + distance);
                msfy = y;
                if (scrolly_menu_yoffset > 0)
                    weight_decay = -(scrolly_menu_yoffset >> 2);
                else if (scrolly_menu_yoffset < -distance)
                    weight_decay = (-(distance + scrolly_menu_yoffset)) >> 2;
            }
        }
        if (inList) {
            int row = rowUnderPointer();
            if (row >= 0)
                chosen_row = row;
        } else {
            chosen_row = -1;
        }
        return;
    }

    if (back_press_drawn && !was_dragging) {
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
            weight_decay = -(scrolly_menu_yoffset >> 2);
        } else if (scrolly_menu_yoffset < -distance) {
            weight_decay = (-(distance + scrolly_menu_yoffset)) >> 2;
        }
    }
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
    } else if (!was_dragging && press_consumed && long_press && inList) {
        pressed_row = chosen_row = -1;
        row_press_drawn = false;
        pressed_row = rowUnderPointer();
    }
    press_consumed = false;
    long_press = false;
    was_dragging = false;
}
