/*
 * Exercises record-level operations on one freshly created store named "ops", held in file "rs_1",
 * through the RecordStore API and by reading the file bytes directly. The tests cover ID
 * assignment, offset and count checks, buffer reads, closed-store behaviour, in-place rewrites,
 * version counting, listeners, damaged or oversized chunks, older format files and the maximum
 * file size. RecordStore::tidyUp followed by a fresh open stands in for a restart, so each value
 * checked after it comes from the file rather than from memory.
 */
#include "StoreTestSupport.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <filesystem>

using namespace javax::microedition::rms;
using java::lang::ArrayIndexOutOfBoundsException;

namespace {

// Fixture whose SetUp creates the store "ops" after the base class has prepared the store
// directory, so every test starts with an empty store in "rs_1".
class RecordOperations : public StoreDirectory {
protected:
    void SetUp() override
    {
        StoreDirectory::SetUp();
        store = RecordStore::openRecordStore(jstr("ops"), true);
    }
    // Reassigned by tests that restart, so it always points at the store currently open.
    JavaPtr<RecordStore> store;
};

// One listener callback: kind is 'a', 'c' or 'd' for added, changed or deleted, and id is the
// record ID passed in.
struct Event {
    char kind;
    int id;
    bool operator==(const Event&) const = default;
};

// Logs every callback in arrival order, so a test can compare the whole sequence at once.
class RecordingListener : public java::lang::Object, public RecordListener {
public:
    TOLV_CLASS(RecordingListener, "test.RecordingListener", Object, RecordListener)
    void recordAdded(JavaPtr<RecordStore>, int id) override { events.push_back({ 'a', id }); }
    void recordChanged(JavaPtr<RecordStore>, int id) override { events.push_back({ 'c', id }); }
    void recordDeleted(JavaPtr<RecordStore>, int id) override { events.push_back({ 'd', id }); }
    std::vector<Event> events;
};

// Copies the ID array into a vector so gtest can compare and print it.
std::vector<int> idsOf(RecordStore& s)
{
    JavaPtr<JArray<int>> ids = s.getRecordIDs();
    return std::vector<int>(ids->data, ids->data + ids->length);
}

} // namespace

