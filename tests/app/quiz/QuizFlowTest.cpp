// The quiz's own flow on the sample bundle at both resolutions: start-up, the main menu, statistics, the
// confirmation, the Practice lists and the level screens, each reached by touches that act on release, with
// the sounds of each event and pixel probes at known layout positions.
#include "QuizFlowSupport.h"
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using namespace flowtest;
// Screens are probed at both resolutions; the touch logic, which scales the same way, at the low one.
using QuizFlowTest = FlowFixture;
using QuizFlowLogicTest = FlowFixture;

TEST_P(QuizFlowTest, StartUpReachesTheMenuSilentlyWithTheRolesOfItsResolution)
{
    update(false);
    EXPECT_EQ(c->image_roles[HookCanvas::GAME_BG_0], GetParam().scale == 2 ? 215 : 71);
    EXPECT_EQ(std::string(c->image_suffix->val()), GetParam().scale == 2 ? "_HIGH" : "_LOW");
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    EXPECT_FALSE(c->showing_splash.load());
    EXPECT_FALSE(played(HookCanvas::RESID_TRANSITION_SHOOSH));
    ASSERT_TRUE(c->twinkle_ids.load());
    EXPECT_GE((*(*c->twinkle_ids.load())[HookCanvas::TWINKLE_YELLOW])[3], 0);
    // Every level has a rank picture, the last one too (in ids of its own).
    EXPECT_GE((*c->rank_images)[29], 0);
    EXPECT_GE((*c->rank_images)[28], 0);
    EXPECT_NE((*c->rank_images)[29], (*c->rank_images)[28]);
}

TEST_P(QuizFlowTest, MainMenuWipesInAndLightsTheButtonUnderTheFinger)
{
    startToMainMenu();
    // Nothing under the menu's footer strip but the footer and the About icon.
    Point footer { s(160), s(40) };
    EXPECT_TRUE(shows((*c->menu_segments)[3], { 0, s(395) }, footer));
    const int bg = (*c->menu_segments)[2];
    const Point newTest { (*c->menu_item_x)[1], (*c->menu_item_y)[1] };
    const Point probe = distinctPoint(c->answer_button_click, bg);
    // The menu background paints the unlit button; under a held finger the pressed look is drawn.
    update(true, menuItem(1));
    EXPECT_EQ(c->sounds.back(), HookCanvas::RESID_CLICK_ON_BUTTON);
    EXPECT_TRUE(shows(c->answer_button_click, newTest, probe));
    // "Continue Test" is greyed and never pressed while no Test can be continued.
    update(true, menuItem(0));
    EXPECT_FALSE(shows(c->answer_button_click, { (*c->menu_item_x)[0], (*c->menu_item_y)[0] }, probe));
    update(false, { s(160), s(470) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU) << "released outside every button";
    update(true, { s(160), s(470) });
    EXPECT_EQ(c->sounds.back(), HookCanvas::RESID_CLICK_ON_BACKGROUND);
}

TEST_P(QuizFlowTest, ASegmentWipesInFromItsLeftEdgeOverNineDraws)
{
    startToMainMenu();
    const int strip = (*c->menu_segments)[1];
    const int w = c->getImageDimension(strip, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH);
    const int y = c->getImageDimension(strip, 0, 0, HookCanvas::IMAGEDIMENSION_HEIGHT) / 2;
    JavaPtr<javax::microedition::lcdui::Image> img = picture(strip);
    c->offscreen_graphics->setColor(int(screentest::kMarker & 0xFFFFFF));
    c->offscreen_graphics->fillRect(0, 0, GetParam().width, GetParam().height);
    for (int i = 0; i < c->segment_reveal->length; ++i)
        (*c->segment_reveal)[i] = 0;
    std::vector<int> shown;
    for (int draw = 0; draw < 10; ++draw) {
        c->drawMainMenu();
        int n = 0;
        while (n < w && near(pixelOf(c->offscreen_image, n, s(17) + y), pixelOf(img, n, y)))
            ++n;
        shown.push_back(n);
    }
    std::vector<int> want;
    for (int draw = 0; draw < 10; ++draw)
        want.push_back(std::min(draw, 8) * w / 8);
    EXPECT_EQ(shown, want);
}

TEST_P(QuizFlowLogicTest, ATouchActsWhereItIsReleased)
{
    startToMainMenu();
    c->sounds.clear();
    tap(menuItem(2), 3, menuItem(3));
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_STATS);
    EXPECT_EQ(c->sounds, (std::vector<int> { HookCanvas::RESID_CLICK_ON_BUTTON, HookCanvas::RESID_TRANSITION_SHOOSH }));
}

