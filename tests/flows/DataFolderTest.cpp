// The data folder as the program meets it: held by another program, read-only, or holding what no save can
// replace. The program says each in one true line, and never loses or overwrites another program's answers.
#include "FlowSupport.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace flowtest;
using namespace std::chrono_literals;

// The program's lines on stderr about the data folder (they name it), the trace left out.
std::vector<std::string> linesOn(const std::string& data, const std::vector<std::string>& stderrLines)
{
    std::vector<std::string> said;
    for (const std::string& line : stderrLines)
        if (line.rfind("plimsett: ", 0) == 0 && line.find(data) != std::string::npos)
            said.push_back(line);
    return said;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string bytesOf(const JavaPtr<JArray<signed char>>& a)
{
    return std::string(reinterpret_cast<const char*>(a->data), size_t(a->length));
}

// The progress store with one record whose checksum fails: nothing in it can be read.
std::string unreadableProgress(const std::string& data)
{
    using javax::microedition::rms::RecordStore;
    RecordStore::tidyUp();
    setSavePathIs(data.c_str());
    JavaPtr<RecordStore, true> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
    JavaPtr<JArray<signed char>> record = new JArray<signed char>(40);
    store->addRecord(record, 0, record->length);
    store->closeRecordStore();
    RecordStore::tidyUp();
    std::string bytes = readBytes(data + "/rs_1");
    bytes.back() ^= 0x01;
    writeBytes(data + "/rs_1", bytes);
    return bytes;
}

std::vector<std::string> programArgs(const std::string& data, const std::string& script)
{
    return { "--headless", "--fixed-step", "--bundle", PLIMSETT_BUNDLE_DIR, "--data-dir", data, "--device", "iphone",
        "--script", script };
}

// A Test with four answers, whatever they are.
Script fourAnswers()
{
    return Script()
        .tap(5000, kNewTest)
        .tap(9000, answerSlot(1))
        .tap(13000, answerSlot(2))
        .tap(17000, answerSlot(3))
        .tap(21000, answerSlot(1))
        .terminate(25000);
}

// A second program started on a folder that a playing program holds ends at once with one line and status 3,
// before its application starts; the first plays on, and its saved progress is what the same play saves alone.
TEST(DataFolder, ASecondProgramOnAFolderInUseEndsAtOnceAndTheFirstKeepsEveryAnswer)
{
    TempDir work { "plimsett-flow-" };
    const std::string alone = work.file("alone");
    ProgramRun solo = runProgram(work, alone, fourAnswers());
    ASSERT_EQ(solo.exitStatus, 0) << platformtest::joined(solo.stderrLines);
    std::optional<quiz::ProgressRecord> expected = readProgress(alone);
    ASSERT_TRUE(expected);
    javax::microedition::rms::RecordStore::tidyUp();

    const std::string data = work.file("shared");
    writeFile(work.file("first.txt"), fourAnswers().text());
    ChildProcess first(
        PLIMSETT_PROGRAM, programArgs(data, work.file("first.txt")), withTrace({}), work.file("first-stderr.txt"));
    ASSERT_TRUE(first.started());
    // The first save: the first program is playing.
    ASSERT_TRUE(platformtest::eventually([&] { return std::filesystem::exists(data + "/rs_1"); }, 120s));

    writeFile(work.file("second.txt"), Script().tap(5000, kNewTest).terminate(9000).text());
    ChildProcess second(
        PLIMSETT_PROGRAM, programArgs(data, work.file("second.txt")), withTrace({}), work.file("second-stderr.txt"));
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitExit(60s), 3);
    // One line and no trace: its application never started.
    EXPECT_EQ(readLines(work.file("second-stderr.txt")),
        std::vector<std::string> { "plimsett: the data folder " + data + " is in use by another plimsett" });
    EXPECT_EQ(first.waitExit(0ms), -1) << "the first program is still playing";

    ASSERT_EQ(first.waitExit(180s), 0) << platformtest::joined(readLines(work.file("first-stderr.txt")));
    std::optional<quiz::ProgressRecord> kept = readProgress(data);
    javax::microedition::rms::RecordStore::tidyUp();
    ASSERT_TRUE(kept);
    EXPECT_GT(expected->test_correct + expected->test_wrong, 0);
    EXPECT_EQ(bytesOf(kept->encode()), bytesOf(expected->encode()));
}

// Every file in a folder, with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = readBytes(entry.path().string());
    return files;
}

int answersOf(const quiz::ProgressRecord& r) { return r.test_correct + r.test_wrong; }

