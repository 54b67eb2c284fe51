// Practice played through the program: the category list dragged to its end and back, a category, its first
// subsection answered to the end, the completion screen, and the lists showing the subsection finished.
#include "FlowSupport.h"

namespace {

using namespace flowtest;

constexpr int kQuestions = 16; // in cdb0_0.dat of the sample bundle
// An answer is followed by a pause and a slide of 4 s of game time, during which touches are ignored; the
// script taps the first answer every 1.5 s, so each question is answered within 1.5 s of its arrival. The
// taps left over after the last answer land on the completion screen's background.
constexpr int kTapEveryMs = 1500;
constexpr int kAnsweringMs = kQuestions * 6500;

TEST(PracticePlayThrough, ASubsectionAnsweredToTheEndIsMarkedFinished)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    Script script;
    script.tap(5000, kPractice)
        .drag(7000, { 160, 350 }, { 160, 50 }, 10) // towards the end of the 14 rows
        .drag(10000, { 160, 50 }, { 160, 400 }, 10) // and back past the top, where it springs back
        .tap(15000, kFirstRow, 150)
        .tap(18000, kFirstRow, 150);
    int at = 21000;
    for (const int end = at + kAnsweringMs; at < end; at += kTapEveryMs)
        script.tap(at, answerSlot(1));
    script.tap(at, kUnitsButton).tap(at + 3000, kListBack).tap(at + 6000, kListBack).terminate(at + 9000);

    ProgramRun run = runProgram(work, data, script, 300000);

    ASSERT_EQ(run.exitStatus, 0) << platformtest::joined(run.stderrLines);
    EXPECT_EQ(run.of("state"), (std::vector<std::string> { "0", "1", "12", "13", "2", "9", "13", "12", "1" }))
        << platformtest::joined(run.trace);
    const std::vector<std::string> sounds = run.of("sound");
    const int right = int(std::count(sounds.begin(), sounds.end(), "294"));
    const int wrong = int(std::count(sounds.begin(), sounds.end(), "299"));
    EXPECT_EQ(right + wrong, kQuestions) << listed(sounds);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "297"), 1);
    std::optional<quiz::ProgressRecord> saved = readProgress(data);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->practice_correct_total, right);
    EXPECT_EQ(saved->practice_wrong, wrong);
    ASSERT_TRUE(saved->practicedDBs);
    std::vector<std::string> finished;
    for (int c = 0; c < saved->practicedDBs->length; ++c)
        for (int i = 0; (*saved->practicedDBs)[c] && i < (*saved->practicedDBs)[c]->length; ++i)
            if ((*(*saved->practicedDBs)[c])[i])
                finished.push_back(std::to_string(c) + "_" + std::to_string(i));
    EXPECT_EQ(finished, std::vector<std::string> { "0_0" }) << "subsections finished";
    EXPECT_TRUE(saved->no_test_in_progress) << "Practice starts no Test";
}

} // namespace
