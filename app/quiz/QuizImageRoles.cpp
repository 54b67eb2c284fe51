// The picture roles: which resource id each picture of the quiz uses at the screen's resolution, the slots
// they are loaded into, and the progress mark of a Practice category.
#include "HookCanvas.h"

namespace {

// Roles whose ids run in step: count roles from firstRole take low + k or high + k.
struct RoleRun {
    int firstRole;
    int count;
    int low;
    int high;
};

constexpr RoleRun kRuns[] = {
    { HookCanvas::TWINKLE, HookCanvas::TWINKLE_COLOURS* HookCanvas::TWINKLE_FRAMES, 9, 157 },
    { HookCanvas::MAIN_FONT, 1, 1, 149 },
    { HookCanvas::NUMBERS_FONT, 1, 5, 153 },
    { HookCanvas::MENU_BG_0, 4, 29, 177 },
    { HookCanvas::THREE_BOXES_0, 4, 33, 181 },
    { HookCanvas::ONE_BOX_ON, 2, 37, 185 },
    { HookCanvas::PRACTICE_MENU_HEADER, 4, 39, 187 },
    { HookCanvas::CHOOSER_BG_2, 1, 44, 191 },
    { HookCanvas::ABOUT_BG_0, 6, 45, 192 },
    { HookCanvas::STATS_BG_0, 7, 52, 198 },
    { HookCanvas::STATS_STAR_BRONZE, 3, 60, 205 },
    { HookCanvas::CONFIRM_BG_0, 5, 63, 208 },
    { HookCanvas::ICON_ABOUT, 2, 69, 213 },
    { HookCanvas::GAME_BG_0, 5, 71, 215 },
    { HookCanvas::GAME_INFOBOX, 1, 77, 220 },
    { HookCanvas::ANSWER_BUTTON_NORMAL, 5, 78, 221 },
    { HookCanvas::WIDE_BUTTON_NORMAL, 2, 83, 226 },
    { HookCanvas::ROLE_BUTTON_HINT, 5, 85, 228 },
    { HookCanvas::TIMER_DOT, 1, 90, 233 },
    { HookCanvas::ICON_NUMBER_0, 11, 95, 238 },
    { HookCanvas::WEB_BASE_BACK_ICON_CLICK, 2, 106, 249 },
    { HookCanvas::COMPLETE_BG, 2, 108, 251 },
    { HookCanvas::DEMOTED_BG, 2, 110, 253 },
    { HookCanvas::RANKING_BUTTON_NORMAL, 3, 112, 255 },
    { HookCanvas::UNITS_BUTTON_NORMAL, 2, 115, 258 },
    { HookCanvas::BIG_STAR_BRONZE, 3, 117, 260 },
};

constexpr int countRoles()
{
    int n = 0;
    for (const RoleRun& r : kRuns)
        n += r.count;
    return n;
}
static_assert(countRoles() == HookCanvas::IMAGE_ROLE_COUNT, "every role has an id");

constexpr int kRankingLow = 120;
constexpr int kRankingHigh = 263;
// The last rank's picture: the run above would reach a sound and a font, so it sits in ids the pack leaves
// free between the badges and the count icons.
constexpr int kLastRankingLow = 93;
constexpr int kLastRankingHigh = 236;
constexpr int kGenericLow = 91;
constexpr int kGenericHigh = 234;

} // namespace

void HookCanvas::setupImageResource()
{
    const bool high = high_resolution.load();
    rank_image_resources = new JArray<int>(PARAM_NUMBER_OF_RANKS);
    generic_badge_resources = new JArray<int>(2);
    for (const RoleRun& run : kRuns)
        for (int k = 0; k < run.count; ++k)
            image_roles[run.firstRole + k] = (high ? run.high : run.low) + k;
    for (int i = 0; i < PARAM_NUMBER_OF_RANKS; ++i)
        (*rank_image_resources)[i] = i < NUMBER_OF_RANK_PICTURES ? (high ? kRankingHigh : kRankingLow) + i
                                                                 : (high ? kLastRankingHigh : kLastRankingLow);
    for (int i = 0; i < 2; ++i)
        (*generic_badge_resources)[i] = (high ? kGenericHigh : kGenericLow) + i;
}

int HookCanvas::loadRole(int role, bool separateCells)
{
    return loadImageID(image_roles[role], -1, LOADIMAGETRANSFORM_NONE, separateCells);
}

int HookCanvas::loadRoleOnce(int slot, int role, bool separateCells)
{
    return slot > 0 ? slot : loadRole(role, separateCells);
}

JavaPtr<JArray<int>> HookCanvas::loadRoles(int firstRole, int count, bool separateCells)
{
    JavaPtr<JArray<int>> slots = new JArray<int>(count);
    for (int i = 0; i < count; ++i)
        (*slots)[i] = loadRole(firstRole + i, separateCells);
    return slots;
}

int HookCanvas::howManyBoxes(int category)
{
    if (!practicedDBs || category < 0 || category >= practicedDBs->length)
        return 0;
    JavaPtr<QuizFlags> row = (*practicedDBs)[category];
    int n = row ? row->length : 0;
    int done = 0;
    for (int i = 0; i < n; ++i)
        done += (*row)[i] ? 1 : 0;
    if (n <= 0 || done == 0)
        return 0;
    if (done < (n >> 1))
        return 1;
    return done < n ? 2 : 3;
}
