// Per-state loading, on a loading thread while the game thread shows the loading picture. What a load
// writes is read by the game thread only once the state's loading flag has cleared (a release store in the
// engine), except the spark table, which the frames read during loads and so is published whole.
#include "HookCanvas.h"
#include "quiz/QuizTrace.h"

namespace {

// Rows are this far apart beyond their height.
constexpr int kRowSpacing = 5;
constexpr int kRowTextMargin = 26;
// A list of this many rows or fewer never scrolls.
constexpr int kVisibleRows = 4;
// The list area runs from the top of the screen down to the footer.
constexpr int kListAreaHeight = 395;

} // namespace

void HookCanvas::startLoading()
{
    const int state = game_state.load(std::memory_order_acquire) & ~GAMESTATEFLAG_LOADING;
    quiz::trace("load " + std::to_string(state));
    switch (state) {
    case GAMESTATE_MAIN_MENU:
        if (showing_splash.load())
            firstLoad();
        setupMenu(MENU_MAIN);
        break;
    case GAMESTATE_GAME_RUNNING:
        // Arms the question screen's fade and its sound; the state change it asks for is ignored mid-load.
        startFade(FADE_OUT, GAMESTATE_GAME_RUNNING);
        break;
    case GAMESTATE_ABOUT:
        if (!about_segments)
            about_segments = loadRoles(ABOUT_BG_0, 6);
        break;
    case GAMESTATE_STATS:
        if (!stats_segments) {
            stats_segments = loadRoles(STATS_BG_0, 6);
            stats_overlay = loadRole(STATS_BOX_OVERLAY);
        }
        break;
    case GAMESTATE_CONFIRM:
        if (!confirm_segments)
            confirm_segments = loadRoles(CONFIRM_BG_0, 5);
        setupMenu(MENU_CONFIRM);
        break;
    case GAMESTATE_PROMOTED:
    case GAMESTATE_DEMOTED:
        if (state == GAMESTATE_PROMOTED)
            promoted_bg = loadRoleOnce(promoted_bg, PROMOTED_BG);
        else
            demoted_bg = loadRoleOnce(demoted_bg, DEMOTED_BG);
        if (ranking_button_normal <= 0) {
            ranking_button_normal = loadRole(RANKING_BUTTON_NORMAL);
            ranking_button_click = loadRole(RANKING_BUTTON_CLICK);
        }
        rank_button_delay = 50;
        break;
    case GAMESTATE_COMPLETE:
        if (current_mode_practice)
            complete_bg_practice = loadRoleOnce(complete_bg_practice, COMPLETE_BG_PRACTICE);
        else
            complete_bg = loadRoleOnce(complete_bg, COMPLETE_BG);
        ranking_button_menu_click = loadRoleOnce(ranking_button_menu_click, RANKING_BUTTON_MENU_CLICK);
        if (units_button_normal <= 0) {
            units_button_normal = loadRole(UNITS_BUTTON_NORMAL);
            units_button_click = loadRole(UNITS_BUTTON_CLICK);
        }
        break;
    case GAMESTATE_INFOLINK:
        info_lines = splitString(question_texts ? (*question_texts)[4] : jstr(""), main_font,
            getParam(PARAM_INFOBOX_WIDTH) - 2 * getParam(PARAM_INFOBOX_BORDER));
        break;
    case GAMESTATE_CHOOSE_CATEGORY:
        boxesToShow = new JArray<int>(PARAM_NUMBER_OF_CATEGORIES);
        for (int c = 0; c < PARAM_NUMBER_OF_CATEGORIES; ++c)
            (*boxesToShow)[c] = howManyBoxes(c);
        setupList(GAMESTATE_CHOOSE_CATEGORY);
        break;
    case GAMESTATE_CHOOSE_SUBSECTION:
        setupList(GAMESTATE_CHOOSE_SUBSECTION);
        break;
    case GAMESTATE_SETTINGS:
        setupSettings();
        break;
    default:
        break;
    }
}

