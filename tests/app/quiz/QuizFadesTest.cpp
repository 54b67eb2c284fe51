// Scripted fades: how long a script runs, which segments each step lets through, and the transitions that
// have no script or a damaged one.
#include "../engine/EngineTestSupport.h"
#include "javax/microedition/lcdui/Image.h"
#include <vector>

namespace {

using enginetest::EngineFixture;
using javax::microedition::lcdui::Image;

// Records the sounds and state changes a fade asks for, in place of playing or applying them.
class FadeCanvas : public HookCanvas {
public:
    std::vector<int> sounds;
    std::vector<int> states;
    void playSound(int id, int, int) override { sounds.push_back(id); }
    void changeGameStateTo(int state) override { states.push_back(state); }
};

// Builds a fade script with one byte per step; bit i of a step lets segment i through.
JavaPtr<JArray<signed char>> script(std::vector<int> steps)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(steps.size()));
    for (size_t i = 0; i < steps.size(); ++i)
        (*a)[int(i)] = static_cast<signed char>(steps[i]);
    return a;
}

class QuizFadesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A 40 x 10 base screen, matching the 40 x 10 frame the segments are drawn into.
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(40);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(10);
        c = jnew<FadeCanvas>();
        // Off, because while the splash is showing a fade plays no sound.
        c->showing_splash.store(false);
        // Segment i: a 32 x 2 picture of grey level 40 i at (0, 2 i).
        segments = new JArray<int>(5);
        for (int i = 0; i < 5; ++i) {
            JavaPtr<JArray<signed char>> argb = new JArray<signed char>(32 * 2 * 4);
            for (int p = 0; p < 64; ++p) {
                (*argb)[4 * p] = -1;
                for (int k = 1; k < 4; ++k)
                    (*argb)[4 * p + k] = static_cast<signed char>(40 * (i + 1));
            }
            // Loads segment i into image slot i, so the segments array maps each index to its own
            // slot.
            c->loadImage(i, argb, 32, 2, 0, false);
            (*segments)[i] = i;
        }
        frame = Image::createImage(40, 10);
    }

    // Draws every segment once; returns which were drawn.
    std::vector<bool> drawAll()
    {
        std::vector<bool> drawn;
        for (int i = 0; i < 5; ++i)
            drawn.push_back(c->drawFadingSegment(frame->getGraphics(), segments, i, 0, 2 * i, true));
        return drawn;
    }
    JavaPtr<FadeCanvas> c;
    JavaPtr<JArray<int>> segments;
    JavaPtr<Image> frame;
};

TEST_F(QuizFadesTest, AFiveStepScriptRunsTwentyUpdatesWithItsSound)
{
    // Each step lasts four updates, so five steps give the 20 counted below.
    c->game_fade_pattern = script({ 1, 3, 7, 15, 31 });
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_GAME_RUNNING);
    EXPECT_EQ(c->sounds, std::vector<int> { HookCanvas::RESID_TRANSITION_SHOOSH });
    EXPECT_EQ(c->states, std::vector<int> { HookCanvas::GAMESTATE_GAME_RUNNING | HookCanvas::GAMESTATEFLAG_LOADING });
    int updates = 0;
    // The cap of 100 stops the loop if the fade never ends.
    while (c->fade_active && updates < 100) {
        c->fadeTick();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
}

TEST_F(QuizFadesTest, AStepLetsThroughOnlyItsSegments)
{
    c->game_fade_pattern = script({ 0x05, 0x1F });
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_GAME_RUNNING);
    // 0x05 sets bits 0 and 2, so only segments 0 and 2 are drawn. After four updates, step 0x1F
    // lets all five through.
    EXPECT_EQ(drawAll(), (std::vector<bool> { true, false, true, false, false }));
    for (int i = 0; i < 4; ++i)
        c->fadeTick();
    EXPECT_EQ(drawAll(), (std::vector<bool> { true, true, true, true, true }));
}

TEST_F(QuizFadesTest, AMissingOrEmptyScriptMeansNoFadeAndNoSound)
{
    // Covers both a null script and an empty one.
    for (auto pattern : { JavaPtr<JArray<signed char>>(), script({}) }) {
        c->sounds.clear();
        c->about_fade_pattern = pattern;
        c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_ABOUT);
        EXPECT_FALSE(c->fade_active);
        EXPECT_TRUE(c->sounds.empty());
        c->fadeTick();
        // With no fade running, every segment is drawn.
        EXPECT_EQ(drawAll(), (std::vector<bool> { true, true, true, true, true }));
    }
}

TEST_F(QuizFadesTest, ScreensWithoutAScriptKeepTheRunningOneSilently)
{
    // No script is set for this screen, so no fade starts and no sound plays.
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    EXPECT_FALSE(c->fade_active);
    EXPECT_TRUE(c->sounds.empty());
    c->menu_fade_pattern = script({ 1, 15 });
    c->showing_splash.store(true);
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_MAIN_MENU);
    EXPECT_TRUE(c->fade_active);
    EXPECT_TRUE(c->sounds.empty()) << "the start-up fade is silent";
    c->finger_down = true;
    // A fade is already running, so this call keeps it running while still dropping the held
    // touch.
    c->startFade(HookCanvas::FADE_IN, HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
    EXPECT_TRUE(c->fade_active);
    EXPECT_FALSE(c->finger_down) << "a fade cancels the held touch";
}

} // namespace
