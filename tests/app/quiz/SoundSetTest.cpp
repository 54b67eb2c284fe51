/*
 * Checks a ModelCanvas's sound set. loadSounds loads the ids in one fixed order and loads nothing
 * with OPTION_SOUND_OFF set, while unloadSounds unloads the same ids either way; playSound passes
 * on only ids that are to be heard.
 */
#include "QuizModelSupport.h"

using namespace quiztest;

TEST_F(QuizModelFixture, SoundSetLoadsInOrderUnlessSwitchedOffAndAlwaysUnloads)
{
    // 292 first, then 311 and 312, then 293 through 310.
    const std::vector<int> order { 292, 311, 312, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306,
        307, 308, 309, 310 };
    JavaPtr<ModelCanvas> c = canvas();
    c->loadSounds();
    EXPECT_EQ(c->loaded, order);
    EXPECT_TRUE(c->sounds_loaded);
    c->unloadSounds();
    EXPECT_EQ(c->unloaded, order);

    JavaPtr<ModelCanvas> off = canvas();
    (*off->options)[HookCanvas::OPTION_SOUND_OFF] = true;
    off->loadSounds();
    EXPECT_TRUE(off->loaded.empty());
    EXPECT_FALSE(off->sounds_loaded);
    off->unloadSounds();
    EXPECT_EQ(off->unloaded, order);
}

TEST_F(QuizModelFixture, PlaySoundReachesTheEngineOnlyWhenItIsToBeHeard)
{
    JavaPtr<ModelCanvas> c = canvas();
    c->playSound(294, 0, 1);
    c->playSound(-1, 0, 1);
    (*c->options)[HookCanvas::OPTION_SOUND_OFF] = true;
    c->playSound(299, 0, 1);
    (*c->options)[HookCanvas::OPTION_SOUND_OFF] = false;
    c->playSound(308, 2, 1);
    EXPECT_EQ(c->sounds, (std::vector<int> { 294, 308 }));
}