void HookCanvas::firstLoad()
{
    loadLanguage(0);
    loadSavedData();
    // The engine starts at full volume: the saved level (or the first run's) holds from the first sound on.
    applyVolumeOption();
    loadSounds();
    shuffle_db_preloaded = loadFileFromJar(jstr("shuffle_db.dat"), -1);
    levelThresholds = getResourceIntArray(RESID_LEVEL_THRESHOLDS);

    // The spark table goes out only once every slot is in: the frames draw sparks during this load.
    JavaPtr<TwinkleRows> sparks = new TwinkleRows(TWINKLE_COLOURS);
    for (int c = 0; c < TWINKLE_COLOURS; ++c) {
        JavaPtr<JArray<int>> frames = new JArray<int>(TWINKLE_FRAMES);
        for (int f = 0; f < TWINKLE_FRAMES; ++f)
            (*frames)[f] = loadRole(TWINKLE + TWINKLE_COLOURS * f + c, true);
        (*sparks)[c] = frames;
    }
    twinkle_ids.store(sparks);

    main_font = loadBitmapFont(image_roles[MAIN_FONT], -1);
    numbers_font = loadBitmapFont(image_roles[NUMBERS_FONT], -1);
    about_fade_pattern = getResourceByteArray(RESID_ABOUT_BG_TRANS);
    stats_fade_pattern = getResourceByteArray(RESID_STATS_BG_TRANS);
    confirm_fade_pattern = getResourceByteArray(RESID_CONFIRM_BG_TRANS);
    game_fade_pattern = getResourceByteArray(RESID_GAME_BG_TRANS);
    game_segments = loadRoles(GAME_BG_0, 5);
    game_infobox = loadRole(GAME_INFOBOX);
    answer_button_normal = loadRole(ANSWER_BUTTON_NORMAL);
    answer_button_click = loadRole(ANSWER_BUTTON_CLICK);
    answer_button_correct = loadRole(ANSWER_BUTTON_CORRECT);
    answer_button_wrong = loadRole(ANSWER_BUTTON_WRONG);
    answer_button_ghosted = loadRole(ANSWER_BUTTON_GHOSTED);
    wide_button_normal = loadRole(WIDE_BUTTON_NORMAL);
    wide_button_click = loadRole(WIDE_BUTTON_CLICK);
    answer_button_width = getImageDimension(answer_button_click, 0, 0, IMAGEDIMENSION_WIDTH);
    answer_button_height = getImageDimension(answer_button_click, 0, 0, IMAGEDIMENSION_HEIGHT);
    wide_button_width = getImageDimension(wide_button_normal, 0, 0, IMAGEDIMENSION_WIDTH);
    wide_button_height = getImageDimension(wide_button_normal, 0, 0, IMAGEDIMENSION_HEIGHT);
    three_boxes = loadRoles(THREE_BOXES_0, 4);
    one_box_on = loadRole(ONE_BOX_ON);
    one_box_off = loadRole(ONE_BOX_OFF);
    stats_stars = loadRoles(STATS_STAR_BRONZE, 3);
    big_stars = loadRoles(BIG_STAR_BRONZE, 3);
    little_starwidth = getImageDimension((*stats_stars)[0], 0, 0, IMAGEDIMENSION_WIDTH);
    timer_dot = loadRole(TIMER_DOT);
    game_buttons = loadRoles(ROLE_BUTTON_HINT, 5);
    number_icons = loadRoles(ICON_NUMBER_0, 10);
    icon_number_flash = loadRole(ICON_NUMBER_FLASH);
    icon_about = loadRole(ICON_ABOUT);
    icon_click_about = loadRole(ICON_CLICK_ABOUT);
    web_base_strip = loadRole(WEB_BASE_STRIP);
    web_base_back_icon_click = loadRole(WEB_BASE_BACK_ICON_CLICK);
    practice_menu_extra_borders = loadRoles(PRACTICE_MENU_HEADER, 2);
    practice_menu_back_normal = loadRole(PRACTICE_MENU_BACK_OFF);
    practice_menu_back_click = loadRole(PRACTICE_MENU_BACK_ON);
    JavaPtr<JArray<int>> ranks = new JArray<int>(PARAM_NUMBER_OF_RANKS);
    for (int i = 0; i < PARAM_NUMBER_OF_RANKS; ++i) {
        int id = (*rank_image_resources)[i];
        (*ranks)[i] = id == NO_IMAGE ? NO_IMAGE : loadImageID(id, -1, LOADIMAGETRANSFORM_NONE, true);
    }
    rank_images = ranks;
    generic_badges = new JArray<int>(2);
    for (int i = 0; i < 2; ++i)
        (*generic_badges)[i] = loadImageID((*generic_badge_resources)[i], -1, LOADIMAGETRANSFORM_NONE, true);

    showing_splash.store(false);
    startGame();
}

JavaPtr<JArray<int>> HookCanvas::loadChooserSegments()
{
    JavaPtr<JArray<int>> segments = new JArray<int>(4);
    (*segments)[0] = loadRole(MENU_BG_0);
    (*segments)[1] = loadRole(MENU_BG_1);
    (*segments)[2] = loadRole(CHOOSER_BG_2);
    (*segments)[3] = loadRole(MENU_BG_3);
    return segments;
}

void HookCanvas::setupList(int state)
{
    if (!chooser_segments)
        chooser_segments = loadChooserSegments();
    JavaPtr<QuizStrings> names;
    if (state == GAMESTATE_CHOOSE_CATEGORY)
        names = categoryStrings;
    else if (subsectionStrings && want_category_to_be >= 0 && want_category_to_be < subsectionStrings->length)
        names = (*subsectionStrings)[want_category_to_be];
    const int n = names ? names->length : 0;
    scroller_buttonClickHeight = wide_button_height;
    scroller_buttonClickWidth = wide_button_width;
    scroller_text_yoffset = int(getImageDimension((*three_boxes)[0], 0, 0, IMAGEDIMENSION_CELL_HEIGHT) * 1.75);
    JavaPtr<JArray<JavaPtr<StringArray, true>>> rows = new JArray<JavaPtr<StringArray, true>>(n);
    for (int i = 0; i < n; ++i) {
        JavaPtr<java::lang::String> name = (*names)[i];
        (*rows)[i] = splitString(name ? name : jstr(""), main_font, scroller_buttonClickWidth - kRowTextMargin);
    }
    scroller_category_list = rows;
    scroller_items_in_menu = n;
    // Scrolled to its end, the list's last row ends on the bottom edge of the list area: the rows that fit are
    // counted from the area and the row pitch, not taken as four.
    const int rowsEnd
        = getParam(PARAM_PRACTICE_MENU_TOP_SPACE) + n * (scroller_buttonClickHeight + kRowSpacing) - kRowSpacing;
    scroller_menu_drag_distance = max(0, rowsEnd - getParam(kListAreaHeight));
    scroller_static_menus = n <= kVisibleRows || scroller_menu_drag_distance == 0;
}
