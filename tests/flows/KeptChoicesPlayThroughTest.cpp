// What a player chose stays chosen across a quit, played through the program: a used HINT or SKIP is not
// given back, and the saved volume is the level the sounds reach the mixer at, on a first run too. The sound
// is captured with SDL's disk audio driver, which writes the mixed output (32-bit float stereo) to a file.
#include "FlowSupport.h"
#include <cmath>

namespace {

using namespace flowtest;

TEST(KeptChoicesPlayThrough, AUsedHintOrSkipStaysUsedAfterAQuit)
{
    struct Case {
        const char* what;
        Point button;
        const char* sound; // the button's own sound
    } cases[] = { { "HINT", kHint, "300" }, { "SKIP", kSkip, "301" } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir work { "plimsett-flow-" };
        const std::string data = work.file("Documents");
        const quiz::ProgressRecord before = testAt(work, data, 1, 0, 0);
        ASSERT_TRUE(before.texts);
        ASSERT_EQ(before.hints, 1);
        ASSERT_EQ(before.skips, 1);

        // The button is used and the program ends at once, on the question screen.
        ProgramRun used = runProgram(work, data, Script().tap(5000, kContinueTest).tap(8000, k.button).terminate(8500));
        ASSERT_EQ(used.exitStatus, 0) << platformtest::joined(used.stderrLines);
        EXPECT_EQ(count(used.of("sound"), k.sound), 1) << listed(used.of("sound"));
        std::optional<quiz::ProgressRecord> after = readProgress(data);
        ASSERT_TRUE(after);
        const bool hint = k.button.x == kHint.x;
        EXPECT_EQ(after->hints, hint ? 0 : 1);
        EXPECT_EQ(after->skips, hint ? 1 : 0);
        ASSERT_TRUE(after->texts);
        if (hint) {
            EXPECT_EQ(questionOf(*after), questionOf(before));
            EXPECT_EQ(ghostedCount(*after), 1) << "the removed answer is kept";
            EXPECT_NE(after->ghosted && (*after->ghosted)[after->correct_slot - 1], true);
        } else {
            EXPECT_NE(questionOf(*after), questionOf(before)) << "the skipped question is not asked again";
            EXPECT_EQ(ghostedCount(*after), 0);
        }

        // Continued: the same question as it was left, and the spent button does nothing.
        ProgramRun again = runProgram(
            work, data, Script().tap(5000, kContinueTest).tap(8000, k.button).tap(9000, kMenu).terminate(11000));
        ASSERT_EQ(again.exitStatus, 0) << platformtest::joined(again.stderrLines);
        EXPECT_EQ(again.of("state"), (std::vector<std::string> { "0", "1", "2", "1" }));
        EXPECT_EQ(count(again.of("sound"), k.sound), 0) << listed(again.of("sound"));
        std::optional<quiz::ProgressRecord> last = readProgress(data);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->hints, after->hints);
        EXPECT_EQ(last->skips, after->skips);
        EXPECT_EQ(questionOf(*last), questionOf(*after));
        EXPECT_EQ(ghostedCount(*last), ghostedCount(*after));
    }
}

// The loudest sample of a run's mixed output; 0 when nothing was captured.
float loudestSample(const std::string& capture)
{
    std::ifstream in(capture, std::ios::binary);
    float peak = 0;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The main menu's background tapped (its click, 50 ms long), and the end well after it has been mixed.
const Script kClickOnTheMenu = Script().tap(5000, { 300, 30 }).terminate(9000);

TEST(KeptChoicesPlayThrough, TheSavedVolumeIsTheLevelThatReachesTheMixer)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("Documents");
    struct Case {
        const char* what;
        int volumeOption; // -1: no record yet (a first run)
        float level; // of the sound as recorded
    } cases[] = {
        { "a first run", -1, 0.3f },
        { "30 % saved", 0, 0.3f },
        { "70 % saved", 1, 0.7f },
        { "100 % saved", 2, 1.0f },
    };
    std::vector<float> peaks;
    bool recorded = false;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.volumeOption >= 0) {
            // A record to restart from: a Test left through MENU, then the volume option set as the settings
            // screen sets it.
            if (!recorded)
                testAt(work, data, 1, 0, 0);
            recorded = true;
            std::optional<quiz::ProgressRecord> r = readProgress(data);
            ASSERT_TRUE(r);
            for (int i = 0; i <= 3; ++i)
                (*r->options)[i] = i == k.volumeOption;
            writeProgress(data, *r);
        }
        const std::string capture = work.file(std::string("capture-") + std::to_string(peaks.size()) + ".raw");
        ProgramRun run = runProgram(
            work, data, kClickOnTheMenu, 120000, { "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture });
        ASSERT_EQ(run.exitStatus, 0) << platformtest::joined(run.stderrLines);
        ASSERT_EQ(run.of("sound"), std::vector<std::string> { "311" }) << "the click and nothing else";
        peaks.push_back(loudestSample(capture));
        ASSERT_GT(peaks.back(), 0.01f) << "the click reached the capture";
    }
    // Each run heard the same click; only the level differs.
    const float full = peaks.back();
    for (size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i] / full, cases[i].level, 0.01f) << cases[i].what;
}

} // namespace
