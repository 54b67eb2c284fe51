// What a player meets on the sample bundle: a finger held through a pause, taps while a screen fades in, the
// statistics of a finished Test, the sparks and star sounds of a held finger, and the iPad's resolution.
#include "QuizFlowSupport.h"
#include <algorithm>
#include <utility>

namespace {

using namespace flowtest;

// Sounds with the fake clock's time and their priority; the device family start-up reports.
class PlayerCanvas : public FlowCanvas {
public:
    struct Played {
        int id;
        long long at;
        int priority;
    };
    std::vector<Played> played;
    int family = -1;
    void _FuSeD_mThD_1_playSound(int id, int priority, int loop) override
    {
        FlowCanvas::_FuSeD_mThD_1_playSound(id, priority, loop);
        played.push_back({ id, currentTime(), priority });
    }
    void iPhoneGetDeviceDetails() override
    {
        if (family >= 0)
            DEVICE_FAMILY.store(family);
    }
};

class QuizPlayerTest : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        p = jnew<PlayerCanvas>();
        c = p;
    }
    void TearDown() override
    {
        p = nullptr;
        FlowFixture::TearDown();
    }
    // Centre of answer button i (0..2) of the question screen.
    Point answer(int i) const
    {
        return { s(91) + c->answer_button_width / 2,
            s(132) + i * (s(24) + c->answer_button_height) + c->answer_button_height / 2 };
    }
    // The application paused and resumed, as the platform does it.
    void pauseAndResume()
    {
        HookCanvas::app_status.store(0);
        c->hideNotify();
        c->showNotify();
    }
    int liveSparks(int colour)
    {
        int n = 0;
        for (int k = 0; k < HookCanvas::MAX_PARTICLES; ++k) {
            const int* part = HookCanvas::particles + k * HookCanvas::PARTICLE_INTS;
            n += (part[0] & 0x80000000) && (part[1] >> 16) == colour;
        }
        return n;
    }

    JavaPtr<PlayerCanvas> p;
};

using QuizPlayerLogicTest = QuizPlayerTest;

TEST_P(QuizPlayerLogicTest, AFingerHeldThroughPauseAndResumeActsOnNothing)
{
    startToMainMenu();
    tap(menuItem(1), 2, { -1, -1 }, 40);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    const Point right = answer(c->correct_slot - 1);
    update(true, right);
    update(true, right);
    ASSERT_TRUE(c->finger_down);
    c->sounds.clear();
    pauseAndResume();
    // Resume releases the finger for the logic: the release it sees next answers nothing.
    update(false, right);
    idle(3);
    EXPECT_EQ(c->chosen_answer, -1);
    EXPECT_EQ(c->question_countdown, 0);
    EXPECT_TRUE(c->sounds.empty());
    // A new touch answers.
    tap(right);
    EXPECT_EQ(c->chosen_answer, c->correct_slot - 1);

    // A finger held on the category list's MENU button goes nowhere either.
    c->no_test_in_progress = true;
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_MAIN_MENU);
    HookCanvas::joinLoadingThread();
    idle(30);
    tap(menuItem(2), 2, { -1, -1 }, 12);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    update(true, { s(280), s(433) });
    ASSERT_TRUE(c->back_press_drawn);
    pauseAndResume();
    update(false);
    idle(2);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
}

TEST_P(QuizPlayerLogicTest, TapsWaitUntilTheFadedScreenHasBeenDrawnWhole)
{
    startToMainMenu();
    tap(menuItem(3), 2, { -1, -1 }, 30);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_STATS);
    // Back to the menu, and at once a tap on Practice: the menu is still fading in.
    tap({ s(280), s(433) });
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    tap(menuItem(2));
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    // A touch that starts during the fade stays ignored when the screen is whole, until it ends.
    update(true, menuItem(2));
    while (!c->screen_drawn) {
        ASSERT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
        update(true, menuItem(2));
    }
    // The gate opened at the first frame after every wipe.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE((*c->segment_reveal)[i], 256) << "segment " << i;
    update(true, menuItem(2));
    update(false, menuItem(2));
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
    tap(menuItem(2));
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_CHOOSE_CATEGORY);

    // The question screen takes no answer while it fades in.
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_MAIN_MENU);
    HookCanvas::joinLoadingThread();
    idle(30);
    tap(menuItem(1));
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_GAME_RUNNING);
    tap(answer(0));
    EXPECT_EQ(c->chosen_answer, -1);
    idle(30);
    tap(answer(0));
    EXPECT_EQ(c->chosen_answer, 0);
}