TEST_P(QuizFlowLogicTest, AboutCornerOpensTheAboutScreenButItsLowestRowsOnlyLight)
{
    startToMainMenu();
    tap({ s(40), s(476) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    update(true, { s(40), s(476) });
    EXPECT_TRUE(shows(c->icon_click_about, { 0, s(395) }, distinctPoint(c->icon_click_about, c->icon_about)));
    update(false, { s(40), s(430) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_ABOUT);
    idle(30);
    tap({ s(280), s(433) }, 2, { s(280), s(433) }, 1);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
}

TEST_P(QuizFlowTest, StatisticsShowTheRowsAndStarsOfTheLevel)
{
    startToMainMenu();
    c->level = 7;
    tap(menuItem(3));
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_STATS);
    idle(30);
    const int overlay = c->stats_overlay;
    // Each row's overlay, at its left end where no text lies.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(
            showsOver(overlay, { s(9), s(99) + i * s(48) }, { s(2), s(22) }, (*c->stats_segments)[2], { 0, s(80) }))
            << "row " << i;
    // Level index 7 gives the bronze star only.
    JavaPtr<javax::microedition::lcdui::Image> bronze = picture((*c->stats_stars)[0]);
    const Point centre { bronze->getWidth() / 2, bronze->getHeight() / 2 };
    const Point bronzeAt { s(139) - centre.x, s(454) - centre.y };
    EXPECT_TRUE(shows((*c->stats_stars)[0], bronzeAt, centre));
    const Point silverAt { bronzeAt.x + c->little_starwidth, bronzeAt.y };
    EXPECT_FALSE(shows((*c->stats_stars)[1], silverAt, centre));
    // MENU lights while pressed and goes back on release.
    update(true, { s(280), s(433) });
    EXPECT_TRUE(shows((*c->game_buttons)[HookCanvas::BUTTON_MENU_ALT], { s(251), s(403) },
        distinctPoint((*c->game_buttons)[HookCanvas::BUTTON_MENU_ALT], (*c->stats_segments)[5])));
    update(false);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
}

TEST_P(QuizFlowLogicTest, NewTestWithATestInProgressAsksFirst)
{
    startToMainMenu();
    c->no_test_in_progress = false;
    c->level = 2;
    c->sounds.clear();
    tap(menuItem(1));
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CONFIRM);
    EXPECT_TRUE(played(HookCanvas::RESID_CONFIRM_SCREEN));
    idle(30);
    // "No" goes back; "Yes" starts a new Test at the first level.
    tap({ s(160), s(340) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    idle(30);
    tap(menuItem(1));
    idle(30);
    tap({ s(160), s(270) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    EXPECT_EQ(c->level, 0);
    EXPECT_EQ(c->hints, 1);
    EXPECT_EQ(c->skips, 1);
    EXPECT_FALSE(HookCanvas::current_mode_practice);
}

TEST_P(QuizFlowTest, PracticeListsLeadToTheFirstQuestionOfTheChosenSubsection)
{
    startToMainMenu();
    c->sounds.clear();
    tap(menuItem(2));
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    EXPECT_TRUE(c->sounds == std::vector<int> { HookCanvas::RESID_CLICK_ON_BUTTON }) << "no transition sound";
    EXPECT_EQ(HookCanvas::scroller_items_in_menu, 14);
    EXPECT_FALSE(HookCanvas::scroller_static_menus);
    idle(12);
    // Row 0 with its progress mark 0, under the header's region.
    const int rowTop = s(10);
    EXPECT_TRUE(showsOver((*c->three_boxes)[0], { s(245), rowTop }, opaquePoint((*c->three_boxes)[0]),
        c->wide_button_normal, { s(10), rowTop }));
    // A drag selects nothing, and the list coasts back into place.
    update(true, { s(160), s(300) });
    update(true, { s(160), s(250) });
    update(true, { s(160), s(200) });
    update(false);
    idle(40);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    EXPECT_EQ(c->pressed_row, -1);
    // A tap held for one update selects nothing; one held for two lights the row, then selects it.
    HookCanvas::scrolly_menu_yoffset = 0;
    tap({ s(160), rowTop + 20 }, 1, { -1, -1 }, 2);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    update(true, { s(160), rowTop + 20 });
    update(true, { s(160), rowTop + 20 });
    EXPECT_TRUE(
        shows(c->wide_button_click, { s(10), rowTop }, distinctPoint(c->wide_button_click, c->wide_button_normal)))
        << "row lit under the finger";
    update(false);
    EXPECT_EQ(c->pressed_row, 0);
    EXPECT_TRUE(c->row_press_drawn);
    update(false);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_SUBSECTION);
    EXPECT_EQ(HookCanvas::want_category_to_be, 0);
    idle(12);
    EXPECT_TRUE(showsOver(c->one_box_off, { s(286), rowTop + s(5) }, opaquePoint(c->one_box_off), c->wide_button_normal,
        { s(10), rowTop }));
    tap({ s(160), rowTop + 20 }, 2, { -1, -1 }, 1);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    EXPECT_TRUE(HookCanvas::current_mode_practice);
    EXPECT_EQ(HookCanvas::current_category, 0);
    EXPECT_EQ(HookCanvas::current_subsection, 0);
    EXPECT_EQ(HookCanvas::film_id, 0);
}

TEST_P(QuizFlowTest, TheCategoryListScrollsJustFarEnoughForItsLastRowToEndOnTheFooter)
{
    startToMainMenu();
    tap(menuItem(2));
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    idle(12);
    const int n = HookCanvas::scroller_items_in_menu;
    // Rows are 5 pixels apart at either size.
    const int pitch = c->wide_button_height + 5;
    const int listBottom = s(395);
    auto lastRowBottom
        = [&] { return s(10) + HookCanvas::scrolly_menu_yoffset + (n - 1) * pitch + c->wide_button_height; };
    ASSERT_GT(lastRowBottom(), listBottom) << "the rows overflow the list area";
    // At the end of its range the last row ends on the list area's bottom edge.
    const int distance = HookCanvas::scroller_menu_drag_distance;
    HookCanvas::scrolly_menu_yoffset = -distance;
    EXPECT_EQ(lastRowBottom(), listBottom);
    HookCanvas::scrolly_menu_yoffset = 0;

    // From its end, dragged up further: the list follows the finger while it is down...
    HookCanvas::scrolly_menu_yoffset = -distance;
    update(true, { s(160), s(300) });
    for (int y = 280; y >= 200; y -= 20)
        update(true, { s(160), s(y) });
    EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, -distance - s(100));
    // ...and once it is let go springs back and settles a few pixels either side of its end, with the last
    // row's edge near the footer's.
    update(false);
    idle(80);
    EXPECT_LT(std::abs(lastRowBottom() - listBottom), pitch / 2) << "last row ends at " << lastRowBottom();
    // Pulled down past its top the same way, it settles with the first row whole.
    HookCanvas::scrolly_menu_yoffset = 0;
    update(true, { s(160), s(200) });
    for (int y = 220; y <= 300; y += 20)
        update(true, { s(160), s(y) });
    EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, s(100));
    update(false);
    idle(80);
    EXPECT_LE(HookCanvas::scrolly_menu_yoffset, 0);
    EXPECT_GT(HookCanvas::scrolly_menu_yoffset, -pitch);
}

TEST_P(QuizFlowLogicTest, ListBackButtonsGoUpOneScreen)
{
    startToMainMenu();
    tap(menuItem(2), 2, { -1, -1 }, 12);
    tap({ s(160), s(30) }, 2, { -1, -1 }, 13);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_SUBSECTION);
    update(true, { s(280), s(433) });
    EXPECT_TRUE(c->back_press_drawn);
    update(false);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    idle(12);
    tap({ s(280), s(433) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
}

// Every button in a screen's footer works alike: a touch that goes down on it and leaves it, however slowly, to
// be released beside it or further up the screen changes nothing, even on a list row; a tap on it still acts.
TEST_P(QuizFlowLogicTest, AFooterButtonActsOnlyOnAReleaseOverIt)
{
    struct Case {
        const char* button;
        std::function<void()> reach; // from the main menu at rest
        Point on, beside, above;
        int screen, tapLeadsTo;
    };
    const Point menu { s(280), s(433) };
    const Point besideMenu { s(230), s(433) };
    const Point onThirdRow { s(280), s(230) };
    const Case cases[] = {
        { "About", [] {}, { s(40), s(440) }, { s(110), s(440) }, { s(40), s(300) }, HookCanvas::GAMESTATE_MAIN_MENU,
            HookCanvas::GAMESTATE_ABOUT },
        { "MENU of the about screen",
            [&] {
                tap({ s(40), s(430) }, 2, { -1, -1 }, 30);
            },
            menu, besideMenu, { s(280), s(300) }, HookCanvas::GAMESTATE_ABOUT, HookCanvas::GAMESTATE_MAIN_MENU },
        { "MENU of the statistics",
            [&] {
                tap(menuItem(3), 2, { -1, -1 }, 30);
            },
            menu, besideMenu, { s(280), s(300) }, HookCanvas::GAMESTATE_STATS, HookCanvas::GAMESTATE_MAIN_MENU },
        { "MENU of the category list",
            [&] {
                tap(menuItem(2), 2, { -1, -1 }, 12);
            },
            menu, besideMenu, onThirdRow, HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_MAIN_MENU },
        { "BACK of a subsection list",
            [&] {
                tap(menuItem(2), 2, { -1, -1 }, 12);
                tap({ s(160), s(30) }, 2, { -1, -1 }, 13);
            },
            menu, besideMenu, onThirdRow, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION,
            HookCanvas::GAMESTATE_CHOOSE_CATEGORY },
    };
    startToMainMenu();
    for (const Case& cs : cases) {
        c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_MAIN_MENU);
        HookCanvas::joinLoadingThread();
        idle(30);
        cs.reach();
        ASSERT_EQ(state(), cs.screen) << cs.button;
        for (const Point to : { cs.beside, cs.above }) {
            // Down on the button, then 3 pixels an update to the release point: never a drag.
            const int steps = std::max(std::abs(to.x - cs.on.x), std::abs(to.y - cs.on.y)) / 3;
            for (int i = 0; i <= steps; ++i)
                update(true, { cs.on.x + (to.x - cs.on.x) * i / steps, cs.on.y + (to.y - cs.on.y) * i / steps });
            update(false, to);
            idle(3);
            EXPECT_EQ(state(), cs.screen) << cs.button << " released at " << to.x << "," << to.y;
        }
        tap(cs.on, 2, { -1, -1 }, 1);
        EXPECT_EQ(state(), cs.tapLeadsTo) << "a tap on " << cs.button;
    }
}

// Between the main menu and the Practice lists the new footer wipes in from the left, and the list's caption
// with it: every column of the footer left of the back button shows the old footer or the new one whole, never
// the new caption over the old footer.
TEST_P(QuizFlowTest, AListsCaptionWipesInWithItsFooter)
{
    const int left = s(20);
    const int right = s(241);
    const int top = s(395);
    const int height = GetParam().height - top;
    auto footer = [&] {
        std::vector<int> band(size_t((right - left) * height));
        JavaPtr<JArray<int>> row = new JArray<int>(right - left);
        for (int y = 0; y < height; ++y) {
            c->offscreen_image->getRGB(row, 0, right - left, left, top + y, right - left, 1);
            std::copy(row->span(), row->span() + row->length, band.begin() + y * (right - left));
        }
        return band;
    };
    auto sameColumn = [&](const std::vector<int>& a, const std::vector<int>& b, int x) {
        for (int y = 0; y < height; ++y)
            if (a[size_t(y * (right - left) + x)] != b[size_t(y * (right - left) + x)])
                return false;
        return true;
    };
    struct Switch {
        const char* name;
        Point at;
        int to;
    };
    startToMainMenu();
    const Switch switches[] = {
        { "main menu to categories", menuItem(2), HookCanvas::GAMESTATE_CHOOSE_CATEGORY },
        { "categories to subsections", { s(160), s(30) }, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION },
        { "subsections back to categories", { s(280), s(433) }, HookCanvas::GAMESTATE_CHOOSE_CATEGORY },
        { "categories back to the main menu", { s(280), s(433) }, HookCanvas::GAMESTATE_MAIN_MENU },
    };
    for (const Switch& sw : switches) {
        const std::vector<int> before = footer();
        std::vector<std::vector<int>> during;
        for (bool down : { true, true, false }) {
            update(down, sw.at);
            during.push_back(footer());
        }
        for (int i = 0; i < 40; ++i) {
            update(false);
            during.push_back(footer());
        }
        ASSERT_EQ(state(), sw.to) << sw.name;
        const std::vector<int> after = footer();
        int wiping = 0;
        for (size_t f = 0; f < during.size(); ++f) {
            int oldOnly = 0, newOnly = 0;
            for (int x = 0; x < right - left; ++x) {
                const bool wasOld = sameColumn(during[f], before, x);
                const bool isNew = sameColumn(during[f], after, x);
                ASSERT_TRUE(wasOld || isNew)
                    << sw.name << ", frame " << f << ": column " << left + x << " shows neither footer whole";
                oldOnly += wasOld && !isNew;
                newOnly += isNew && !wasOld;
            }
            wiping += oldOnly > 0 && newOnly > 0;
        }
        EXPECT_GT(wiping, 2) << sw.name << ": the footer never seen half wiped in";
    }
}

TEST_P(QuizFlowTest, TheLastLevelsPromotionShowsItsOwnRankPicture)
{
    startToMainMenu();
    const int promoted = c->loadRole(HookCanvas::PROMOTED_BG);
    c->promoted_bg = promoted;
    c->rank_button_delay = 10;
    for (int level : { 28, 29 }) {
        c->level = level;
        c->drawRankScreen(true);
        const int rank = (*c->rank_images)[level];
        JavaPtr<javax::microedition::lcdui::Image> card = picture(rank);
        const Point cardAt { s(120) - card->getWidth() / 2, s(170) - card->getHeight() / 2 };
        EXPECT_TRUE(shows(rank, cardAt, opaquePoint(rank))) << "level index " << level;
    }
}

TEST_P(QuizFlowLogicTest, PromotionContinuesToTheNextQuestionBeforeItsButtonShows)
{
    startToMainMenu();
    tap(menuItem(1), 2, { -1, -1 }, 30);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_PROMOTED);
    HookCanvas::joinLoadingThread();
    update(false);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_PROMOTED);
    EXPECT_GT(c->rank_button_delay, 40);
    tap({ s(280), s(437) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
}

TEST_P(QuizFlowLogicTest, ExplanationBoxBackAreaClicksOnlyOverTheButtonButReturnsAcrossIt)
{
    startToMainMenu();
    tap(menuItem(1), 2, { -1, -1 }, 30);
    c->changeGameStateTo(HookCanvas::GAMESTATE_INFOLINK | HookCanvas::GAMESTATEFLAG_LOADING);
    HookCanvas::joinLoadingThread();
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_INFOLINK);
    ASSERT_TRUE(c->info_lines);
    c->sounds.clear();
    update(true, { s(260), s(430) });
    update(false);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    c->changeGameStateTo(HookCanvas::GAMESTATE_INFOLINK);
    update(true, { s(290), s(430) });
    update(false);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    EXPECT_EQ(
        c->sounds, (std::vector<int> { HookCanvas::RESID_CLICK_ON_BUTTON, HookCanvas::RESID_CLICK_ON_BACKGROUND }));
}

