// A data folder shared by writers in other processes (tests and tools open stores without the program's hold
// on its folder): every writer takes a temporary of its own, and no open removes a temporary while its writer
// is still at it. What a writer killed on the way leaves is cleaned at the next open, even one that only reads.
#include "StoreTestSupport.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include "javax/microedition/rms/TemporaryStoreFile.h"
#include <sys/wait.h>
#include <unistd.h>

using namespace javax::microedition::rms;

using SharedFolder = StoreDirectory;

// Two rewrites under way at once take two names, each file holding only its own bytes.
TEST_F(SharedFolder, TwoTemporariesUnderWayNeverShareAName)
{
    auto first = std::make_unique<TemporaryStoreFile>();
    auto second = std::make_unique<TemporaryStoreFile>();
    EXPECT_STREQ(first->name()->val(), "rs_tmp0");
    EXPECT_STREQ(second->name()->val(), "rs_tmp1");
    ASSERT_TRUE(second->write(jbytes("second"), 0, 6));
    ASSERT_TRUE(first->write(jbytes("first"), 0, 5));
    ASSERT_TRUE(first->commitTo(jstr("a")));
    ASSERT_TRUE(second->commitTo(jstr("b")));
    EXPECT_EQ(readFile("a"), ByteVector({ 'f', 'i', 'r', 's', 't' }));
    EXPECT_EQ(readFile("b"), ByteVector({ 's', 'e', 'c', 'o', 'n', 'd' }));
    // A name already taken, by a leftover or another writer's file, is passed over and left alone.
    writeFile("rs_tmp0", { 1, 2, 3 });
    TemporaryStoreFile third;
    EXPECT_STREQ(third.name()->val(), "rs_tmp1");
    EXPECT_EQ(readFile("rs_tmp0"), ByteVector({ 1, 2, 3 }));
}

// An open cleans the temporaries that name no store, or an older copy of the store it opens, but not one that
// a writer holds: that writer's rename still lands.
TEST_F(SharedFolder, AnOpenLeavesATemporaryBeingWrittenAndCleansLeftovers)
{
    const ByteVector store = StoreFileBuilder().header("PLMST1", 4, 2000, 3).record(2, "live").bytes;
    writeFile("rs_1", store);
    writeFile("rs_tmp5", {});
    writeFile("rs_tmp6", StoreFileBuilder().header("PLMST1", 2, 1000, 2).record(1, "older").bytes);
    TemporaryStoreFile held; // an empty file, as a writer's is before its first byte
    EXPECT_STREQ(held.name()->val(), "rs_tmp0");
    JavaPtr<RecordStore> opened = RecordStore::openRecordStore(jstr("PLMST1"), false);
    EXPECT_EQ(recordsOf(*opened), std::vector<std::string> { "live" });
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp0" }));
    ASSERT_TRUE(held.write(jbytes("later"), 0, 5));
    ASSERT_TRUE(held.commitTo(jstr("other")));
    EXPECT_EQ(readFile("other"), ByteVector({ 'l', 'a', 't', 'e', 'r' }));
}

// An open that only reads cleans too: an empty temporary left by a writer killed before its first byte goes,
// though no store is found.
TEST_F(SharedFolder, AnOpenThatOnlyReadsCleansAnEmptyTemporary)
{
    writeFile("rs_tmp0", {});
    EXPECT_THROW(RecordStore::openRecordStore(jstr("PLMST1"), false), RecordStoreNotFoundException);
    EXPECT_EQ(files(), std::set<std::string> {});
}

namespace {

constexpr int kWriters = 4;
constexpr int kRecords = 30;

std::string storeOf(int writer) { return "writer" + std::to_string(writer); }
std::string recordOf(int writer, int k) { return storeOf(writer) + "-" + std::to_string(k); }

// One writer process: makes its store, then adds its records one by one, every change followed by a restart
// that opens every store of the folder (each open cleans the folder). Exits 0 when every call did what it says.
[[noreturn]] void writeInChild(const std::string& dir, int writer, int startFd)
{
    setSavePathIs(dir.c_str());
    char go = 0;
    if (read(startFd, &go, 1) != 1)
        _exit(10);
    try {
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(storeOf(writer).c_str()), true);
        for (int k = 1; k <= kRecords; ++k) {
            if (store->addRecord(jbytes(recordOf(writer, k)), 0, int(recordOf(writer, k).size())) != k)
                _exit(11);
            RecordStore::tidyUp();
            for (int other = 0; other < kWriters; ++other) {
                try {
                    RecordStore::openRecordStore(jstr(storeOf(other).c_str()), false)->closeRecordStore();
                } catch (RecordStoreNotFoundException&) {
                    // Not made yet.
                }
            }
            store = RecordStore::openRecordStore(jstr(storeOf(writer).c_str()), false);
            if (store->getNumRecords() != k || RecordStore::damagedCopyOf(jstr(storeOf(writer).c_str())))
                _exit(12);
        }
    } catch (java::lang::Exception&) {
        _exit(13);
    }
    _exit(0);
}

} // namespace

// Writers in several processes change their own stores in one folder at once, each opening the others' stores
// between its changes: every store ends with every record its writer added, no file is damaged, and no
// temporary is left. Forked without other threads running.
TEST_F(SharedFolder, WritersInSeveralProcessesKeepEveryRecord)
{
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start[1]);
            writeInChild(m_dir, writer, start[0]);
        }
        children.push_back(child);
    }
    close(start[0]);
    // All at once.
    ASSERT_EQ(write(start[1], std::string(kWriters, 'g').data(), kWriters), kWriters);
    close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }

    std::set<std::string> expectedFiles;
    for (int writer = 0; writer < kWriters; ++writer) {
        SCOPED_TRACE(storeOf(writer));
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(storeOf(writer).c_str()), false);
        std::vector<std::string> expected;
        for (int k = 1; k <= kRecords; ++k)
            expected.push_back(recordOf(writer, k));
        EXPECT_EQ(recordsOf(*store), expected);
        EXPECT_EQ(store->getNextRecordID(), kRecords + 1);
        expectedFiles.insert(store->fileName->val());
    }
    EXPECT_EQ(files(), expectedFiles);
    EXPECT_EQ(expectedFiles.size(), size_t(kWriters));
}