// A's folder is moved away while A plays (as a sync or backup tool may) and an empty one made at its name,
// where B then plays a game of its own: A goes on saving into the folder it holds, wherever that is now, and
// writes nothing in B's. A is stopped for the swap and B's game, and goes on once B has ended, so its later
// saves come after B's; on simulated time the stop changes nothing of A's game.
TEST(DataFolder, AProgramWhoseFolderIsMovedAwaySavesOnlyInItAndNeverInTheFolderMadeAtItsName)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("data");
    const std::string moved = work.file("moved");
    writeFile(work.file("a.txt"),
        Script()
            .tap(5000, kNewTest)
            .tap(9000, answerSlot(1))
            .tap(25000, answerSlot(2))
            .tap(29000, answerSlot(3))
            .tap(33000, answerSlot(1))
            .terminate(37000)
            .text());
    ChildProcess a(PLIMSETT_PROGRAM, programArgs(data, work.file("a.txt")), withTrace({}), work.file("a-stderr.txt"));
    ASSERT_TRUE(a.started());
    // The first save: the store file holds a progress record, no longer its header alone.
    ASSERT_TRUE(platformtest::eventually(
        [&] {
            std::error_code error;
            return std::filesystem::file_size(data + "/rs_1", error) > 100 && !error;
        },
        120s));
    a.signal(SIGSTOP);
    ASSERT_EQ(a.waitExit(0ms), -1) << "A ended before its folder was moved";

    std::filesystem::rename(data, moved);
    std::filesystem::create_directory(data);
    std::optional<quiz::ProgressRecord> beforeTheSwap = readProgress(moved);
    javax::microedition::rms::RecordStore::tidyUp();
    ASSERT_TRUE(beforeTheSwap);
    ProgramRun b = runProgram(work, data, Script().tap(5000, kNewTest).tap(9000, answerSlot(2)).terminate(11000));
    ASSERT_EQ(b.exitStatus, 0) << platformtest::joined(b.stderrLines);
    const std::map<std::string, std::string> bLeft = snapshot(data);

    a.signal(SIGCONT);
    ASSERT_EQ(a.waitExit(180s), 0) << platformtest::joined(readLines(work.file("a-stderr.txt")));
    EXPECT_TRUE(snapshot(data) == bLeft) << "A wrote in B's folder";
    EXPECT_TRUE(linesOn(data, readLines(work.file("a-stderr.txt"))).empty())
        << platformtest::joined(readLines(work.file("a-stderr.txt")));
    std::optional<quiz::ProgressRecord> mine = readProgress(moved);
    javax::microedition::rms::RecordStore::tidyUp();
    std::optional<quiz::ProgressRecord> theirs = readProgress(data);
    javax::microedition::rms::RecordStore::tidyUp();
    ASSERT_TRUE(mine && theirs);
    EXPECT_GT(answersOf(*mine), answersOf(*beforeTheSwap)) << "A's later answers are kept in its own folder";
    EXPECT_EQ(answersOf(*theirs), 1) << "B's one answer, and none of A's";
}

// The program's command line as a user who cannot write a read-only folder: as root, nobody, through setpriv;
// empty when that cannot be done here.
std::vector<std::string> asUserBoundByPermissions(const std::vector<std::string>& args)
{
    std::vector<std::string> command { PLIMSETT_PROGRAM };
    command.insert(command.end(), args.begin(), args.end());
    if (geteuid() != 0)
        return command;
    const std::vector<std::string> drop { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
        "--" };
    if (std::system("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups -- /bin/true 2>/dev/null") != 0)
        return {};
    command.insert(command.begin(), drop.begin(), drop.end());
    return command;
}

// A read-only data folder whose progress cannot be read: one line says the progress is damaged, names the file
// that holds it (no copy can be made there) and says that the new game will not be saved; the saves that then
// fail for that reason add nothing.
TEST(DataFolder, AReadOnlyFolderWithUnreadableProgressSaysOneTrueLine)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("data");
    std::filesystem::create_directory(data);
    const std::string damaged = unreadableProgress(data);
    writeFile(work.file("script.txt"), Script().tap(5000, kNewTest).tap(9000, answerSlot(1)).terminate(13000).text());
    std::vector<std::string> command = asUserBoundByPermissions(programArgs(data, work.file("script.txt")));
    if (command.empty())
        GTEST_SKIP() << "run as root, with no other user to run as: no folder is read-only to root";
    chmod(work.path().c_str(), 0755);
    chmod(data.c_str(), 0555);
    ChildProcess child(command.front(), std::vector<std::string>(command.begin() + 1, command.end()),
        { "MESA_SHADER_CACHE_DISABLE=true" }, work.file("stderr.txt"));
    ASSERT_TRUE(child.started());
    const int status = child.waitExit(120s);
    const std::vector<std::string> lines = readLines(work.file("stderr.txt"));
    chmod(data.c_str(), 0755);
    ASSERT_EQ(status, 0) << platformtest::joined(lines);
    const std::vector<std::string> said = linesOn(data, lines);
    ASSERT_EQ(said.size(), 1u) << platformtest::joined(lines);
    EXPECT_TRUE(contains(said[0], "the saved progress could not be read")) << said[0];
    EXPECT_TRUE(contains(said[0], "the damaged file is left as it is in " + data + "/rs_1;")) << said[0];
    EXPECT_TRUE(contains(said[0], "the data folder " + data + " cannot be written")) << said[0];
    EXPECT_EQ(readBytes(data + "/rs_1"), damaged);
}

