/*
 * Holds the fixed tables that tie the quiz's pictures, bundle files, fade scripts and drawn
 * literals to resource ids and sizes. makeRoles builds the picture list; pictureRoles keeps it in
 * a function-local static that findRole searches, while filePictures builds a fresh list on each
 * call and fadeScripts and literalTexts return static tables. The validator walks these tables to
 * load each id, compare decoded sizes with the listed ones and measure the literals against the
 * main fonts.
 */
#include "Roles.h"

namespace bundle {

namespace {

    // Roles are pushed in the order pictureRoles lists them, each with a low-resolution id and a
    // high-resolution id. The low ids skip 43, 51, 59, 68 and 76, which fadeScripts uses, so the
    // distance between a role's low and high id shrinks along the list: 148 for the menu
    // backgrounds, 143 for the rankings.
    std::vector<PictureRole> makeRoles()
    {
        std::vector<PictureRole> r;
        // opaque defaults to false; only screen backgrounds pass true, and those must decode with
        // no transparent pixel.
        auto add = [&](std::string name, int low, int high, int w, int h, bool opaque = false) {
            r.push_back({ std::move(name), low, high, w, h, opaque });
        };
        const char* colours[] = { "WHITE", "GREEN", "RED", "YELLOW", "BLUE" };
        // Twenty twinkle frames, colour varying fastest: low id 9 + 5f + c, high 157 + 5f + c.
        // Frame 2 in RED (c = 2) gets 21 and 169; the last, frame 3 in BLUE, gets 28 and 176, just
        // before the menu backgrounds.
        for (int f = 0; f < 4; ++f)
            for (int c = 0; c < 5; ++c)
                add(std::string("TWINKLE_") + colours[c] + "_" + std::to_string(f), 9 + 5 * f + c, 157 + 5 * f + c, 11,
                    11);
        add("MENU_BG_0", 29, 177, 320, 17, true);
        add("MENU_BG_1", 30, 178, 320, 63, true);
        add("MENU_BG_2", 31, 179, 320, 315, true);
        add("MENU_BG_3", 32, 180, 320, 85, true);
        // Four box pictures at low ids 33 to 36 and high ids 181 to 184.
        for (int i = 0; i < 4; ++i)
            add("THREE_BOXES_" + std::to_string(i), 33 + i, 181 + i, 48, 60);
        add("ONE_BOX_ON", 37, 185, 20, 50);
        add("ONE_BOX_OFF", 38, 186, 20, 50);
        add("PRACTICE_MENU_HEADER", 39, 187, 320, 63, true);
        add("PRACTICE_MENU_FOOTER", 40, 188, 320, 85, true);
        add("PRACTICE_MENU_BACK_OFF", 41, 189, 79, 85, true);
        add("PRACTICE_MENU_BACK_ON", 42, 190, 79, 85, true);
        add("CHOOSER_BG_2", 44, 191, 320, 315, true);
        for (const char* screen : { "ABOUT", "STATS" }) {
            // The first letter picks the run: ABOUT takes low 45 to 50 and high 192 to 197, STATS
            // low 52 to 57 and high 198 to 203, leaving low 51 for the about fade script.
            int low = screen[0] == 'A' ? 45 : 52, high = screen[0] == 'A' ? 192 : 198;
            std::string s = screen;
            add(s + "_BG_0", low, high, 240, 17, true);
            add(s + "_BG_1", low + 1, high + 1, 240, 63, true);
            add(s + "_BG_2", low + 2, high + 2, 240, 400, true);
            add(s + "_BG_3", low + 3, high + 3, 80, 80, true);
            add(s + "_BG_4", low + 4, high + 4, 80, 315, true);
            add(s + "_BG_5", low + 5, high + 5, 80, 85, true);
        }
        add("STATS_BOX_OVERLAY", 58, 204, 222, 44);
        add("STATS_STAR_BRONZE", 60, 205, 20, 20);
        add("STATS_STAR_SILVER", 61, 206, 20, 20);
        add("STATS_STAR_GOLD", 62, 207, 20, 20);
        add("CONFIRM_BG_0", 63, 208, 320, 79, true);
        add("CONFIRM_BG_1", 64, 209, 41, 317, true);
        add("CONFIRM_BG_2", 65, 210, 238, 317, true);
        add("CONFIRM_BG_3", 66, 211, 41, 317, true);
        add("CONFIRM_BG_4", 67, 212, 320, 84, true);
        add("ICON_ABOUT", 69, 213, 80, 85, true);
        add("ICON_CLICK_ABOUT", 70, 214, 80, 85, true);
        // 109 rows high, not 108: nothing else covers row 108 left of the answers.
        add("GAME_BG_0", 71, 215, 81, 109, true);
        add("GAME_BG_1", 72, 216, 239, 108, true);
        add("GAME_BG_2", 73, 217, 80, 286, true);
        add("GAME_BG_3", 74, 218, 240, 287, true);
        add("GAME_BG_4", 75, 219, 320, 85, true);
        add("GAME_INFOBOX", 77, 220, 230, 286);
        const char* answers[] = { "NORMAL", "CLICK", "CORRECT", "WRONG", "GHOSTED" };
        for (int i = 0; i < 5; ++i)
            add(std::string("ANSWER_BUTTON_") + answers[i], 78 + i, 221 + i, 216, 62);
        add("WIDE_BUTTON_NORMAL", 83, 226, 300, 60);
        add("WIDE_BUTTON_CLICK", 84, 227, 300, 60);
        const char* buttons[] = { "HINT", "SKIP", "INFO", "MENU", "MENU_ALT" };
        for (int i = 0; i < 5; ++i)
            add(std::string("BUTTON_") + buttons[i], 85 + i, 228 + i, 59, 61);
        add("TIMER_DOT", 90, 233, 8, 8);
        add("GENERIC_0", 91, 234, 80, 80);
        add("GENERIC_0_LEVEL", 92, 235, 80, 80);
        for (int i = 0; i < 10; ++i)
            add("ICON_NUMBER_" + std::to_string(i), 95 + i, 238 + i, 22, 22);
        add("ICON_NUMBER_FLASH", 105, 248, 22, 22);
        add("WEB_BASE_BACK_ICON_CLICK", 106, 249, 59, 61);
        add("WEB_BASE_STRIP", 107, 250, 320, 84, true);
        add("COMPLETE_BG", 108, 251, 320, 480, true);
        add("COMPLETE_BG_PRACTICE", 109, 252, 320, 480, true);
        add("DEMOTED_BG", 110, 253, 320, 480, true);
        add("PROMOTED_BG", 111, 254, 320, 480, true);
        add("RANKING_BUTTON_NORMAL", 112, 255, 79, 85);
        add("RANKING_BUTTON_CLICK", 113, 256, 79, 85);
        add("RANKING_BUTTON_MENU_CLICK", 114, 257, 79, 85);
        add("UNITS_BUTTON_NORMAL", 115, 258, 79, 85);
        add("UNITS_BUTTON_CLICK", 116, 259, 79, 85);
        add("BIG_STAR_BRONZE", 117, 260, 60, 60);
        add("BIG_STAR_SILVER", 118, 261, 60, 60);
        add("BIG_STAR_GOLD", 119, 262, 60, 60);
        // RANKING_1 to RANKING_29 take low 120 to 148 and high 263 to 291; the next ids, 149 and
        // 292, are kMainFontHigh and kFirstSoundId.
        for (int i = 0; i < 29; ++i)
            add("RANKING_" + std::to_string(i + 1), 120 + i, 263 + i, 200, 80);
        // The last rank's picture: the ranking ids run on into a sound and a font, so it takes the free ids
        // between the badges and the count icons.
        add("RANKING_30", 93, 236, 200, 80);
        return r;
    }

} // namespace

const std::vector<PictureRole>& pictureRoles()
{
    // Built on the first call only; the returned reference, and pointers into it, stay valid for
    // the rest of the run.
    static const std::vector<PictureRole> roles = makeRoles();
    return roles;
}

const PictureRole* findRole(const std::string& name)
{
    // Linear scan by exact name; the first match wins and an unknown name gives nullptr.
    for (const PictureRole& r : pictureRoles())
        if (r.name == name)
            return &r;
    return nullptr;
}

std::vector<FilePicture> filePictures()
{
    // A new vector on every call. Sizes are at scale 1 and the validator multiplies them by scale,
    // so Default@2x_png must be 640 x 960 and each _HIGH_ loading frame 92 x 92.
    std::vector<FilePicture> files;
    files.push_back({ "SPLASH", "Default_png", 320, 480, 1, true });
    files.push_back({ "SPLASH", "Default@2x_png", 320, 480, 2, true });
    // Each frame i gives one low and one high file under the same role LOADING_i; the stems carry
    // a literal 0, giving mq_loading_anim_01 to mq_loading_anim_08.
    for (int i = 1; i <= 8; ++i) {
        std::string role = "LOADING_" + std::to_string(i);
        std::string stem = "mq_loading_anim_0" + std::to_string(i);
        files.push_back({ role, stem + "_LOW_png", 46, 46, 1, false });
        files.push_back({ role, stem + "_HIGH_png", 46, 46, 2, false });
    }
    return files;
}

const std::vector<FadeScript>& fadeScripts()
{
    // segments bounds each step byte: the menu's 4 segments give mask 15, so any byte of 16 or
    // more is a fault and the last byte must be 15.
    static const std::vector<FadeScript> scripts = {
        { 43, "menu", 4 },
        { 51, "about", 6 },
        { 59, "stats", 6 },
        { 68, "confirm", 5 },
        { 76, "game", 5 },
    };
    return scripts;
}

const std::vector<LiteralText>& literalTexts()
{
    // Widths are low-resolution pixels; the check doubles them at high resolution, so "Yes" must
    // fit 432 pixels there.
    static const std::vector<LiteralText> texts = {
        // Main and confirmation menus: centred on the 216-pixel buttons.
        { "Continue Test", 216 },
        { "New Test", 216 },
        { "Practice", 216 },
        { "Scores & Statistics", 216 },
        { "Yes", 216 },
        { "No", 216 },
        // Confirmation text, centred over the 238-pixel panel.
        { "Your current progress will be lost.", 238 },
        { "Are you sure that you want to", 238 },
        { "start a new test?", 238 },
        // Statistics labels from x 14 up to the values at 219.
        { "Total correct (Practice)", 205 },
        { "Total attempted (Practice)", 205 },
        { "Percentage correct (Practice)", 205 },
        { "Total correct (Test)", 205 },
        { "Total attempted (Test)", 205 },
        { "Percentage correct (Test)", 205 },
        { "Level", 205 },
        { "Stars", 205 },
        { "Level 30/30", 205 },
        { "100%", 205 },
        { "0123456789", 205 },
        { "v1.1", 80 },
        // The category list's footer line, from x 20 up to the back button at 241.
        { "Choose a field", 221 },
        { "-", 20 },
    };
    return texts;
}

} // namespace bundle
