// Every screen but the question screen, drawn into the off-screen frame: the loading picture, the main menu,
// about, statistics, the new-Test confirmation, promotion and demotion, completion and the two Practice
// lists. The frame is never cleared; segments that the fade has not yet allowed keep the previous screen.
#include "HookCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <algorithm>
#include <string>

using javax::microedition::lcdui::Graphics;

namespace {

constexpr int kTopLeft = Graphics::TOP | Graphics::LEFT;
constexpr int kTopCentre = Graphics::TOP | Graphics::HCENTER;
constexpr int kCentred = Graphics::HCENTER | Graphics::VCENTER;
constexpr int kLeftMiddle = Graphics::LEFT | Graphics::VCENTER;
constexpr int kBottomLeft = Graphics::BOTTOM | Graphics::LEFT;
constexpr int kBottomRight = Graphics::BOTTOM | Graphics::RIGHT;
constexpr int kProportional = -1;
constexpr int kStatsRows = 8;
constexpr int kRowSpacing = 5;
// The Practice lists' footer line, under the footer's title.
constexpr const char* kFooterHint = "Choose a field";
constexpr int kFooterTextX = 20;
constexpr int kFooterTextY = 431;
// Levels (index) from which the statistics show each small star, and at which promotion shows a big one.
constexpr int kStarLevels[3] = { 7, 15, 23 };

// Wraps a std::string as the Java string that drawString takes.
JavaPtr<java::lang::String> text(const std::string& s) { return jstr(s.c_str()); }

std::string percentage(int right, int wrong)
{
    // Returning early when nothing is right also keeps the division off zero; otherwise the share
    // is truncated, so 2 right and 1 wrong shows 66%.
    if (right == 0)
        return "0%";
    return std::to_string(100 * right / (right + wrong)) + "%";
}

} // namespace

void HookCanvas::drawLoadingPicture()
{
    // Nothing is drawn without the frame, the splash flag or the splash image; the animation also
    // needs its frames.
    if (!offscreen_graphics || !showing_splash.load() || !splash_image)
        return;
    offscreen_graphics->drawImage(splash_image, 0, 0, kTopLeft);
    if (!loading_frames || !(*loading_frames)[7])
        return;
    // The counter's remainder picks frames 0 to 7 in turn, so a counter of 9 shows frame 1; the
    // counter only advances when a frame is drawn.
    offscreen_graphics->drawImage((*loading_frames)[loading_frame_counter % 8], getParam(PARAM_LOADING_ANIM_X),
        getParam(PARAM_LOADING_ANIM_Y), kTopLeft);
    ++loading_frame_counter;
}

void HookCanvas::drawMenuScreens(int state)
{
    if (!offscreen_graphics)
        return;
    switch (state) {
    case GAMESTATE_MAIN_MENU:
        drawMainMenu();
        break;
    case GAMESTATE_ABOUT:
        drawAboutOrStats(false);
        break;
    case GAMESTATE_STATS:
        drawAboutOrStats(true);
        break;
    case GAMESTATE_CONFIRM:
        drawConfirm();
        break;
    case GAMESTATE_PROMOTED:
    case GAMESTATE_DEMOTED:
        drawRankScreen(state == GAMESTATE_PROMOTED);
        break;
    case GAMESTATE_COMPLETE:
        drawComplete();
        break;
    case GAMESTATE_CHOOSE_CATEGORY:
    case GAMESTATE_CHOOSE_SUBSECTION:
        drawList(state);
        break;
    // Any other state draws nothing here.
    default:
        break;
    }
}

void HookCanvas::drawMainMenu()
{
    JavaPtr<Graphics> g = offscreen_graphics;
    drawFadingSegment(g, menu_segments, 0, 0, 0, true);
    drawFadingSegment(g, menu_segments, 1, 0, getParam(PARAM_BG_MENU_Y), true);
    // The segments passed false carry content, which is drawn only when the segment reports that
    // it was drawn; clipReset then runs before the next segment.
    if (drawFadingSegment(g, menu_segments, 2, 0, getParam(80), false)) {
        drawMenu(g);
        clipReset(g);
    }
    if (drawFadingSegment(g, menu_segments, 3, 0, getParam(395), false)) {
        // The About icon lights only while a finger is down inside its strip at getParam(395), the
        // same row its segment is drawn at.
        const bool lit = finger_down && pointerOverArea(0, getParam(395), getParam(80), getParam(PARAM_POINTER_HEIGHT));
        drawImageIDNoTransform(g, lit ? icon_click_about : icon_about, 0, 0, getParam(395), kTopLeft);
        clipReset(g);
    }
}

