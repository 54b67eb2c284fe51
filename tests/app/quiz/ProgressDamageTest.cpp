// The quiz's progress store under damage. Every byte of a saved store file is flipped in turn: a hit outside
// the progress record costs no progress, and every hit is reported in one line naming the kept copy; in every
// case the next save lands and is what the next start-up loads. A writer saving progress is killed at random
// instants: every start-up after a kill loads a whole record, never older than the writer's last finished save.
#include "KilledWriter.h"
#include "QuizModelSupport.h"
#include "java/io/FileFaults.h"
#include "quiz/ProgressRecord.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <unistd.h>

using namespace quiztest;
using javax::microedition::rms::RecordStore;

namespace {

ByteVec readData(const std::string& name)
{
    std::ifstream in(std::string(savePathIs()) + "/" + name, std::ios::binary);
    return ByteVec(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeData(const std::string& name, const ByteVec& bytes)
{
    std::ofstream out(std::string(savePathIs()) + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void clearData()
{
    for (auto& entry : std::filesystem::directory_iterator(savePathIs()))
        std::filesystem::remove_all(entry.path());
}

class ProgressDamage : public QuizModelFixture {
protected:
    // The store file as the last save before a fault left it.
    ByteVec m_saved;

    // A new run: the statics as start-up makes them, no store object left from the last run.
    JavaPtr<ModelCanvas> restart()
    {
        RecordStore::tidyUp();
        HookCanvas::HookCanvas_globalStaticDestroy();
        HookCanvas::HookCanvas_globalStaticCreate();
        return canvas();
    }
};

TEST_F(ProgressDamage, EveryFlippedByteIsSurvivedOrReportedAndTheNextSaveLands)
{
    JavaPtr<ModelCanvas> c = canvas();
    c->loadSavedData();
    c->level = 5;
    c->hints = 3;
    c->practice_correct_total = 12;
    c->saveData();
    const ByteVec intact = readData("rs_1");
    // Header, the name "PLMST1" and its terminator; the record chunk follows.
    const size_t recordAt = 26 + 2 * 6 + 2;
    ASSERT_GT(intact.size(), recordAt + 12);

    int reported = 0;
    for (size_t at = 0; at < intact.size(); ++at) {
        SCOPED_TRACE(testing::Message() << "byte " << at);
        clearData();
        ByteVec damaged = intact;
        damaged[at] ^= uint8_t(1 << (at % 8));
        writeData("rs_1", damaged);

        JavaPtr<ModelCanvas> run = restart();
        testing::internal::CaptureStderr();
        run->loadSavedData();
        const std::string said = testing::internal::GetCapturedStderr();
        if (at < recordAt) {
            // The record was not hit: it loads, and one line says that the damaged file was kept aside.
            ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            ASSERT_NE(said.find("the saved progress's store file is damaged; the damaged copy is kept in "),
                std::string::npos)
                << said;
            ASSERT_NE(said.find("; the progress in it was read whole\n"), std::string::npos) << said;
            ASSERT_EQ(run->level, 5);
            ASSERT_EQ(run->practice_correct_total, 12);
        } else {
            ++reported;
            // One line, naming the copy, which holds the file as it was found.
            ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            ASSERT_NE(said.find("the saved progress could not be read"), std::string::npos) << said;
            const std::string prefix = "the damaged copy is kept in " + std::string(savePathIs()) + "/";
            size_t p = said.find(prefix);
            ASSERT_NE(p, std::string::npos) << said;
            std::string copy = said.substr(p + prefix.size());
            copy = copy.substr(0, copy.find(';'));
            ASSERT_EQ(readData(copy), damaged);
            ASSERT_EQ(run->level, 0);
            ASSERT_EQ(run->hints, 1);
        }
        run->level = 7;
        run->practice_correct_total = int(at);
        run->saveData();

        JavaPtr<ModelCanvas> next = restart();
        testing::internal::CaptureStderr();
        next->loadSavedData();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(next->level, 7);
        ASSERT_EQ(next->practice_correct_total, int(at));
    }
    EXPECT_EQ(reported, int(intact.size() - recordAt));
}

// Every kind of damaged progress file: the start-up says so in one line naming a copy that holds the bytes as
// found, starts a fresh game, and the next save lands where the next start-up reads it, with nothing more said.
TEST_F(ProgressDamage, EveryKindOfDamagedProgressIsSaidAndKept)
{
    JavaPtr<ModelCanvas> c = canvas();
    c->loadSavedData();
    c->level = 5;
    c->saveData();
    c->level = 6; // a second save: the store has given out two record IDs
    c->saveData();
    const ByteVec intact = readData("rs_1");
    const size_t recordAt = 26 + 2 * 6 + 2;
    ByteVec garbage;
    for (int i = 0; i < 200; ++i)
        garbage.push_back(uint8_t(i * 73 + 11));
    ByteVec flippedRecord = intact;
    flippedRecord[recordAt + 20] ^= 0x08;
    ByteVec flippedMagicAndRecord = flippedRecord;
    flippedMagicAndRecord[0] ^= 0x40;
    struct Case {
        const char* what;
        ByteVec bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "cut to 20 bytes", ByteVec(intact.begin(), intact.begin() + 20) },
        { "garbage", garbage },
        { "cut to its header and name", ByteVec(intact.begin(), intact.begin() + long(recordAt)) },
        { "cut inside its record", ByteVec(intact.begin(), intact.end() - 7) },
        { "a flipped record byte", flippedRecord },
        { "a flipped magic and record byte", flippedMagicAndRecord },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearData();
        writeData("rs_1", k.bytes);
        JavaPtr<ModelCanvas> run = restart();
        testing::internal::CaptureStderr();
        run->loadSavedData();
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        ASSERT_NE(said.find("the saved progress could not be read"), std::string::npos) << said;
        const std::string prefix = "the damaged copy is kept in " + std::string(savePathIs()) + "/";
        const size_t p = said.find(prefix);
        ASSERT_NE(p, std::string::npos) << said;
        std::string copy = said.substr(p + prefix.size());
        copy = copy.substr(0, copy.find(';'));
        ASSERT_TRUE(std::filesystem::is_regular_file(std::string(savePathIs()) + "/" + copy)) << copy;
        ASSERT_EQ(readData(copy), k.bytes);
        // Reading looked only: the damaged file is still where it was.
        ASSERT_EQ(readData("rs_1"), k.bytes);
        ASSERT_EQ(run->level, 0);

        run->level = 9;
        testing::internal::CaptureStderr();
        run->saveData();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        JavaPtr<ModelCanvas> next = restart();
        testing::internal::CaptureStderr();
        next->loadSavedData();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(next->level, 9);
        ASSERT_EQ(readData(copy), k.bytes);
    }
}

// Saved progress followed by a long run of zeros, as a disk copy or a damaged file system leaves it, keeps its
// progress; a file larger than any store, even one that is only a hole, is kept aside unread and the game starts
// fresh. Either way one line names the kept file, and the next save writes a store of the usual size.
TEST_F(ProgressDamage, ALongTailOrAFileOfGigabytesIsSaidOnceAndKeptAside)
{
    JavaPtr<ModelCanvas> c = canvas();
    c->loadSavedData();
    c->level = 5;
    c->saveData();
    const ByteVec intact = readData("rs_1");
    const std::string dir = savePathIs();
    const uintmax_t gigabytes = 8ULL << 30;
    struct Case {
        const char* what;
        bool store; // the file starts with the saved store
        size_t zeros; // written after it
        uintmax_t sparseSize; // the file is then made this long without writing, when not 0
        bool keepsProgress;
    };
    const Case cases[] = {
        { "1 MiB of zeros after the store", true, 1 << 20, 0, true },
        { "4 MiB and 7 bytes of zeros after the store", true, (4 << 20) + 7, 0, true },
        { "a hole of 8 GiB after the store", true, 0, gigabytes, false },
        { "a hole of 8 GiB and nothing else", false, 0, gigabytes, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearData();
        ByteVec bytes = k.store ? intact : ByteVec();
        bytes.resize(bytes.size() + k.zeros, 0);
        writeData("rs_1", bytes);
        if (k.sparseSize)
            std::filesystem::resize_file(dir + "/rs_1", k.sparseSize);

        JavaPtr<ModelCanvas> run = restart();
        testing::internal::CaptureStderr();
        run->loadSavedData();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string kept = "the damaged copy is kept in " + dir + "/rs_1.damaged; ";
        if (k.keepsProgress) {
            EXPECT_EQ(said,
                "plimsett: the saved progress's store file is damaged; " + kept
                    + "the progress in it was read whole\n");
            EXPECT_EQ(run->level, 5);
            EXPECT_EQ(readData("rs_1.damaged"), bytes);
        } else {
            EXPECT_EQ(said,
                "plimsett: the saved progress could not be read (its store file is damaged); " + kept
                    + "starting a fresh game\n");
            EXPECT_EQ(run->level, 0);
            // Kept by a second name, never copied or read.
            EXPECT_TRUE(std::filesystem::equivalent(dir + "/rs_1.damaged", dir + "/rs_1"));
        }

        run->level = 9;
        testing::internal::CaptureStderr();
        run->saveData();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_LT(std::filesystem::file_size(dir + "/rs_1"), intact.size() + 100);
        EXPECT_EQ(std::filesystem::file_size(dir + "/rs_1.damaged"), k.sparseSize ? k.sparseSize : bytes.size());
        JavaPtr<ModelCanvas> next = restart();
        testing::internal::CaptureStderr();
        next->loadSavedData();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(next->level, 9);
    }
}

// A save that fails is said once, in one line naming the folder and the reason; failing again for the same
// reason adds nothing, another reason is said, and so is saving working again. What the last save that worked
// wrote is what the next start-up loads.
TEST_F(ProgressDamage, AFailingSaveIsSaidOnceAndAgainOnlyWhenThatChanges)
{
    using java::io::FileFaults;
    const std::string dir = savePathIs();
    // The records saved before are said to be kept only where the failed save found some.
    auto failing = [&](const std::string& reason, bool kept) {
        return "plimsett: progress cannot be saved in " + dir + ": " + reason
            + (kept ? "; the progress saved before is kept\n" : "\n");
    };
    const std::string worksAgain = "plimsett: progress is saved in " + dir + " again\n";
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::function<void()> mend;
        const char* reason;
        FileFaults::Op otherFault;
        const char* otherReason;
        // Whether the failing saves find the records saved before: a directory put in the store file's place
        // took them away.
        bool kept;
    };
    const std::string store = dir + "/rs_1";
    const Case cases[] = {
        { "a full disk", [] { FileFaults::failFrom(FileFaults::Write, 1); }, [] { FileFaults::disarm(); },
            "No space left on device", FileFaults::Rename, "Input/output error", true },
        { "a directory in the store file's place",
            [&] {
                if (!std::filesystem::is_regular_file(store))
                    return;
                RecordStore::tidyUp();
                m_saved = readData("rs_1");
                std::filesystem::remove(store);
                std::filesystem::create_directory(store);
            },
            [&] {
                std::filesystem::remove(store);
                writeData("rs_1", m_saved);
            },
            "Is a directory", FileFaults::Write, "No space left on device", false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearData();
        JavaPtr<ModelCanvas> c = restart();
        c->loadSavedData();
        auto saveAndHear = [&](int level) {
            c->level = level;
            testing::internal::CaptureStderr();
            c->saveData();
            return testing::internal::GetCapturedStderr();
        };
        EXPECT_EQ(saveAndHear(4), "");
        k.fail();
        EXPECT_EQ(saveAndHear(5), failing(k.reason, k.kept));
        EXPECT_EQ(saveAndHear(6), "");
        FileFaults::disarm();
        FileFaults::failFrom(k.otherFault, 1);
        EXPECT_EQ(saveAndHear(7), failing(k.otherReason, k.kept));
        FileFaults::disarm();
        k.fail();
        EXPECT_EQ(saveAndHear(8), failing(k.reason, k.kept));
        k.mend();
        EXPECT_EQ(saveAndHear(9), worksAgain);
        EXPECT_EQ(saveAndHear(10), "");
        k.fail();
        EXPECT_EQ(saveAndHear(11), failing(k.reason, k.kept));
        k.mend();

        JavaPtr<ModelCanvas> next = restart();
        testing::internal::CaptureStderr();
        next->loadSavedData();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(next->level, 10);
    }
}

// Damaged progress on a full disk: the line names a copy that exists (a second name for the file, as no copy
// can be written), and the damaged file stays where it is until a save has written its replacement. Saves that
// fail meanwhile do not claim to keep progress that could not be read.
TEST_F(ProgressDamage, DamagedProgressOnAFullDiskNamesACopyThatExists)
{
    using java::io::FileFaults;
    const std::string dir = savePathIs();
    ByteVec garbage;
    for (int i = 0; i < 200; ++i)
        garbage.push_back(uint8_t(i * 73 + 11));
    writeData("rs_1", garbage);
    FileFaults::failFrom(FileFaults::Write, 1);
    JavaPtr<ModelCanvas> run = restart();
    testing::internal::CaptureStderr();
    run->loadSavedData();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
        "plimsett: the saved progress could not be read (its store file is damaged); the damaged copy is kept in " + dir
            + "/rs_1.damaged; starting a fresh game\n");
    EXPECT_EQ(readData("rs_1.damaged"), garbage);

    run->level = 9;
    testing::internal::CaptureStderr();
    run->saveData();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "plimsett: progress cannot be saved in " + dir + ": No space left on device\n");
    EXPECT_EQ(readData("rs_1"), garbage);
    EXPECT_EQ(readData("rs_1.damaged"), garbage);

    FileFaults::disarm();
    testing::internal::CaptureStderr();
    run->saveData();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "plimsett: progress is saved in " + dir + " again\n");
    EXPECT_EQ(readData("rs_1.damaged"), garbage);
    JavaPtr<ModelCanvas> next = restart();
    testing::internal::CaptureStderr();
    next->loadSavedData();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(next->level, 9);
}

// A first run whose store file's place holds a directory has saved nothing: its failing save says why, and
// nothing about progress kept.
TEST_F(ProgressDamage, AFirstRunBlockedByADirectorySaysOnlyWhy)
{
    const std::string dir = savePathIs();
    clearData();
    std::filesystem::create_directory(dir + "/rs_1");
    JavaPtr<ModelCanvas> run = restart();
    testing::internal::CaptureStderr();
    run->loadSavedData();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    run->level = 3;
    testing::internal::CaptureStderr();
    run->saveData();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "plimsett: progress cannot be saved in " + dir + ": Is a directory\n");
}

// A data folder that cannot be written is said once at start-up; loading still works.
TEST_F(ProgressDamage, AnUnwritableDataFolderIsSaidAtStartUp)
{
    JavaPtr<ModelCanvas> c = canvas();
    c->level = 4;
    c->saveData();
    const std::string dir = savePathIs();
    // Files cannot be made in /proc whoever runs the test; the store's file is read from the real folder.
    testing::internal::CaptureStderr();
    setSavePathIs("/proc/self");
    JavaPtr<ModelCanvas> run = restart();
    run->loadSavedData();
    std::string said = testing::internal::GetCapturedStderr();
    setSavePathIs(dir.c_str());
    EXPECT_NE(said.find("cannot be written: progress will not be saved"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    testing::internal::CaptureStderr();
    run = restart();
    run->loadSavedData();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(run->level, 4);
}

// The progress record with a counter, written the way the quiz writes it.
JavaPtr<JArray<signed char>> progressWith(int counter)
{
    quiz::ProgressRecord r;
    r.hints = 1;
    r.skips = 1;
    r.level = counter % 30;
    r.practice_correct_total = counter;
    r.options = new JArray<bool>(6);
    r.category_scores = new JArray<int>(15);
    r.category_questions_asked = new JArray<int>(15);
    r.category_completed = new JArray<bool>(15);
    r.practicedDBs = new quiz::ProgressRecord::FlagRows(14);
    for (int i = 0; i < 14; ++i)
        (*r.practicedDBs)[i] = new JArray<bool>(1);
    return r.encode();
}

// Without the model's fixture: a child forked while other threads run could stop in the allocator.
TEST(ProgressKills, KilledSaversNeverLoseTheLastWholeRecord)
{
    testsupport::TempDir data("plimsett-progress-kills-");
    setSavePathIs(data.path().c_str());
    auto prefix = [] { return jstr("PLMST"); };
    {
        engine::RecordStoreLayer layer(prefix, nullptr);
        ASSERT_TRUE(layer.setRecordStoreData(progressWith(0), 0));
        RecordStore::tidyUp();
    }
    std::mt19937 random(36);
    int last = 0;
    int saves = 0;
    int rounds = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (; rounds < 100 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int counter = 0;
        std::string failure = testsupport::killWriterAtRandom(
            random, 150000,
            [&] {
                engine::RecordStoreLayer layer(prefix, nullptr);
                quiz::ProgressRecord r;
                std::string error;
                r.decode(layer.getRecordStoreData(0), {}, error);
                counter = r.practice_correct_total;
                // One whole save before the kill can come, so every round has a save it must not lose.
                if (!layer.setRecordStoreData(progressWith(++counter), 0))
                    _exit(3);
            },
            [&] {
                engine::RecordStoreLayer layer(prefix, nullptr);
                for (;;)
                    layer.setRecordStoreData(progressWith(++counter), 0);
            });
        ASSERT_EQ(failure, "");

        engine::RecordStoreLayer layer(prefix, nullptr);
        JavaPtr<JArray<signed char>> bytes = layer.getRecordStoreData(0);
        ASSERT_TRUE(bytes) << "round " << rounds;
        ASSERT_FALSE(layer.damagedCopy(0)) << "round " << rounds;
        quiz::ProgressRecord r;
        std::string error;
        ASSERT_TRUE(quiz::ProgressRecord::whole(r.decode(bytes, {}, error), r)) << error << ", round " << rounds;
        ASSERT_GT(r.practice_correct_total, last) << "round " << rounds;
        saves += r.practice_correct_total - last;
        last = r.practice_correct_total;
        RecordStore::tidyUp();
    }
    EXPECT_GT(rounds, 10);
    std::printf("%d savers killed after %d saves in all\n", rounds, saves);
    RecordStore::tidyUp();
}

} // namespace
