/*
 * Exercises host::SmsOutbox, which writes each sent message as one file named with an "sms-"
 * prefix inside the outbox folder under a data folder it reaches either by path or through a held
 * directory descriptor. A text message's file holds a "To:" line, a blank line and the text; a
 * binary one adds "Kind" and "Port" lines and a base64 payload. The tests check that layout, the
 * folder's owner-only mode, that a failure injected at any step leaves no file behind, that the
 * folder is followed when moved, and that bad addresses or unusable outboxes report Failed.
 */
#include "host/SmsOutbox.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses the error_code overload of directory_iterator, so a folder that can't be read gives an
// empty list instead of throwing.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(SmsOutbox, SentMessageIsOneCompleteFile)
{
    hosttest::TempDir dir;
    host::SmsOutbox outbox(dir.path());
    // The first text ends in non-ASCII bytes and the second is empty; both must still be sent and
    // stored byte for byte.
    EXPECT_EQ(outbox.send("+441234567", "Score: 30/30 \xC3\xA9"), host::SmsResult::Sent);
    EXPECT_EQ(outbox.send("+441234567", ""), host::SmsResult::Sent);
    auto names = filesIn(outbox.outboxDir());
    ASSERT_EQ(names.size(), 2u);
    // Directory order is unspecified, so the names are sorted before they are read.
    std::sort(names.begin(), names.end());
    std::vector<std::string> bodies;
    for (const auto& name : names) {
        EXPECT_EQ(name.rfind("sms-", 0), 0u) << name;
        bodies.push_back(hosttest::readFile(outbox.outboxDir() + "/" + name));
    }
    // Sorting the bodies separately matches them to the expectations whichever file name each got;
    // the empty message's body is a prefix of the other, so it sorts first.
    std::sort(bodies.begin(), bodies.end());
    // A text body has no newline after the text; compare the binary body, which ends in one.
    EXPECT_EQ(bodies[0], "To: +441234567\n\n");
    EXPECT_EQ(bodies[1], "To: +441234567\n\nScore: 30/30 \xC3\xA9");
    struct stat info = {};
    ASSERT_EQ(stat(outbox.outboxDir().c_str(), &info), 0);
    // The outbox folder is made readable, writable and searchable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_STREQ(host::smsResultText(host::SmsResult::Sent), "sent");
    EXPECT_STREQ(host::smsResultText(host::SmsResult::Failed), "failed");
}

TEST(SmsOutbox, EveryFailingStepReportsFailedAndLeavesNothing)
{
    using Step = host::SmsOutbox::Step;
    // Twelve runs: each of the six steps fails once by path and once through a held descriptor,
    // each in a fresh temporary folder.
    for (bool held : { false, true })
        for (Step failing : { Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncDir }) {
            SCOPED_TRACE(held ? "through the held folder" : "by the path");
            hosttest::TempDir dir;
            // A descriptor of -1 leaves the outbox working by path.
            int fd = held ? open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            host::SmsOutbox outbox(dir.path(), fd);
            // The injector is asked at each step; returning true for the chosen step makes it
            // fail.
            outbox.setFaultInjector([failing](Step step) { return step == failing; });
            EXPECT_EQ(outbox.send("123", "hello"), host::SmsResult::Failed) << int(failing);
            // Even when the failing step comes after the file has been written, the outbox folder
            // must be left empty.
            EXPECT_TRUE(filesIn(outbox.outboxDir()).empty()) << int(failing);
            // The next message goes through once the fault is gone.
            outbox.setFaultInjector(nullptr);
            EXPECT_EQ(outbox.send("123", "hello"), host::SmsResult::Sent);
            EXPECT_EQ(filesIn(outbox.outboxDir()).size(), 1u);
            // The descriptor was opened by the test, so the test closes it at the end of each run.
            if (fd >= 0)
                close(fd);
        }
}

