/*
 * Checks the quiz model's scoring through a ModelCanvas from QuizModelFixture. Covered are
 * getRanking's level decision from level_score, level_answered and the threshold table, the
 * default table built when none is set, and hints and skips earned by streaks in Test mode but not
 * in Practice. The last test covers the level change applied once the pause after an answer runs
 * out. Each test sets static HookCanvas state (thresholds, wanted category and subsection,
 * practice mode) before it starts a game or asks for questions, because those calls read it.
 */
#include "QuizModelSupport.h"

using namespace quiztest;

namespace {

JavaPtr<JArray<int>> table(int levels, int threshold)
{
    // Every level gets the same threshold, so a single Case value decides the rule for whichever
    // level is under test.
    JavaPtr<JArray<int>> t = new JArray<int>(levels);
    for (int i = 0; i < levels; ++i)
        (*t)[i] = threshold;
    return t;
}

} // namespace

TEST_F(QuizModelFixture, RankingPromotesDemotesOrKeepsTheLevel)
{
    struct Case {
        const char* name;
        int level, score, answered, threshold, expected;
    } cases[] = {
        { "6 answers at 33 % go down", 3, 2, 6, 2, 2 },
        { "level 0 stays at 0", 0, 2, 6, 2, 0 },
        { "6 answers at 50 % above the threshold go up", 3, 3, 6, 2, 4 },
        { "5 wrong answers change nothing", 3, 0, 5, 2, 3 },
        { "the score must exceed the threshold", 3, 4, 4, 4, 3 },
        { "a low rate wins over a high score", 3, 2, 6, 0, 2 },
        { "a finished Test stays finished", 30, 9, 9, 2, 30 },
        { "a finished Test can still drop", 30, 1, 6, 2, 29 },
    };
    JavaPtr<ModelCanvas> c = canvas();
    for (const Case& k : cases) {
        // The table is replaced for each case. getRanking only reads the three counters set below,
        // so one canvas serves every case.
        HookCanvas::levelThresholds = table(30, k.threshold);
        c->level = k.level;
        c->level_score = k.score;
        c->level_answered = k.answered;
        EXPECT_EQ(c->getRanking(), k.expected) << k.name;
    }
}

TEST_F(QuizModelFixture, MissingThresholdsFallBackToTheDefaultTable)
{
    JavaPtr<ModelCanvas> c = canvas();
    // With no table, getRanking has to build the default one; the assertions at the end check that
    // it was stored with PARAM_NUMBER_OF_RANKS entries.
    HookCanvas::levelThresholds = nullptr;
    c->level = 6; // default threshold 3 + 6 / 3 = 5
    c->level_score = 5;
    c->level_answered = 5;
    EXPECT_EQ(c->getRanking(), 6);
    c->level_score = 6;
    c->level_answered = 6;
    EXPECT_EQ(c->getRanking(), 7);
    ASSERT_TRUE(HookCanvas::levelThresholds);
    EXPECT_EQ(HookCanvas::levelThresholds->length, HookCanvas::PARAM_NUMBER_OF_RANKS);
}