void HookCanvas::drawAboutOrStats(bool stats)
{
    JavaPtr<Graphics> g = offscreen_graphics;
    JavaPtr<JArray<int>> segments = stats ? stats_segments : about_segments;
    drawFadingSegment(g, segments, 0, 0, 0, true);
    drawFadingSegment(g, segments, 1, 0, getParam(17), true);
    if (drawFadingSegment(g, segments, 2, 0, getParam(80), false)) {
        if (!stats) {
            // The version line's y is counted up from the bottom of the base screen height, and
            // the line is anchored at its bottom-left.
            drawString(g, version_string ? version_string : jstr(""), getParam(PARAM_ABOUT_TEXT_X),
                PARAM_VZ_BASE_SCREEN_HEIGHT.load() - getParam(PARAM_ABOUT_TEXT_Y), kBottomLeft, kProportional);
        } else {
            // Labels and values pair by index, so a new row needs an entry in both arrays and a
            // larger kStatsRows.
            const std::string labels[kStatsRows]
                = { "Total correct (Practice)", "Total attempted (Practice)", "Percentage correct (Practice)",
                      "Total correct (Test)", "Total attempted (Test)", "Percentage correct (Test)", "Level", "Stars" };
            // Attempts are right plus wrong answers for each mode; the last row's value stays
            // empty, because its stars are drawn as images below.
            const std::string values[kStatsRows]
                = { std::to_string(practice_correct_total), std::to_string(practice_correct_total + practice_wrong),
                      percentage(practice_correct_total, practice_wrong), std::to_string(test_correct),
                      std::to_string(test_correct + test_wrong), percentage(test_correct, test_wrong),
                      // A finished Test stands one past the last level.
                      "Level " + std::to_string(std::min(level + 1, int(PARAM_NUMBER_OF_RANKS))) + "/"
                          + std::to_string(PARAM_NUMBER_OF_RANKS),
                      "" };
            for (int i = 0; i < kStatsRows; ++i) {
                // Each row's background, label and value move down by getParam(48); the value sits
                // getParam(34) below the label's top and is anchored at its bottom-right corner at
                // getParam(219).
                const int y = getParam(99) + i * getParam(48);
                drawImageIDNoTransform(g, stats_overlay, 0, getParam(9), y, kTopLeft);
                drawString(g, text(labels[i]), getParam(14), getParam(102) + i * getParam(48), kTopLeft, kProportional);
                drawString(g, text(values[i]), getParam(219), getParam(102) + i * getParam(48) + getParam(34),
                    kBottomRight, kProportional);
            }
            // Star k shows from its level on: level 15 shows the first two stars, set
            // little_starwidth apart.
            for (int k = 0; k < 3 && stats_stars; ++k)
                if (level > kStarLevels[k] - 1)
                    drawImageIDNoTransform(g, (*stats_stars)[k], 0,
                        getParam(PARAM_LITTLESTAR_CENTRE_X) + k * little_starwidth, getParam(PARAM_LITTLESTAR_CENTRE_Y),
                        kCentred);
        }
        clipReset(g);
    }
    drawFadingSegment(g, segments, 3, getParam(240), 0, true);
    drawFadingSegment(g, segments, 4, getParam(240), getParam(80), true);
    // The right-hand column's last segment lights MENU only when it is drawn and a finger is down
    // on the menu button.
    if (drawFadingSegment(g, segments, 5, getParam(240), getParam(395), true) && finger_down && pointerOverMenuButton())
        drawImageIDNoTransform(g, (*game_buttons)[BUTTON_MENU_ALT], 0, getParam(PARAM_MENU_BUTTON_LEFT),
            getParam(PARAM_MENU_BUTTON_TOP), kTopLeft);
}

void HookCanvas::drawConfirm()
{
    JavaPtr<Graphics> g = offscreen_graphics;
    drawFadingSegment(g, confirm_segments, 0, 0, 0, true);
    drawFadingSegment(g, confirm_segments, 1, 0, getParam(PARAM_CONFIRM_Y), true);
    if (drawFadingSegment(g, confirm_segments, 2, getParam(PARAM_CONFIRM_X), getParam(PARAM_CONFIRM_Y), false)) {
        // The three lines stack one font height apart, centred on the middle of the screen.
        const int fh = getFontHeight(main_font);
        const char* lines[3]
            = { "Your current progress will be lost.", "Are you sure that you want to", "start a new test?" };
        for (int k = 0; k < 3; ++k)
            drawString(g, jstr(lines[k]), getParam(PARAM_SCREEN_XCENTRE), getParam(PARAM_CONFIRM_TEXT_Y) + k * fh,
                kTopCentre, kProportional);
        drawMenu(g);
        clipReset(g);
    }
    drawFadingSegment(g, confirm_segments, 3, getParam(279), getParam(PARAM_CONFIRM_Y), true);
    drawFadingSegment(g, confirm_segments, 4, 0, getParam(396), true);
}