TEST_P(QuizFlowLogicTest, PracticeCompletionLeadsBackToTheSubsectionsAndTheTestsToTheMenu)
{
    startToMainMenu();
    tap(menuItem(2), 2, { -1, -1 }, 12);
    tap({ s(160), s(30) }, 2, { -1, -1 }, 13);
    tap({ s(160), s(30) }, 2, { -1, -1 }, 1);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_COMPLETE);
    HookCanvas::joinLoadingThread();
    idle(2);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_COMPLETE);
    EXPECT_TRUE(shows(c->complete_bg_practice, { 0, 0 }, { s(20), s(20) }));
    update(true, { s(199), s(437) });
    EXPECT_TRUE(
        shows(c->units_button_click, { s(160), s(395) }, distinctPoint(c->units_button_click, c->units_button_normal)));
    update(false);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_SUBSECTION);
    EXPECT_EQ(HookCanvas::want_category_to_be, HookCanvas::current_category);

    // A finished Test can no longer be continued once its completion screen is left.
    HookCanvas::current_mode_practice = false;
    c->no_test_in_progress = false;
    c->level = 29;
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_COMPLETE);
    HookCanvas::joinLoadingThread();
    idle(2);
    tap({ s(280), s(433) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    EXPECT_TRUE(c->no_test_in_progress);
}

// The completion screen's lit MENU fills the 79 x 85 corner cell, the button in it only part of that: the finger
// lights it exactly where a release goes back to the menu, over the button, and not in the cell's margins.
TEST_P(QuizFlowTest, CompletionsMenuIsLitExactlyWhereItsReleaseActs)
{
    struct Case {
        const char* where;
        Point at;
        bool acts;
    };
    const Case cases[] = {
        { "on the button", { s(280), s(433) }, true },
        { "on its bottom right corner", { s(310), s(464) }, true },
        { "just below it", { s(280), s(476) }, false },
        { "right of it", { s(316), s(433) }, false },
        { "above it", { s(280), s(398) }, false },
    };
    startToMainMenu();
    for (const Case& cs : cases) {
        HookCanvas::current_mode_practice = false;
        c->level = 29;
        c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_COMPLETE);
        HookCanvas::joinLoadingThread();
        idle(2);
        ASSERT_EQ(state(), HookCanvas::GAMESTATE_COMPLETE);
        // A point where the lit button differs from the background that draws it unlit.
        const int lit = c->ranking_button_menu_click;
        const Point corner { s(241), s(395) };
        Point probe { -1, -1 };
        for (int x = 0; x < picture(lit)->getWidth() && probe.x < 0; ++x) {
            const Point p { x, picture(lit)->getHeight() / 2 };
            const uint32_t px = pixelOf(picture(lit), p.x, p.y);
            if ((px >> 24) == 0xFF && !near(px, pixelOf(picture(c->complete_bg), corner.x + p.x, corner.y + p.y)))
                probe = p;
        }
        ASSERT_GE(probe.x, 0) << "the lit button looks like the background";
        update(true, cs.at);
        EXPECT_EQ(bool(shows(lit, corner, probe)), cs.acts) << "MENU lit with the finger " << cs.where;
        update(false);
        EXPECT_EQ(state(), cs.acts ? HookCanvas::GAMESTATE_MAIN_MENU : HookCanvas::GAMESTATE_COMPLETE)
            << "released " << cs.where;
    }
}