// Through the descriptor the program holds its data folder by, messages follow the folder: moved away while the
// program runs, it keeps receiving them, and a folder made at the old path receives none. An outbox that is a
// link out of the folder is refused, and nothing lands where it leads.
TEST(SmsOutbox, ThroughTheHeldFolderMessagesGoWhereverTheFolderIsMoved)
{
    hosttest::TempDir dir;
    const std::string data = dir.file("data");
    ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
    int fd = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    host::SmsOutbox outbox(data, fd);
    EXPECT_EQ(outbox.send("123", "before"), host::SmsResult::Sent);
    // The folder moves while its descriptor stays open, and a new empty folder takes its old path,
    // so a send that followed the path would land in the wrong place.
    ASSERT_EQ(rename(data.c_str(), dir.file("moved").c_str()), 0);
    ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
    EXPECT_EQ(outbox.send("123", "after"), host::SmsResult::Sent);
    EXPECT_EQ(outbox.sendBinary("123", 5000, "bytes"), host::SmsResult::Sent);
    // The text sent before the move, the one sent after it and the binary one all sit in the moved
    // folder's outbox.
    EXPECT_EQ(filesIn(dir.file("moved/outbox")).size(), 3u);
    EXPECT_TRUE(filesIn(data).empty());
    // The folder's name still names it in what the outbox says.
    EXPECT_EQ(outbox.outboxDir(), data + "/outbox");
    close(fd);

    hosttest::TempDir linked;
    ASSERT_EQ(mkdir(linked.file("elsewhere").c_str(), 0700), 0);
    // Here the outbox name is a symbolic link to a sibling folder.
    ASSERT_EQ(symlink(linked.file("elsewhere").c_str(), linked.file("outbox").c_str()), 0);
    fd = open(linked.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(host::SmsOutbox(linked.path(), fd).send("123", "hello"), host::SmsResult::Failed);
    EXPECT_TRUE(filesIn(linked.file("elsewhere")).empty());
    close(fd);
}

TEST(SmsOutbox, UnusableOutboxOrAddressFails)
{
    hosttest::TempDir dir;
    // A regular file where the outbox folder belongs keeps it from being used.
    hosttest::writeFile(dir.file("outbox"), "not a directory");
    host::SmsOutbox blocked(dir.path());
    EXPECT_EQ(blocked.send("123", "hello"), host::SmsResult::Failed);

    hosttest::TempDir other;
    host::SmsOutbox outbox(other.path());
    // An empty address, and one whose newline would start a second "To:" line, are both refused,
    // and no file is written for either.
    EXPECT_EQ(outbox.send("", "hello"), host::SmsResult::Failed);
    EXPECT_EQ(outbox.send("123\nTo: 666", "hello"), host::SmsResult::Failed);
    EXPECT_TRUE(filesIn(outbox.outboxDir()).empty());

    // A data folder whose parents don't exist makes the send fail.
    host::SmsOutbox missing(other.file("no/such/dir"));
    EXPECT_EQ(missing.send("123", "hello"), host::SmsResult::Failed);
}

TEST(SmsOutbox, BinaryMessageRecordsPortAndBase64Payload)
{
    // Payload lengths of zero to three bytes cover each base64 padding case: one byte gives four
    // characters ending in two '=', two bytes one '=', three bytes none. The last payload is built
    // with an explicit length so its zero byte is kept.
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { std::string("\xFF\0\x80", 3), "/wCA" },
    };
    for (const auto& [payload, encoded] : cases) {
        hosttest::TempDir dir;
        host::SmsOutbox outbox(dir.path());
        ASSERT_EQ(outbox.sendBinary("+44", 16000, payload), host::SmsResult::Sent);
        auto names = filesIn(outbox.outboxDir());
        ASSERT_EQ(names.size(), 1u);
        // A binary body adds the kind and port lines and ends the payload with a newline.
        EXPECT_EQ(hosttest::readFile(outbox.outboxDir() + "/" + names[0]),
            "To: +44\nKind: binary\nPort: 16000\n\n" + encoded + "\n");
    }
}