void HookCanvas::drawRankScreen(bool promoted)
{
    JavaPtr<Graphics> g = offscreen_graphics;
    drawImageIDNoTransform(
        g, promoted ? promoted_bg : demoted_bg, 0, getParam(PARAM_SCREEN_XCENTRE), getParam(240), kCentred);
    // The level is clamped into the table, so a level past its end shows the last entry.
    if (rank_images && rank_images->length > 0) {
        // The last level has no picture (its entry is NO_IMAGE), so nothing is drawn for it.
        const int entry = std::clamp(level, 0, rank_images->length - 1);
        drawImageIDNoTransform(g, (*rank_images)[entry], 0, getParam(PARAM_LPANEL_XCENTRE),
            getParam(promoted ? PARAM_LPANEL_PROMOTE : PARAM_LPANEL_DEMOTE), kCentred);
    }
    const int x = getParam(PARAM_MENU_BUTTON_PROMOTE_LEFT);
    const int y = getParam(PARAM_MENU_BUTTON_PROMOTE_TOP);
    // While rank_button_delay is above zero, the button is not drawn at all.
    if (rank_button_delay <= 0) {
        const bool lit = finger_down && pointerOverImage(ranking_button_normal, x, y);
        drawImageIDNoTransform(g, lit ? ranking_button_click : ranking_button_normal, 0, x, y, kTopLeft);
    }
    // A big star shows only on the promotion that reaches exactly level 7, 15 or 23, the level
    // that questionTick has just set.
    if (promoted && big_stars)
        for (int k = 0; k < 3; ++k)
            if (level == kStarLevels[k])
                drawImageIDNoTransform(g, (*big_stars)[k], 0, getParam(PARAM_BIGSTAR_CENTRE_X),
                    getParam(PARAM_BIGSTAR_CENTRE_Y), kCentred);
}

void HookCanvas::drawComplete()
{
    JavaPtr<Graphics> g = offscreen_graphics;
    const int y = getParam(PARAM_MENU_BUTTON_PROMOTE_TOP);
    if (current_mode_practice) {
        drawImageIDNoTransform(g, complete_bg_practice, 0, 0, 0, kTopLeft);
        // The score, such as 8/10 for eight right in a ten-question subsection, uses numbers_font;
        // main_font is set back at once so that later text keeps its usual font.
        setFont(g, numbers_font);
        drawString(g, text(std::to_string(practice_correct_current) + "/" + std::to_string(question_count)),
            PARAM_VZ_BASE_SCREEN_WIDTH.load() / 2, getParam(PARAM_COMPLETE_TEXT_Y), kCentred, kProportional);
        setFont(g, main_font);
        const int x = getParam(PARAM_MENU_BUTTON_UNITS_LEFT);
        drawImageIDNoTransform(g, units_button_normal, 0, x, y, kTopLeft);
        // The pressed picture is drawn over the normal one rather than in its place.
        if (finger_down && pointerOverImage(units_button_normal, x, y))
            drawImageIDNoTransform(g, units_button_click, 0, x, y, kTopLeft);
    } else {
        drawImageIDNoTransform(g, complete_bg, 0, 0, 0, kTopLeft);
    }
    // The lit MENU fills the whole corner cell, but only the button in it acts, so only the button lights it.
    if (finger_down && pointerOverMenuButton())
        drawImageIDNoTransform(g, ranking_button_menu_click, 0, getParam(PARAM_MENU_BUTTON_PROMOTE_LEFT), y, kTopLeft);
}

