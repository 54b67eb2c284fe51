// Whole screens of the quiz on the sample bundle, at both resolutions, compared with their golden frames:
// the screens whose layout the art has to fit (the Practice lists scrolled to their end, the statistics,
// the last level's promotion, the question screen with no hints or skips left). Set PLIMSETT_UPDATE_GOLDEN=1
// to write them again after a change of the art, and look at them before committing.
#include "GoldenImage.h"
#include "QuizFlowSupport.h"

namespace {

using namespace flowtest;

// Each channel within 2: the frames are drawn in software from the same pictures every time; the margin is
// for rounding in the blends of a library update, not for a change of layout.
constexpr int kTolerance = 2;

golden::Picture frameOf(const JavaPtr<javax::microedition::lcdui::Image>& image)
{
    const int w = image->getWidth(), h = image->getHeight();
    JavaPtr<JArray<int>> argb = new JArray<int>(w * h);
    image->getRGB(argb, 0, w, 0, 0, w, h);
    golden::Picture out { w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4) };
    for (int i = 0; i < w * h; ++i) {
        const uint32_t p = uint32_t((*argb)[i]);
        out.rgba[size_t(i) * 4] = uint8_t(p >> 16);
        out.rgba[size_t(i) * 4 + 1] = uint8_t(p >> 8);
        out.rgba[size_t(i) * 4 + 2] = uint8_t(p);
        out.rgba[size_t(i) * 4 + 3] = uint8_t(p >> 24);
    }
    return out;
}

class ScreenGoldenTest : public FlowFixture {
protected:
    // The off-screen frame against quiz_<screen>_<resolution>.png.
    ::testing::AssertionResult matches(const std::string& screen)
    {
        return golden::matchesGolden("quiz_" + screen + "_" + GetParam().name, frameOf(c->offscreen_image), kTolerance);
    }
};

TEST_P(ScreenGoldenTest, PracticeListsNameTheirListBelowTheRowsAndEndTidily)
{
    startToMainMenu();
    // Field 0 has one set of three done, field 1 two, field 2 all three.
    for (int field = 0; field < 3; ++field)
        for (int set = 0; set <= field; ++set)
            (*(*HookCanvas::practicedDBs)[field])[set] = true;
    tap(menuItem(2), 2, { -1, -1 }, 20);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    EXPECT_TRUE(matches("category_list"));
    // Scrolled as far as the list goes: the last row and the bare backdrop under it.
    HookCanvas::scrolly_menu_yoffset = -HookCanvas::scroller_menu_drag_distance;
    frame();
    EXPECT_TRUE(matches("category_list_end"));
    HookCanvas::scrolly_menu_yoffset = 0;
    tap({ s(160), s(100) }, 2, { -1, -1 }, 20);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_SUBSECTION);
    EXPECT_TRUE(matches("subsection_list"));
}

TEST_P(ScreenGoldenTest, SettingsCarryAHeadingOverTheirChoices)
{
    startToMainMenu();
    c->changeGameStateTo(HookCanvas::GAMESTATEFLAG_LOADING | HookCanvas::GAMESTATE_SETTINGS);
    HookCanvas::joinLoadingThread();
    idle(30);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_SETTINGS);
    EXPECT_TRUE(matches("settings"));
}

TEST_P(ScreenGoldenTest, StatisticsKeepTheirRowsClearOfTheEdgesAndShowTheStarPlaces)
{
    startToMainMenu();
    c->level = 9; // the bronze star and two empty places
    c->practice_correct_total = 3;
    c->practice_wrong = 1;
    c->test_correct = 40;
    c->test_wrong = 12;
    tap(menuItem(3), 2, { -1, -1 }, 40);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_STATS);
    EXPECT_TRUE(matches("statistics"));
}

TEST_P(ScreenGoldenTest, TheLastLevelsPromotionShowsItsRankInTheColumnOfTheHeading)
{
    startToMainMenu();
    c->level = 29;
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_PROMOTED);
    HookCanvas::joinLoadingThread();
    idle(60);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_PROMOTED);
    EXPECT_TRUE(matches("promoted_last_level"));
}

TEST_P(ScreenGoldenTest, TheQuestionScreenWithNoHintsOrSkipsLeft)
{
    startToMainMenu();
    tap(menuItem(1), 2, { -1, -1 }, 40);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    c->hints = 0;
    c->skips = 0;
    frame();
    EXPECT_TRUE(matches("question_no_hints"));
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, ScreenGoldenTest, ::testing::ValuesIn(kResolutions),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