TEST_F(QuizModelFixture, StreaksOfThreeAndFiveEarnHintsAndSkipsInATest)
{
    // 200 test questions, far more than the 17 this test asks for.
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    HookCanvas::want_practice_mode = false;
    // resetGame runs after the wanted category and mode are set, so the game starts in Test mode
    // on shuffle_db.dat.
    c->resetGame(false);
    struct Step {
        int hints, skips, sound;
    };
    // After right answers 1..15 in a row, starting from one hint and one skip.
    const Step steps[] = { { 1, 1, 294 }, { 1, 1, 294 }, { 2, 1, 295 }, { 2, 1, 294 }, { 2, 2, 295 }, { 3, 2, 295 },
        { 3, 2, 294 }, { 3, 2, 294 }, { 4, 2, 295 }, { 4, 3, 295 }, { 4, 3, 294 }, { 5, 3, 295 }, { 5, 3, 294 },
        { 5, 3, 294 }, { 6, 4, 295 } };
    // By the table, a hint comes every third right answer in a row and a skip every fifth. Sound
    // 295 plays when something is earned and 294 otherwise; answer 15 earns both, giving 6 hints,
    // 4 skips and one 295.
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(c->getQuestion(true));
        c->sounds.clear();
        // correct_slot is one-based while applyAnswer takes a zero-based index, hence the minus
        // one.
        EXPECT_TRUE(c->applyAnswer(c->correct_slot - 1));
        EXPECT_EQ(c->hints, steps[i].hints) << "answer " << i + 1;
        EXPECT_EQ(c->skips, steps[i].skips) << "answer " << i + 1;
        EXPECT_EQ(c->sounds, std::vector<int> { steps[i].sound }) << "answer " << i + 1;
    }
    EXPECT_EQ(c->streak, 15);
    EXPECT_EQ(c->level_score, 15);
    EXPECT_EQ(c->level_answered, 15);
    EXPECT_EQ((*HookCanvas::category_scores)[HookCanvas::TEST_CATEGORY], 15);

    // At the cap a third right answer in a row earns nothing and shows no flash.
    c->hints = 9;
    // A streak of 17 makes the next right answer the 18th, a multiple of three that would earn a
    // hint below the cap.
    c->streak = 17;
    ASSERT_TRUE(c->getQuestion(true));
    c->sounds.clear();
    c->applyAnswer(c->correct_slot - 1);
    EXPECT_EQ(c->hints, 9);
    EXPECT_FALSE(c->hint_earned_flash);
    EXPECT_EQ(c->sounds, std::vector<int> { 294 });

    // A wrong answer ends the streak and costs a point of the level score, never below 0.
    ASSERT_TRUE(c->getQuestion(true));
    // The score starts at 0 so that the lost point has to stop at zero.
    c->level_score = 0;
    // correct_slot % 3 maps slots 1, 2, 3 to 1, 2, 0, never equal to correct_slot - 1, so this is
    // always a wrong answer.
    EXPECT_FALSE(c->applyAnswer(c->correct_slot % 3));
    EXPECT_EQ(c->streak, 0);
    EXPECT_EQ(c->level_score, 0);
    EXPECT_EQ(c->test_wrong, 1);
}

TEST_F(QuizModelFixture, PracticeEarnsNoHintsOrSkips)
{
    // The database for category 0, subsection 0, the pair this test asks for below.
    bundle.write("cdb0_0.dat", database(numbered(6)));
    JavaPtr<ModelCanvas> c = canvas();
    HookCanvas::want_category_to_be = 0;
    HookCanvas::want_subsection_to_be = 0;
    HookCanvas::want_practice_mode = true;
    c->hints = 1;
    c->skips = 1;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(c->getQuestion(true));
        c->applyAnswer(c->correct_slot - 1);
    }
    EXPECT_EQ(c->hints, 1);
    EXPECT_EQ(c->skips, 1);
    EXPECT_EQ(c->streak, 5);
    // Both return false in Practice even though one hint and one skip are held.
    EXPECT_FALSE(c->useHint());
    EXPECT_FALSE(c->useSkip());
}

TEST_F(QuizModelFixture, LevelChangeAtTheEndOfThePause)
{
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    HookCanvas::want_practice_mode = false;
    // A threshold of 2 means three right answers out of three exceed it.
    HookCanvas::levelThresholds = table(30, 2);
    c->resetGame(false);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c->getQuestion(true));
        c->applyAnswer(c->correct_slot - 1);
    }
    c->sounds.clear();
    // Advancing by the whole next-question delay ends the pause. That moves level 0 to 1, clears
    // both counters, starts fade 6 and plays sounds 302 then 307.
    c->ticks(HookCanvas::PARAM_NEXT_QUESTION_DELAY);
    EXPECT_EQ(c->level, 1);
    EXPECT_EQ(c->level_score, 0);
    EXPECT_EQ(c->level_answered, 0);
    EXPECT_EQ(c->fades, std::vector<int> { 6 });
    EXPECT_EQ(c->sounds, (std::vector<int> { 302, 307 }));
}
