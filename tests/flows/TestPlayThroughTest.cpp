// The Test played through the program: a fresh start, a new Test without a confirmation, a hint, leaving for
// the menu, and a second launch on the same data that continues the Test with the same question, answers it
// right, is promoted and goes on to the next question.
#include "FlowSupport.h"

namespace {

using namespace flowtest;

TEST(TestPlayThrough, ATestIsContinuedAfterARestartWithItsQuestionAndItsHint)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");

    // First launch: "Continue Test" does nothing without a Test; "New Test" starts one at once; HINT removes a
    // wrong answer; MENU saves and goes back to the main menu.
    ProgramRun first = runProgram(work, data,
        Script().tap(4000, kContinueTest).tap(5000, kNewTest).tap(9000, kHint).tap(11000, kMenu).terminate(14000));
    ASSERT_EQ(first.exitStatus, 0) << platformtest::joined(first.stderrLines);
    EXPECT_EQ(first.of("state"), (std::vector<std::string> { "0", "1", "2", "1" }))
        << platformtest::joined(first.trace);
    EXPECT_TRUE(inOrder(first.of("sound"), { "312", "308", "308", "300", "311", "308" })) << listed(first.of("sound"));
    std::optional<quiz::ProgressRecord> saved = readProgress(data);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->no_test_in_progress);
    EXPECT_EQ(saved->level, 0);
    EXPECT_EQ(saved->hints, 0);
    EXPECT_EQ(saved->skips, 1);
    ASSERT_TRUE(saved->texts);
    ASSERT_TRUE(saved->ghosted);
    EXPECT_EQ(ghostedCount(*saved), 1);
    EXPECT_FALSE((*saved->ghosted)[saved->correct_slot - 1]) << "the right answer is never removed";

    // The same Test at level 2 with its level's score already at the top, as after a good run of answers: it
    // can be continued, and its next right answer promotes.
    saved->level = 1;
    saved->level_score = 50;
    saved->level_answered = 0;
    writeProgress(data, *saved);

    // Second launch: the question comes back with its removed answer (HINT is spent for it) and its button
    // order (the saved right slot is right). After the pause the promotion screen shows; its button brings the
    // next question, which finishes its slide and arrives. Then MENU and the statistics.
    ProgramRun second = runProgram(work, data,
        Script()
            .tap(5000, kContinueTest)
            .tap(8000, kHint)
            .tap(9000, answerSlot(saved->correct_slot))
            .tap(17000, kRankButton)
            .tap(23000, kMenu)
            .tap(26000, kScoresAndStatistics)
            .terminate(29000));
    ASSERT_EQ(second.exitStatus, 0) << platformtest::joined(second.stderrLines);
    EXPECT_EQ(second.of("state"), (std::vector<std::string> { "0", "1", "2", "6", "2", "1", "4" }))
        << platformtest::joined(second.trace);
    const std::vector<std::string> sounds = second.of("sound");
    EXPECT_TRUE(inOrder(sounds, { "312", "308", "308", "294", "302", "307", "308", "303", "311", "308", "312", "308" }))
        << listed(sounds);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "300"), 0) << "one hint per question, kept over the restart";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "299"), 0);
    std::optional<quiz::ProgressRecord> after = readProgress(data);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->test_correct, saved->test_correct + 1);
    EXPECT_EQ(after->level, 2);
    EXPECT_EQ(after->level_score, 0);
    EXPECT_EQ(ghostedCount(*after), 0) << "a new question";
    ASSERT_TRUE(after->texts);
    EXPECT_NE(std::string((*after->texts)[0]->val()), std::string((*saved->texts)[0]->val()));
}

} // namespace
