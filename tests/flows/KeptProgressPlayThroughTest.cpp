// The Test's progress across quits, played through the program: a level screen left by quitting keeps its
// level, an answer given just before a quit counts once and its question is not asked again, a finished Test
// stays finished; and touches the player did not mean for the screen: a finger held through a pause, taps
// while a screen fades in.
#include "FlowSupport.h"

namespace {

using namespace flowtest;

// One run that ends normally after entering these states, in this order.
ProgramRun played(const TempDir& work, const std::string& data, const Script& script, std::vector<std::string> states)
{
    ProgramRun run = runProgram(work, data, script);
    EXPECT_EQ(run.exitStatus, 0) << platformtest::joined(run.stderrLines);
    EXPECT_EQ(run.of("state"), states) << platformtest::joined(run.trace);
    return run;
}

TEST(KeptProgressPlayThrough, QuittingOnALevelScreenKeepsTheNewLevel)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    // Level 2 with its score at the top: the next right answer promotes.
    const quiz::ProgressRecord before = testAt(work, data, 1, 50, 0);
    ASSERT_TRUE(before.texts);

    // Promoted, and the program ends on "Level up!".
    played(work, data, Script().tap(5000, kContinueTest).tap(8000, answerSlot(before.correct_slot)).terminate(14000),
        { "0", "1", "2", "6" });
    std::optional<quiz::ProgressRecord> up = readProgress(data);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->level, 2);
    EXPECT_EQ(up->level_score, 0);
    EXPECT_EQ(up->test_correct, before.test_correct + 1);
    EXPECT_FALSE(up->no_test_in_progress);
    EXPECT_FALSE(up->texts) << "the answered question is not kept";

    // The Test goes on at the new level with a new question, kept as it is drawn.
    played(work, data, Script().tap(5500, kContinueTest).terminate(8000), { "0", "1", "2" });
    std::optional<quiz::ProgressRecord> next = readProgress(data);
    ASSERT_TRUE(next);
    ASSERT_TRUE(next->texts);
    EXPECT_EQ(next->level, 2);
    EXPECT_NE(questionOf(*next), questionOf(before));

    // Six answers on level 2 and too few right: a wrong answer demotes to level 1, and the program ends on
    // "Level down". A Test at level 1 can be continued.
    next->level_answered = 5;
    next->level_score = 0;
    writeProgress(data, *next);
    played(work, data,
        Script().tap(5000, kContinueTest).tap(8000, answerSlot(next->correct_slot % 3 + 1)).terminate(14000),
        { "0", "1", "2", "7" });
    std::optional<quiz::ProgressRecord> down = readProgress(data);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->level, 1);
    played(work, data, Script().tap(5000, kContinueTest).terminate(8000), { "0", "1", "2" });
}

TEST(KeptProgressPlayThrough, AnAnswerGivenJustBeforeAQuitCountsOnce)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    const quiz::ProgressRecord before = testAt(work, data, 1, 0, 0);
    ASSERT_TRUE(before.texts);

    // Answered, and the program ends during the answer's pause.
    ProgramRun answered = runProgram(
        work, data, Script().tap(5000, kContinueTest).tap(8000, answerSlot(before.correct_slot)).terminate(9000));
    ASSERT_EQ(answered.exitStatus, 0) << platformtest::joined(answered.stderrLines);
    EXPECT_EQ(count(answered.of("sound"), "294") + count(answered.of("sound"), "295"), 1);
    std::optional<quiz::ProgressRecord> after = readProgress(data);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->test_correct, before.test_correct + 1);
    EXPECT_EQ(after->level_answered, 1);

    // Continued: another question, and the counts as they were.
    played(work, data, Script().tap(5500, kContinueTest).tap(9000, kMenu).terminate(11000), { "0", "1", "2", "1" });
    std::optional<quiz::ProgressRecord> resumed = readProgress(data);
    ASSERT_TRUE(resumed);
    ASSERT_TRUE(resumed->texts);
    EXPECT_NE(questionOf(*resumed), questionOf(before)) << "the answered question is not asked again";
    EXPECT_EQ(resumed->test_correct, before.test_correct + 1);
    EXPECT_EQ(resumed->level_answered, 1);
}

TEST(KeptProgressPlayThrough, AFinishedTestStaysFinishedAfterAQuitOnItsLastScreen)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    // The last level with its score at the top: the next right answer finishes the Test.
    const quiz::ProgressRecord before = testAt(work, data, 29, 50, 0);
    ASSERT_TRUE(before.texts);
    ProgramRun finished = played(work, data,
        Script().tap(5000, kContinueTest).tap(8000, answerSlot(before.correct_slot)).terminate(14000),
        { "0", "1", "2", "9" });
    EXPECT_EQ(count(finished.of("sound"), "297"), 1);
    std::optional<quiz::ProgressRecord> after = readProgress(data);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->level, 30);
    EXPECT_TRUE(after->no_test_in_progress);

    // "Continue Test" does nothing now; the statistics open.
    played(work, data, Script().tap(5000, kContinueTest).tap(7000, kScoresAndStatistics).terminate(10000),
        { "0", "1", "4" });
}

TEST(KeptProgressPlayThrough, AFingerHeldThroughPauseAndResumeAnswersNothing)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    const quiz::ProgressRecord before = testAt(work, data, 1, 0, 0);
    ASSERT_TRUE(before.texts);
    const Point right = answerSlot(before.correct_slot);

    // The finger goes down on the right answer, the application is paused and resumed, then the finger lifts.
    ProgramRun run = played(work, data,
        Script()
            .tap(5000, kContinueTest)
            .tap(8000, right, 2500)
            .pause(8500)
            .resume(9500)
            .tap(12000, kMenu)
            .terminate(14000),
        { "0", "1", "2", "1" });
    const std::vector<std::string> sounds = run.of("sound");
    EXPECT_EQ(count(sounds, "294") + count(sounds, "295") + count(sounds, "299"), 0) << listed(sounds);
    std::optional<quiz::ProgressRecord> after = readProgress(data);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->test_correct, before.test_correct);
    EXPECT_EQ(after->level_answered, 0);
    EXPECT_EQ(questionOf(*after), questionOf(before));
}

TEST(KeptProgressPlayThrough, TapsWhileAScreenFadesInActOnNothing)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    // Practice tapped 150 ms after leaving the statistics, an answer 150 ms after a new Test starts; MENU
    // once the question screen is whole.
    ProgramRun run = played(work, data,
        Script()
            .tap(5000, kScoresAndStatistics)
            .tap(8000, kMenu)
            .tap(8150, kPractice)
            .tap(11000, kNewTest)
            .tap(11150, answerSlot(1))
            .tap(15000, kMenu)
            .terminate(17000),
        { "0", "1", "4", "1", "2", "1" });
    const std::vector<std::string> sounds = run.of("sound");
    EXPECT_EQ(count(sounds, "294") + count(sounds, "295") + count(sounds, "299"), 0) << listed(sounds);
}

} // namespace