void HookCanvas::drawList(int state)
{
    JavaPtr<Graphics> g = offscreen_graphics;
    drawFadingSegment(g, chooser_segments, 0, 0, 0, true);
    drawFadingSegment(g, practice_menu_extra_borders, 0, 0, getParam(PARAM_BG_MENU_Y), true);
    if (drawFadingSegment(g, chooser_segments, 2, 0, getParam(80), false)) {
        // Rows scrolled by scrolly_menu_yoffset are cut to the list's width and down to
        // getParam(395), so they never cover the footer drawn at that y.
        g->setClip(0, 0, getParam(PARAM_CHOOSE_WIDTH), getParam(395));
        const int fh = getFontHeight(main_font);
        const int rowHeight = scroller_buttonClickHeight;
        JavaPtr<JArray<JavaPtr<StringArray, true>>> rows = scroller_category_list;
        JavaPtr<QuizFlags> done;
        // Subsection boxes come from the chosen category's row of practicedDBs, which holds the
        // flags applyAnswer sets when a Practice subsection has been answered through.
        if (state == GAMESTATE_CHOOSE_SUBSECTION && practicedDBs && want_category_to_be >= 0
            && want_category_to_be < practicedDBs->length)
            done = (*practicedDBs)[want_category_to_be];
        for (int r = 0; rows && r < rows->length; ++r) {
            // Rows are rowHeight plus five apart: with rowHeight 60 and an offset of -100, row 3
            // starts 95 pixels below the top space.
            const int top
                = getParam(PARAM_PRACTICE_MENU_TOP_SPACE) + scrolly_menu_yoffset + r * (rowHeight + kRowSpacing);
            // A row lights while it is pressed and while it is the chosen one.
            const bool lit = r == pressed_row || r == chosen_row;
            drawImageIDNoTransform(g, lit ? wide_button_click : wide_button_normal, 0,
                getParam(PARAM_PRACTICE_MENU_TOP_SPACE), top, kTopLeft);
            if (state == GAMESTATE_CHOOSE_CATEGORY) {
                // A missing count gives 0, and the index is clamped to 0 to 3, so an out-of-range
                // count still picks one of the four pictures.
                int boxes = boxesToShow && r < boxesToShow->length ? (*boxesToShow)[r] : 0;
                if (three_boxes)
                    drawImageIDNoTransform(g, (*three_boxes)[std::clamp(boxes, 0, 3)], 0, getParam(245), top, kTopLeft);
            } else {
                // A subsection without a flag counts as not finished.
                const bool finished = done && r < done->length && (*done)[r];
                drawImageIDNoTransform(g, finished ? one_box_on : one_box_off, 0, getParam(PARAM_ONE_BOX_LEFT),
                    top + getParam(PARAM_ONE_BOX_TOP_ADJUST), kTopLeft);
            }
            // Records that the press has reached the frame lit.
            if (r == pressed_row)
                row_press_drawn = true;
            JavaPtr<StringArray> lines = (*rows)[r];
            const int n = lines ? lines->length : 0;
            // Lines are centred on the row's middle: three lines of height 20 in a 60-high row sit
            // at top+10, top+30 and top+50, each centred vertically on its y.
            for (int j = 0; j < n; ++j)
                drawString(g, (*lines)[j], getParam(PARAM_CAT_TEXT_X),
                    top + rowHeight / 2 - ((n - 1) * fh) / 2 + j * fh, kLeftMiddle, kProportional);
        }
        clipReset(g);
    }
    // The footer is the one part of these screens the rows never cover, so it names the list: under its
    // title, the category list's hint or the field whose subsections are listed. The line is part of the
    // footer, so it wipes in with it and never lies over the footer it replaces.
    if (drawFadingSegment(g, practice_menu_extra_borders, 1, 0, getParam(395), false)) {
        JavaPtr<java::lang::String> line = jstr(kFooterHint);
        // Only a subsection list with a known, non-null category name replaces the hint.
        if (state == GAMESTATE_CHOOSE_SUBSECTION && categoryStrings && want_category_to_be >= 0
            && want_category_to_be < categoryStrings->length && (*categoryStrings)[want_category_to_be])
            line = (*categoryStrings)[want_category_to_be];
        drawString(g, line, getParam(kFooterTextX), getParam(kFooterTextY), kTopLeft, kProportional);
        clipReset(g);
    }
    const int backX = getParam(PARAM_MENU_BUTTON_PROMOTE_LEFT);
    const int backY = getParam(PARAM_MENU_BUTTON_PROMOTE_TOP);
    // The subsection list always shows its back button, pressed or not; the category list shows
    // only the lit MENU, and only while it is pressed.
    if (state == GAMESTATE_CHOOSE_SUBSECTION) {
        if (back_pressed) {
            drawImageIDNoTransform(g, practice_menu_back_click, 0, backX, backY, kTopLeft);
            back_press_drawn = true;
        } else {
            drawImageIDNoTransform(g, practice_menu_back_normal, 0, backX, backY, kTopLeft);
        }
    } else if (back_pressed && game_buttons) {
        drawImageIDNoTransform(g, (*game_buttons)[BUTTON_MENU_ALT], 0, getParam(PARAM_MENU_BUTTON_LEFT),
            getParam(PARAM_MENU_BUTTON_TOP), kTopLeft);
        back_press_drawn = true;
    } else {
        // With no press on the category list the flag is cleared; on the subsection list it keeps
        // its value while back is not pressed.
        back_press_drawn = false;
    }
}