TEST_P(QuizPlayerTest, StatisticsOfAFinishedTestShowTheLastLevel)
{
    startToMainMenu();
    c->level = 29;
    tap(menuItem(3), 2, { -1, -1 }, 30);
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_STATS);
    // The "Level" row, overlay and text.
    const Point row { s(9), s(99) + 6 * s(48) };
    const int w = s(214), h = s(44);
    std::vector<uint32_t> last;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            last.push_back(pixelOf(c->offscreen_image, row.x + x, row.y + y));
    // One past the last level: the Test is finished.
    c->level = 30;
    frame();
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += pixelOf(c->offscreen_image, row.x + x, row.y + y) != last[size_t(y * w + x)];
    EXPECT_EQ(differing, 0) << "the row reads as on the last level";
}

TEST_P(QuizPlayerLogicTest, AHeldFingerSparksEveryFourthUpdateAndStarSoundsFollowItsTimetable)
{
    startToMainMenu();
    const Point background { s(200), s(60) };
    // A finger held still for nine seconds, one update every 33 ms of the clock.
    p->played.clear();
    const long long start = enginetest::fakeNow.load();
    for (int i = 0; i < 9000 / 33; ++i) {
        update(true, background);
        enginetest::fakeNow += 33;
    }
    update(false, background);
    std::vector<long long> stars1, stars2;
    for (const PlayerCanvas::Played& sound : p->played) {
        if (sound.id == HookCanvas::RESID_STARS1)
            stars1.push_back(sound.at);
        else if (sound.id == HookCanvas::RESID_STARS2)
            stars2.push_back(sound.at);
        else
            continue;
        EXPECT_EQ(sound.priority, 2);
    }
    // A spark update comes every 132 ms: each sound is due by the clock and plays at the next one.
    constexpr long long kLate = 4 * 33;
    ASSERT_GE(stars1.size(), 3u);
    ASSERT_GE(stars2.size(), 3u);
    EXPECT_GT(stars1[0] - start, 200 - 33) << "after 200 ms held";
    EXPECT_LE(stars1[0] - start, 200 + kLate);
    EXPECT_GT(stars2[0] - stars1[0], 1000);
    EXPECT_LE(stars2[0] - stars1[0], 1500 + kLate);
    for (const auto* times : { &stars1, &stars2 })
        for (size_t i = 1; i < times->size(); ++i) {
            EXPECT_GT((*times)[i] - (*times)[i - 1], 2000) << i;
            EXPECT_LE((*times)[i] - (*times)[i - 1], 2500 + kLate) << i;
        }

    // Two sparks every fourth update: white over the background, yellow over a button, none without a finger.
    c->reset_particles();
    int before = 0;
    std::vector<int> added;
    for (int i = 0; i < 8; ++i) {
        update(true, background);
        const int now = liveSparks(HookCanvas::TWINKLE_WHITE);
        added.push_back(now - before);
        before = now;
    }
    EXPECT_EQ(std::count(added.begin(), added.end(), 2), 2);
    EXPECT_EQ(std::count(added.begin(), added.end(), 0), 6);
    update(false, background);
    c->reset_particles();
    for (int i = 0; i < 4; ++i)
        update(true, menuItem(1));
    EXPECT_EQ(liveSparks(HookCanvas::TWINKLE_YELLOW), 2);
    EXPECT_EQ(liveSparks(HookCanvas::TWINKLE_WHITE), 0);
    update(false, background);
    c->reset_particles();
    idle(8);
    EXPECT_EQ(liveSparks(HookCanvas::TWINKLE_WHITE), 0);
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
}

TEST_P(QuizPlayerLogicTest, AnIPadTakesTheLowResolutionWhateverItsScreen)
{
    struct Case {
        const char* name;
        int family, width, height;
        bool high;
    } cases[] = {
        { "iPad with a 640-wide screen", HookCanvas::DEVICE_IPAD, 640, 960, false },
        { "iPad", HookCanvas::DEVICE_IPAD, 768, 1024, false },
        { "iPhone held sideways", HookCanvas::DEVICE_IPHONE, 960, 640, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(k.width);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(k.height);
        HookCanvas::game_state.store(HookCanvas::GAMESTATE_INIT_TOLVANE);
        JavaPtr<PlayerCanvas> canvas = jnew<PlayerCanvas>();
        canvas->family = k.family;
        c = canvas;
        update(false);
        EXPECT_EQ(c->high_resolution.load(), k.high);
        EXPECT_EQ(std::string(c->image_suffix->val()), k.high ? "_HIGH" : "_LOW");
        EXPECT_EQ(c->image_roles[HookCanvas::GAME_BG_0], k.high ? 215 : 71);
        EXPECT_EQ(c->getParam(100), k.high ? 200 : 100);
        HookCanvas::joinLoadingThread();
        HookCanvas::DEVICE_FAMILY.store(HookCanvas::DEVICE_IPOD_TOUCH);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, QuizPlayerTest, ::testing::ValuesIn(kResolutions),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Threads, QuizPlayerLogicTest, ::testing::Values(kResolutions[0]),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