TEST_F(RecordOperations, IdsGrowAndAreNeverReused)
{
    EXPECT_EQ(store->addRecord(jbytes("one"), 0, 3), 1);
    EXPECT_EQ(store->addRecord(jbytes("two"), 0, 3), 2);
    store->deleteRecord(1);
    // ID 1 was deleted, yet the next add gets 3, not 1.
    EXPECT_EQ(store->addRecord(jbytes("three"), 0, 5), 3);
    EXPECT_EQ(idsOf(*store), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(store->getNumRecords(), 2);
    EXPECT_EQ(store->getNextRecordID(), 4);
    EXPECT_THROW(store->getRecord(1), InvalidRecordIDException);
    EXPECT_THROW(store->deleteRecord(1), InvalidRecordIDException);
    EXPECT_THROW(store->setRecord(1, jbytes("x"), 0, 1), InvalidRecordIDException);
    EXPECT_THROW(store->getRecordSize(99), InvalidRecordIDException);
    // After a restart the IDs continue from the header.
    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(store->addRecord(jbytes("four"), 0, 4), 4);
}

TEST_F(RecordOperations, RecordDataRanges)
{
    JavaPtr<JArray<signed char>> data = jbytes("0123456789");
    int id = store->addRecord(data, 2, 3);
    EXPECT_EQ(textOf(store->getRecord(id)), "234");
    EXPECT_EQ(store->getRecordSize(id), 3);
    // An offset equal to the array length with a count of 0 is accepted; offset 11 in the loop
    // below is not.
    int empty = store->addRecord(data, 10, 0);
    EXPECT_EQ(store->getRecord(empty)->length, 0);
    EXPECT_EQ(store->getRecordSize(empty), 0);
    int fromNull = store->addRecord(nullptr, 0, 0);
    EXPECT_EQ(store->getRecord(fromNull)->length, 0);
    // Each read gives a new array.
    EXPECT_NE(store->getRecord(id).get(), store->getRecord(id).get());

    ByteVector before = readFile("rs_1");
    struct Bad {
        int offset, count;
    };
    // The bad ranges against the 10-byte array are a negative offset, a negative count, 8 + 3 = 11
    // past the end, an offset of 11 past the end, and 0x7fffffff + 2, which overflows int.
    for (Bad b : { Bad { -1, 2 }, Bad { 0, -1 }, Bad { 8, 3 }, Bad { 11, 0 }, Bad { 0x7fffffff, 2 } }) {
        SCOPED_TRACE(testing::Message() << b.offset << "," << b.count);
        EXPECT_THROW(store->addRecord(data, b.offset, b.count), ArrayIndexOutOfBoundsException);
        EXPECT_THROW(store->setRecord(id, data, b.offset, b.count), ArrayIndexOutOfBoundsException);
    }
    EXPECT_THROW(store->addRecord(nullptr, 0, 1), java::lang::NullPointerException);
    // None of the refused calls may touch the file.
    EXPECT_EQ(readFile("rs_1"), before);
    // Only the three successful adds used IDs (1 to 3), so failed adds consume no ID.
    EXPECT_EQ(store->getNextRecordID(), 4);
}

TEST_F(RecordOperations, ReadingIntoABuffer)
{
    int id = store->addRecord(jbytes("abcd"), 0, 4);
    JavaPtr<JArray<signed char>> buffer = jbytes("........");
    EXPECT_EQ(store->getRecord(id, buffer, 4), 4);
    EXPECT_EQ(textOf(buffer), "....abcd");
    // Offset 5 plus the 4 record bytes needs 9 bytes in an 8-byte buffer; offsets -1 and 9 fall
    // outside it entirely.
    EXPECT_THROW(store->getRecord(id, buffer, 5), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(store->getRecord(id, buffer, -1), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(store->getRecord(id, buffer, 9), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(store->getRecord(id, nullptr, 0), java::lang::NullPointerException);
    // Failed reads must leave the buffer as it was.
    EXPECT_EQ(textOf(buffer), "....abcd");
    store->closeRecordStore();
    EXPECT_THROW(store->getRecord(id, buffer, 0), RecordStoreNotOpenException);
}

TEST_F(RecordOperations, ClosedStoresRefuseRecordOperations)
{
    int id = store->addRecord(jbytes("x"), 0, 1);
    store->closeRecordStore();
    JavaPtr<JArray<signed char>> d = jbytes("y");
    EXPECT_THROW(store->addRecord(d, 0, 1), RecordStoreNotOpenException);
    EXPECT_THROW(store->setRecord(id, d, 0, 1), RecordStoreNotOpenException);
    EXPECT_THROW(store->deleteRecord(id), RecordStoreNotOpenException);
    EXPECT_THROW(store->getRecord(id), RecordStoreNotOpenException);
    EXPECT_THROW(store->getRecordSize(id), RecordStoreNotOpenException);
    EXPECT_THROW(store->getNumRecords(), RecordStoreNotOpenException);
    EXPECT_THROW(store->getNextRecordID(), RecordStoreNotOpenException);
    // Size, available space, version and name still answer after close, unlike the record calls
    // above; the available space reads 0.
    EXPECT_EQ(store->getSize(), 34 + 13); // header, "ops" and terminator, one 13-byte chunk
    EXPECT_EQ(store->getSizeAvailable(), 0);
    EXPECT_EQ(store->getVersion(), 2);
    EXPECT_STREQ(store->getName()->val(), "ops");
}

TEST_F(RecordOperations, ChangedRecordsKeepTheirPlace)
{
    store->addRecord(jbytes("first"), 0, 5);
    store->addRecord(jbytes("mid"), 0, 3);
    store->addRecord(jbytes("last"), 0, 4);
    int size = store->getSize();
    store->setRecord(2, jbytes("middle!"), 0, 7);
    // Replacing the 3 bytes of "mid" with the 7 bytes of "middle!" grows the file by exactly 4, so
    // the record is rewritten where it stands.
    EXPECT_EQ(store->getSize(), size + 4);
    EXPECT_EQ(idsOf(*store), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(textOf(store->getRecord(2)), "middle!");
    EXPECT_EQ(textOf(store->getRecord(3)), "last");
    ByteVector expected
        = StoreFileBuilder().header("ops", 0, 0, 4).record(1, "first").record(2, "middle!").record(3, "last").bytes;
    ByteVector actual = readFile("rs_1");
    ASSERT_EQ(actual.size(), expected.size());
    // Skips the first 26 bytes, the header, whose time differs from the builder's, and requires
    // the name and every chunk to match in order.
    EXPECT_TRUE(std::equal(expected.begin() + 26, expected.end(), actual.begin() + 26));
    store->deleteRecord(1);
    store->deleteRecord(2);
    store->deleteRecord(3);
    // Deleting every record shrinks the file back to the header and name alone.
    EXPECT_EQ(readFile("rs_1").size(), 34u); // the header, the name and its terminator
}

TEST_F(RecordOperations, VersionsRiseByTwoPerChange)
{
    EXPECT_EQ(store->getVersion(), 0);
    store->addRecord(jbytes("a"), 0, 1);
    EXPECT_EQ(store->getVersion(), 2);
    // The header word at offset 6 holds 1 while getVersion reports 2, one less than the in-memory
    // value.
    EXPECT_EQ(intAt(readFile("rs_1"), 6), 1);
    store->addRecord(jbytes("b"), 0, 1);
    EXPECT_EQ(store->getVersion(), 4);
    EXPECT_EQ(intAt(readFile("rs_1"), 6), 3);
}

TEST_F(RecordOperations, ListenersHearEachChangeOnce)
{
    JavaPtr<RecordingListener> listener = new RecordingListener();
    store->addRecordListener(listener);
    // Registering the same listener twice still yields one callback per change.
    store->addRecordListener(listener);
    int id = store->addRecord(jbytes("a"), 0, 1);
    store->setRecord(id, jbytes("b"), 0, 1);
    store->deleteRecord(id);
    EXPECT_EQ(listener->events, (std::vector<Event> { { 'a', 1 }, { 'c', 1 }, { 'd', 1 } }));
    // Kept over close and reopen; one removal removes it.
    store->closeRecordStore();
    // The result is not kept, because reopening returns the same object, so the store pointer is
    // open again.
    RecordStore::openRecordStore(jstr("ops"), false);
    store->addRecord(jbytes("c"), 0, 1);
    store->removeRecordListener(listener);
    store->addRecord(jbytes("d"), 0, 1);
    // Four events: the three above plus the add of "c"; the add of "d" came after removal.
    EXPECT_EQ(listener->events.size(), 4u);
    // A failed change tells nobody.
    store->addRecordListener(listener);
    EXPECT_THROW(store->deleteRecord(77), InvalidRecordIDException);
    EXPECT_EQ(listener->events.size(), 4u);
}

TEST_F(RecordOperations, LongStoresArePatchedOnlyInTheHeader)
{
    // A 1500-byte record puts the second record well into the file, so the rewrite of "tail" and
    // the header patches happen far from the start.
    std::string big(1500, 'z');
    int first = store->addRecord(jbytes(big), 0, int(big.size()));
    int second = store->addRecord(jbytes("tail"), 0, 4);
    store->setRecord(second, jbytes("TAIL"), 0, 4);
    EXPECT_EQ(textOf(store->getRecord(first)), big);
    EXPECT_EQ(textOf(store->getRecord(second)), "TAIL");
    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(store->getNextRecordID(), 3);
    // Three changes (two adds and one set) leave the header version at 5, read back after the
    // restart.
    EXPECT_EQ(store->getVersion(), 5); // three rewrites patched 1, 3, 5
}

TEST_F(RecordOperations, ABadChecksumHidesOnlyThatRecord)
{
    RecordStore::tidyUp();
    // Record 2 is built with an extra argument; every operation on ID 2 then fails as if the ID
    // did not exist, while records 1 and 3 remain readable.
    writeFile("rs_1",
        StoreFileBuilder().header("ops", 0, 0, 4).record(1, "good").record(2, "bad", 1).record(3, "after").bytes);
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(textOf(store->getRecord(1)), "good");
    EXPECT_EQ(textOf(store->getRecord(3)), "after");
    EXPECT_THROW(store->getRecord(2), InvalidRecordIDException);
    EXPECT_THROW(store->getRecordSize(2), InvalidRecordIDException);
    EXPECT_THROW(store->setRecord(2, jbytes("x"), 0, 1), InvalidRecordIDException);
    EXPECT_THROW(store->deleteRecord(2), InvalidRecordIDException);
    EXPECT_EQ(idsOf(*store), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(store->getNumRecords(), 2);
}

TEST_F(RecordOperations, FormatZeroFilesAreReadAndRewrittenWithoutChecksums)
{
    RecordStore::tidyUp();
    // A format-0 file with header version 7, time 99 and next ID 3.
    writeFile("rs_1", StoreFileBuilder(0).header("ops", 7, 99, 3).record(1, "old").record(2, "two").bytes);
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(textOf(store->getRecord(2)), "two");
    store->setRecord(1, jbytes("newer"), 0, 5);
    EXPECT_EQ(store->addRecord(jbytes("3"), 0, 1), 3);
    ByteVector actual = readFile("rs_1");
    // The expected builder gets version 0 and time 0 because only the bytes after the header are
    // compared.
    ByteVector expected
        = StoreFileBuilder(0).header("ops", 0, 0, 4).record(1, "newer").record(2, "two").record(3, "3").bytes;
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual[5], 0); // still format 0
    EXPECT_EQ(intAt(actual, 6), 10); // 7, then 8 and 10 by the two rewrites
    // The next ID is raised to 4 by the add of ID 3.
    EXPECT_EQ(intAt(actual, 18), 4);
    // A format-0 header is 22 bytes, with no checksum word, so the name starts at 22 rather than
    // 26.
    EXPECT_TRUE(std::equal(expected.begin() + 22, expected.end(), actual.begin() + 22));
}

TEST_F(RecordOperations, LengthFieldsAreNotTrusted)
{
    RecordStore::tidyUp();
    StoreFileBuilder b;
    b.header("ops", 0, 0, 9).record(1, "ok");
    // Hand-writes a second chunk: ID 2, an oversized length, then one more word; the store must
    // skip it instead of reading past the file.
    b.putInt(2);
    b.putInt(0x7ffffff0); // a length far beyond the file
    b.putInt(0);
    writeFile("rs_1", b.bytes);
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(idsOf(*store), (std::vector<int> { 1 }));
    EXPECT_THROW(store->getRecord(2), InvalidRecordIDException);
    EXPECT_EQ(textOf(store->getRecord(1)), "ok");
}

// The largest store file bounds every change as it bounds every read: a change that would pass it is refused as
// a full store and leaves the file as it was; one that reaches it exactly is written and reads back after a
// restart, so no store this runtime writes is one it keeps aside.
TEST_F(RecordOperations, NoChangeMakesTheFileLargerThanAnyStore)
{
    store->addRecord(jbytes("first"), 0, 5);
    const long long before = (long long)std::filesystem::file_size(path("rs_1"));
    // The largest record that still fits: the maximum file size minus the current file and one
    // chunk's overhead.
    const int room = int(StoreFileFormat::MAX_FILE_SIZE - before - StoreFileFormat::chunkOverhead(1));
    // The array holds room + 18 bytes so every count used below is in range, and only the
    // full-store check can refuse.
    JavaPtr<JArray<signed char>> big = new JArray<signed char>(room + 18);
    // Marks the last byte of the record that fits, so the read after restart proves the tail was
    // written.
    big->data[room - 1] = 7;
    EXPECT_THROW(store->addRecord(big, 0, room + 1), RecordStoreFullException);
    // Replacing the chunk of "first" frees its 17 bytes, one too few.
    EXPECT_THROW(store->setRecord(1, big, 0, room + 18), RecordStoreFullException);
    EXPECT_EQ((long long)std::filesystem::file_size(path("rs_1")), before);
    EXPECT_EQ(store->getNextRecordID(), 2);

    EXPECT_EQ(store->addRecord(big, 0, room), 2);
    // The accepted add lands exactly on the maximum size.
    EXPECT_EQ((long long)std::filesystem::file_size(path("rs_1")), StoreFileFormat::MAX_FILE_SIZE);
    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr("ops"), false);
    EXPECT_EQ(idsOf(*store), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(store->getRecordSize(2), room);
    EXPECT_EQ(store->getRecord(2)->data[room - 1], 7);
    // Reopening a file of exactly the maximum size must not treat it as damaged or keep a damaged
    // copy.
    EXPECT_FALSE(RecordStore::damagedCopyOf(jstr("ops")));
}
