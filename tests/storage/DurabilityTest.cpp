#include "KilledWriter.h"
#include "StoreTestSupport.h"
#include "java/io/FileFaults.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace javax::microedition::rms;
using java::io::FileFaults;

using Durability = StoreDirectory;

// Every write, fsync and rename of a change is made to fail in turn. Each time the change either throws and
// leaves the store file byte for byte as it was, or succeeds; no temporary file stays behind, and the store
// reopens (after a simulated restart) as the old or the new version.
TEST_F(Durability, EveryInjectedFailureLeavesTheOldOrTheNewVersion)
{
    struct Change {
        const char* what;
        std::function<void(RecordStore&)> apply;
        std::vector<std::string> after;
    };
    const Change changes[] = {
        { "add", [](RecordStore& s) { s.addRecord(jbytes("second"), 0, 6); }, { "first", "second" } },
        { "set", [](RecordStore& s) { s.setRecord(1, jbytes("changed"), 0, 7); }, { "changed" } },
        { "delete", [](RecordStore& s) { s.deleteRecord(1); }, {} },
    };
    const FileFaults::Op ops[] = { FileFaults::Write, FileFaults::Fsync, FileFaults::Rename };
    for (const Change& change : changes) {
        for (FileFaults::Op op : ops) {
            bool injected = true;
            int failures = 0;
            for (int n = 1; injected; ++n) {
                SCOPED_TRACE(testing::Message() << change.what << ", op " << op << ", call " << n);
                RecordStore::tidyUp();
                std::filesystem::remove(path("rs_1"));
                JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
                store->addRecord(jbytes("first"), 0, 5);
                ByteVector old = readFile("rs_1");
                int nextID = store->getNextRecordID();

                FileFaults::arm();
                FileFaults::failAt(op, n);
                bool failed = false;
                try {
                    change.apply(*store);
                } catch (RecordStoreException&) {
                    failed = true;
                }
                injected = FileFaults::calls(op) >= n;
                FileFaults::disarm();

                EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
                if (failed) {
                    ++failures;
                    EXPECT_TRUE(injected);
                    EXPECT_EQ(readFile("rs_1"), old);
                    EXPECT_EQ(store->getNextRecordID(), nextID);
                }
                std::vector<std::string> inMemory = recordsOf(*store);
                RecordStore::tidyUp();
                store = RecordStore::openRecordStore(jstr("PLMST1"), false);
                std::vector<std::string> reopened = recordsOf(*store);
                EXPECT_EQ(reopened, inMemory);
                EXPECT_EQ(reopened, failed ? std::vector<std::string> { "first" } : change.after);
                if (!failed) { // the next ID the file holds is the one the store went on with
                    EXPECT_EQ(store->getNextRecordID(), change.what == std::string("add") ? nextID + 1 : nextID);
                }
            }
            EXPECT_GT(failures, 0) << change.what << ", op " << op;
        }
    }
}

TEST_F(Durability, AFailedNewStoreLeavesNoFile)
{
    for (FileFaults::Op op : { FileFaults::Write, FileFaults::Fsync, FileFaults::Rename }) {
        FileFaults::arm();
        FileFaults::failAt(op, 1);
        EXPECT_THROW(RecordStore::openRecordStore(jstr("new"), true), RecordStoreFullException);
        FileFaults::disarm();
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(RecordStore::numReferencedRecordStores, 0);
    }
}

TEST_F(Durability, TemporaryNamesSkipLeftovers)
{
    // Bytes that are no store file at all (a temporary cut inside a store header would be removed at open).
    const ByteVector foreign { 'j', 'u', 'n', 'k', '!' };
    writeFile("rs_tmp0", foreign);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("s"), true);
    store->addRecord(jbytes("a"), 0, 1);
    store->addRecord(jbytes("b"), 0, 1);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp0" }));
    EXPECT_EQ(readFile("rs_tmp0"), foreign);
}

// A child process saves the way the application does (add the new record, delete the older ones) as fast as it
// can and is killed at random instants. After every kill the store opens and holds a complete record no older
// than the last one seen.
TEST_F(Durability, KilledWritersNeverLoseBothVersions)
{
    {
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
        store->addRecord(jbytes("00000000"), 0, 8);
        RecordStore::tidyUp();
    }
    std::mt19937 random(20240611);
    int last = 0;
    int progressed = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    int rounds = 0;
    for (int round = 0; round < 200 && std::chrono::steady_clock::now() < deadline; ++round, ++rounds) {
        JavaPtr<RecordStore> writing;
        int counter = 0;
        std::string failure = testsupport::killWriterAtRandom(
            random, 70000,
            [&] {
                writing = RecordStore::openRecordStore(jstr("PLMST1"), false);
                JavaPtr<JArray<int>> ids = writing->getRecordIDs();
                counter = std::stoi(textOf(writing->getRecord(ids->data[ids->length - 1])));
            },
            [&] {
                for (;;) {
                    char text[16];
                    snprintf(text, sizeof text, "%08d", ++counter % 100000000);
                    int id = writing->addRecord(jbytes(text), 0, 8);
                    JavaPtr<JArray<int>> all = writing->getRecordIDs();
                    for (int i = 0; i < all->length; ++i) {
                        if (all->data[i] != id)
                            writing->deleteRecord(all->data[i]);
                    }
                }
            });
        ASSERT_EQ(failure, "");

        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
        // Whatever temporary the writer was killed in is gone once the survivor opened the store.
        ASSERT_EQ(files(), std::set<std::string> { "rs_1" }) << "round " << round;
        std::vector<std::string> records = recordsOf(*store);
        ASSERT_FALSE(records.empty()) << "round " << round;
        for (const std::string& r : records)
            ASSERT_EQ(r.size(), 8u);
        int now = std::stoi(records.back());
        ASSERT_GE(now, last);
        progressed += now > last;
        last = now;
        RecordStore::tidyUp();
    }
    EXPECT_GT(progressed, 0);
    std::printf("%d writers killed, %d of them after saving\n", rounds, progressed);
    EXPECT_EQ(RecordStore::listRecordStores()->length, 1);
    RecordStore::deleteRecordStore(jstr("PLMST1"));
    EXPECT_THROW(RecordStore::openRecordStore(jstr("PLMST1"), false), RecordStoreNotFoundException);
}

// The game thread saves while a loading thread reads: every read sees whole records.
TEST_F(Durability, SavingAndLoadingThreadsStayConsistent)
{
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
    store->addRecord(jbytes("0000"), 0, 4);
    std::atomic<bool> done { false };
    std::thread saver([&] {
        for (int i = 1; i <= 60; ++i) {
            char text[8];
            snprintf(text, sizeof text, "%04d", i);
            JavaPtr<RecordStore> s = RecordStore::openRecordStore(jstr("PLMST1"), true);
            int id = s->addRecord(jbytes(text), 0, 4);
            s->deleteRecord(id - 1);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        JavaPtr<RecordStore> s = RecordStore::openRecordStore(jstr("PLMST1"), false);
        JavaPtr<RecordEnumeration> e = s->enumerateRecords(nullptr, nullptr, false);
        while (e->hasNextElement()) {
            std::string text = textOf(e->nextRecord());
            ASSERT_EQ(text.size(), 4u);
            ++reads;
        }
    }
    saver.join();
    EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "0060" });
}
