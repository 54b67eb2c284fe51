// The statics of the screens, created and released with the class's statics.
#include "HookCanvas.h"

void HookCanvas::quizScreensStaticCreate() { version_string = jstr("v1.1"); }

void HookCanvas::quizScreensStaticDestroy()
{
    // Back to their load-time values too, so a new canvas in the same process starts clean.
    twinkle_ids.store(nullptr);
    version_string = nullptr;
    little_starwidth = 0;
    practice_menu_extra_borders = nullptr;
    practice_menu_back_normal = practice_menu_back_click = NO_IMAGE;
    boxesToShow = nullptr;
    scrolly_menu_yoffset = weight_decay = msfy = 0;
    was_dragging = false;
    scroller_items_in_menu = scroller_buttonClickWidth = scroller_buttonClickHeight = 0;
    scroller_text_yoffset = scroller_menu_drag_distance = 0;
    scroller_static_menus = false;
    scroller_category_list = nullptr;
}