TEST_P(QuizFlowTest, DemotionShowsTheRankLowAndNoBigStarWhilePromotionShowsIt)
{
    startToMainMenu();
    c->level = 15;
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_PROMOTED);
    HookCanvas::joinLoadingThread();
    idle(2);
    JavaPtr<javax::microedition::lcdui::Image> star = picture((*c->big_stars)[1]);
    const Point centre { star->getWidth() / 2, star->getHeight() / 2 };
    const Point starAt { s(116) - centre.x, s(389) - centre.y };
    EXPECT_TRUE(shows((*c->big_stars)[1], starAt, centre)) << "silver star at level index 15";
    EXPECT_FALSE(shows(c->ranking_button_normal, { s(241), s(395) }, opaquePoint(c->ranking_button_normal)))
        << "no continue button before its delay";
    idle(50);
    EXPECT_TRUE(shows(c->ranking_button_normal, { s(241), s(395) }, opaquePoint(c->ranking_button_normal)));

    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_DEMOTED);
    HookCanvas::joinLoadingThread();
    idle(2);
    JavaPtr<javax::microedition::lcdui::Image> rank = picture((*c->rank_images)[15]);
    const Point rankCentre { rank->getWidth() / 2, rank->getHeight() / 2 };
    EXPECT_TRUE(shows((*c->rank_images)[15], { s(120) - rankCentre.x, s(425) - rankCentre.y }, rankCentre));
    EXPECT_FALSE(shows((*c->big_stars)[1], starAt, centre));
}

INSTANTIATE_TEST_SUITE_P(Threads, QuizFlowTest, ::testing::ValuesIn(kResolutions),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Threads, QuizFlowLogicTest, ::testing::Values(kResolutions[0]),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