// A first run whose store file's place holds a directory, beside an empty temporary a writer killed before its
// first byte left: the start, which only reads, cleans the temporary, and the save that fails says why in one
// line, claiming no progress kept.
TEST(DataFolder, AFirstRunBlockedByADirectorySaysOneTrueLine)
{
    TempDir work { "plimsett-flow-" };
    const std::string data = work.file("data");
    std::filesystem::create_directories(data + "/rs_1");
    writeBytes(data + "/rs_tmp0", "");
    ProgramRun run = runProgram(work, data, Script().tap(5000, kNewTest).terminate(9000));
    ASSERT_EQ(run.exitStatus, 0) << platformtest::joined(run.stderrLines);
    EXPECT_EQ(linesOn(data, run.stderrLines),
        std::vector<std::string> { "plimsett: progress cannot be saved in " + data + ": Is a directory" });
    EXPECT_FALSE(std::filesystem::exists(data + "/rs_tmp0"));
}

// Saved progress followed by megabytes of zeros, as a disk copy or a damaged file system leaves it, and a store
// file of gigabytes that is mostly a hole: the start says each in one line naming the kept file and plays on,
// the zeros costing none of the progress before them, the file of gigabytes set aside unread for a fresh game.
// Neither holds more memory than a start does: the bound here only tells a read of the whole file from a
// refusal.
TEST(DataFolder, ProgressFollowedByZerosOrAFileOfGigabytesIsSaidInOneLine)
{
    TempDir work { "plimsett-flow-" };
    const std::string saved = work.file("saved");
    ProgramRun first = runProgram(work, saved, Script().tap(5000, kNewTest).terminate(9000));
    ASSERT_EQ(first.exitStatus, 0) << platformtest::joined(first.stderrLines);
    std::optional<quiz::ProgressRecord> expected = readProgress(saved);
    javax::microedition::rms::RecordStore::tidyUp();
    ASSERT_TRUE(expected);
    const std::string store = readBytes(saved + "/rs_1");

    const uintmax_t gigabytes = 8ULL << 30;
    struct Case {
        const char* what;
        bool store; // the file starts with the saved store
        size_t zeros; // written after it
        uintmax_t holeTo; // the file is then made this long without writing, when not 0
        bool keepsProgress;
    };
    const Case cases[] = {
        { "4 MiB of zeros after the progress", true, 4 << 20, 0, true },
        { "a hole of 8 GiB after the progress", true, 0, gigabytes, false },
        { "a hole of 8 GiB", false, 0, gigabytes, false },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = work.file("data-" + std::to_string(++n));
        std::filesystem::create_directory(data);
        writeBytes(data + "/rs_1", (c.store ? store : std::string()) + std::string(c.zeros, '\0'));
        if (c.holeTo)
            std::filesystem::resize_file(data + "/rs_1", c.holeTo);
        ChildProcess child(PLIMSETT_PROGRAM,
            { "--headless", "--fixed-step", "--exit-after", "3000", "--bundle", PLIMSETT_BUNDLE_DIR, "--data-dir", data,
                "--device", "iphone" },
            {}, work.file("stderr.txt"));
        ASSERT_TRUE(child.started());
        const int status = child.waitExit(120s);
        const std::vector<std::string> lines = readLines(work.file("stderr.txt"));
        EXPECT_EQ(status, 0) << platformtest::joined(lines);
        EXPECT_LT(child.maxRssKb(), 1L << 20) << "kilobytes held";
        const std::vector<std::string> said = linesOn(data, lines);
        ASSERT_EQ(said.size(), 1u) << platformtest::joined(lines);
        const std::string kept = "the damaged copy is kept in " + data + "/rs_1.damaged; ";
        if (c.keepsProgress) {
            EXPECT_EQ(said[0],
                "plimsett: the saved progress's store file is damaged; " + kept + "the progress in it was read whole");
            std::optional<quiz::ProgressRecord> read = readProgress(data);
            javax::microedition::rms::RecordStore::tidyUp();
            ASSERT_TRUE(read);
            EXPECT_EQ(bytesOf(read->encode()), bytesOf(expected->encode()));
        } else {
            EXPECT_EQ(said[0],
                "plimsett: the saved progress could not be read (its store file is damaged); " + kept
                    + "starting a fresh game");
            EXPECT_EQ(std::filesystem::file_size(data + "/rs_1.damaged"), c.holeTo);
        }
    }
}

} // namespace
