// The quiz's own hit tests and the button menus of the main menu and the confirmation screen. The buttons'
// unlit look is part of each screen's background; a menu only adds the pressed look, the labels and the
// greyed "Continue Test".
#include "HookCanvas.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Graphics.h"

namespace {

constexpr int kAnchorTopLeft = 20;
constexpr int kAnchorCentre = 3;
constexpr int kProportional = -1;
constexpr int kMainMenuItems = 4;
constexpr int kConfirmItems = 2;
constexpr int kMenuItemSpacing = 70;

const char* const kMainMenuLabels[kMainMenuItems] = { "Continue Test", "New Test", "Practice", "Scores & Statistics" };
const char* const kConfirmLabels[kConfirmItems] = { "Yes", "No" };

} // namespace

// Both edges count as inside: a pointer at exactly x + w or y + h is over the area, so a
// zero-sized area still matches a single point.
bool HookCanvas::pointerOverArea(int x, int y, int w, int h)
{
    // One load gives x and y from the same pointer position, so they are never mixed from two
    // moves.
    const PointerPosition p = pointer_xy.load();
    return x <= p.x && p.x <= x + w && y <= p.y && p.y <= y + h;
}

bool HookCanvas::pointerOverImage(int imageSlot, int x, int y)
{
    return pointerOverArea(x, y, getImageDimension(imageSlot, 0, 0, IMAGEDIMENSION_WIDTH),
        getImageDimension(imageSlot, 0, 0, IMAGEDIMENSION_HEIGHT));
}

void HookCanvas::setupMenu(int menuId)
{
    menu_id = menuId;
    // Any other menu id gets empty arrays, and drawMenu then draws nothing for it.
    const int n = menuId == MENU_MAIN ? kMainMenuItems : menuId == MENU_CONFIRM ? kConfirmItems : 0;
    JavaPtr<JArray<int>> images = new JArray<int>(n);
    JavaPtr<JArray<int>> xs = new JArray<int>(n);
    JavaPtr<JArray<int>> ys = new JArray<int>(n);
    JavaPtr<StringArray> texts = new StringArray(n);
    const int top = getParam(menuId == MENU_MAIN ? PARAM_MAIN_MENU_TOP : PARAM_CONFIRM_MENU_TOP);
    const int width = getImageDimension(answer_button_click, 0, 0, IMAGEDIMENSION_WIDTH);
    // Every item uses the pressed button image, centred on the screen's x centre less one pixel;
    // item i sits at top plus i times the spacing parameter.
    for (int i = 0; i < n; ++i) {
        (*images)[i] = answer_button_click;
        (*xs)[i] = getParam(PARAM_SCREEN_XCENTRE) - (width >> 1) - 1;
        (*ys)[i] = top + i * getParam(kMenuItemSpacing);
        (*texts)[i] = jstr(menuId == MENU_MAIN ? kMainMenuLabels[i] : kConfirmLabels[i]);
    }
    // Until menu_item_images is set, drawMenu returns at once.
    menu_item_images = images;
    menu_item_x = xs;
    menu_item_y = ys;
    menu_item_texts = texts;
}

void HookCanvas::drawMenu(JavaPtr<javax::microedition::lcdui::Graphics> g)
{
    if (!menu_item_images)
        return;
    // "Continue Test" is offered only while a Test can be continued.
    const bool noTestToContinue = no_test_in_progress || level <= 0;
    // Labels are centred on the button's vertical middle.
    const int halfHeight = getImageDimension(answer_button_click, 0, 0, IMAGEDIMENSION_HEIGHT) >> 1;
    for (int i = 0; i < menu_item_images->length; ++i) {
        const int x = (*menu_item_x)[i];
        const int y = (*menu_item_y)[i];
        const bool greyed = menu_id == MENU_MAIN && i == BUTTON_CONTINUE && noTestToContinue;
        // The pressed look appears only while a finger is down over this item, and never on the
        // greyed item.
        if (finger_down && pointerOverImage((*menu_item_images)[i], x, y) && !greyed)
            drawImageIDNoTransform(g, answer_button_click, 0, x, y, kAnchorTopLeft);
        // The label is centred on half the screen width, not on the item's x.
        drawString(g, (*menu_item_texts)[i], PARAM_VZ_BASE_SCREEN_WIDTH.load() >> 1, y + halfHeight, kAnchorCentre,
            kProportional);
        // The ghosted overlay is drawn after the label, so it covers the label too.
        if (greyed)
            drawImageIDNoTransform(g, answer_button_ghosted, 0, x, y, kAnchorTopLeft);
    }
}
