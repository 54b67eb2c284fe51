// A table of damaged store files: every bit of the header, every bit of every chunk length, and the file cut at
// every length. Each one opens (with create set, as the quiz saves), shows every record the damage did not
// hit, takes a new record, and after a restart shows the new record and the old ones from a whole file again,
// with the damaged original kept beside it.
#include "StoreTestSupport.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <filesystem>
#include <map>

using namespace javax::microedition::rms;

namespace {

using DamagedStoreFile = StoreDirectory;

const char* const kName = "PLMST1";

struct Layout {
    ByteVector bytes;
    std::vector<size_t> starts; // chunk starts, then the end of the file
    std::vector<std::string> texts;
};

// Three records with IDs 1 to 3 in a store whose next ID is 4.
Layout threeRecords()
{
    Layout l;
    l.texts = { "the first record", "two", "and the third one, a longer record" };
    StoreFileBuilder b;
    b.header(kName, 6, 1234567, 4);
    for (size_t i = 0; i < l.texts.size(); ++i) {
        l.starts.push_back(b.bytes.size());
        b.record(int(i) + 1, l.texts[i]);
    }
    l.starts.push_back(b.bytes.size());
    l.bytes = b.bytes;
    return l;
}

std::map<int, std::string> readable(RecordStore& store)
{
    std::map<int, std::string> m;
    JavaPtr<JArray<int>> ids = store.getRecordIDs();
    for (int i = 0; i < ids->length; ++i)
        m[ids->data[i]] = textOf(store.getRecord(ids->data[i]));
    return m;
}

class DamagedStoreFileTable : public DamagedStoreFile {
protected:
    // Opens the damaged file, checks what reads back, adds a record and checks it all again after a restart.
    void check(const ByteVector& damaged, std::map<int, std::string> expected, bool damageSeen)
    {
        startOver();
        writeFile("rs_1", damaged);

        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
        ASSERT_EQ(readable(*store), expected);
        ASSERT_EQ(store->getNumRecords(), int(expected.size()));
        JavaPtr<java::lang::String> copy = RecordStore::damagedCopyOf(jstr(kName));
        ASSERT_EQ(bool(copy), damageSeen);
        int id = store->addRecord(jbytes("added"), 0, 5);
        ASSERT_TRUE(expected.empty() || id > expected.rbegin()->first);
        expected[id] = "added";
        ASSERT_EQ(readable(*store), expected);

        RecordStore::tidyUp();
        store = RecordStore::openRecordStore(jstr(kName), false);
        ASSERT_EQ(readable(*store), expected);
        // The rewrite left a whole file: nothing is found damaged any more.
        ASSERT_FALSE(RecordStore::damagedCopyOf(jstr(kName)));
        ASSERT_EQ(store->getNextRecordID(), id + 1);
        if (damageSeen) {
            ASSERT_TRUE(exists(copy->val()));
            ASSERT_EQ(readFile(copy->val()), damaged);
        }
    }
};

TEST_F(DamagedStoreFileTable, EveryHeaderBitCostsNoRecord)
{
    const Layout l = threeRecords();
    const std::map<int, std::string> all = { { 1, l.texts[0] }, { 2, l.texts[1] }, { 3, l.texts[2] } };
    int cases = 0;
    for (size_t at = 0; at < l.starts[0]; ++at) {
        for (int bit = 0; bit < 8; ++bit, ++cases) {
            SCOPED_TRACE(testing::Message() << "header byte " << at << ", bit " << bit);
            ByteVector damaged = l.bytes;
            damaged[at] ^= uint8_t(1 << bit);
            // The listing names the store its open finds.
            RecordStore::tidyUp();
            writeFile("rs_1", damaged);
            ASSERT_EQ(namesOf(RecordStore::listRecordStores()), std::vector<std::string> { kName });
            check(damaged, all, true);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_EQ(cases, 8 * (26 + 2 * 6 + 2));
}

TEST_F(DamagedStoreFileTable, EveryChunkLengthBitCostsOnlyItsRecord)
{
    const Layout l = threeRecords();
    for (size_t k = 0; k < 3; ++k) {
        for (size_t at = l.starts[k] + 4; at < l.starts[k] + 8; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                SCOPED_TRACE(testing::Message()
                    << "record " << k + 1 << ", length byte " << at - l.starts[k] - 4 << ", bit " << bit);
                ByteVector damaged = l.bytes;
                damaged[at] ^= uint8_t(1 << bit);
                std::map<int, std::string> expected;
                for (size_t j = 0; j < 3; ++j)
                    if (j != k)
                        expected[int(j) + 1] = l.texts[j];
                check(damaged, expected, true);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Cut at every length from the end of the name on: the records wholly before the cut stay. A cut inside the
// first record leaves nothing to recover; the file is then kept aside and the store starts anew.
TEST_F(DamagedStoreFileTable, EveryCutTailKeepsTheWholeRecordsBeforeIt)
{
    const Layout l = threeRecords();
    for (size_t cut = l.starts[0]; cut < l.bytes.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        std::map<int, std::string> expected;
        bool boundary = false;
        for (size_t j = 0; j < 3; ++j) {
            if (l.starts[j + 1] <= cut)
                expected[int(j) + 1] = l.texts[j];
            boundary = boundary || l.starts[j] == cut;
        }
        const ByteVector damaged(l.bytes.begin(), l.bytes.begin() + long(cut));
        check(damaged, expected, !boundary);
        if (HasFatalFailure())
            return;
    }
}

// Header and chunk damage together, and a header cut inside the name.
TEST_F(DamagedStoreFileTable, MixedDamage)
{
    const Layout l = threeRecords();
    ByteVector headerAndLength = l.bytes;
    headerAndLength[19] ^= 0x40; // next record ID
    headerAndLength[l.starts[1] + 5] ^= 0x10; // record 2's length
    check(headerAndLength, { { 1, l.texts[0] }, { 3, l.texts[2] } }, true);

    ByteVector magicAndData = l.bytes;
    magicAndData[0] ^= 0xff;
    magicAndData[l.starts[2] + 9] ^= 0x01; // record 3's data
    check(magicAndData, { { 1, l.texts[0] }, { 2, l.texts[1] } }, true);

    // Cut inside the name: the file is the store's, with nothing in it to recover.
    check(ByteVector(l.bytes.begin(), l.bytes.begin() + 31), {}, true);
}

// Zeros after the last record, as a disk copy or a damaged file system leaves them, from one empty-looking chunk
// to megabytes, up to the largest store file: every record before them is kept, and the zeros are damage (a
// record ID is never 0), so the file is kept aside and the next change writes it without them.
TEST_F(DamagedStoreFileTable, ZerosAfterTheRecordsCostNoRecord)
{
    const Layout l = threeRecords();
    const std::map<int, std::string> all = { { 1, l.texts[0] }, { 2, l.texts[1] }, { 3, l.texts[2] } };
    const long long largest = StoreFileFormat::MAX_FILE_SIZE;
    for (long long zeros : { 12LL, 1LL << 20, (4LL << 20) + 5, largest - (long long)l.bytes.size() }) {
        SCOPED_TRACE(testing::Message() << zeros << " zero bytes");
        ByteVector damaged = l.bytes;
        damaged.resize(damaged.size() + size_t(zeros), 0);
        check(damaged, all, true);
        if (HasFatalFailure())
            return;
    }
    // Format 0 has no checksum to tell a chunk of zeros from a record; its ID tells.
    StoreFileBuilder format0(0);
    format0.header(kName, 2, 99, 3).record(1, "one").record(2, "two");
    ByteVector damaged = format0.bytes;
    damaged.resize(damaged.size() + (1 << 20), 0);
    check(damaged, { { 1, "one" }, { 2, "two" } }, true);
}

// A file larger than any store is judged by its size before any of it is read, whatever its first bytes: it is
// kept aside whole under a second name (a copy of gigabytes is no copy to make), reported like any damaged
// store, and a store opened to save starts anew in its place.
TEST_F(DamagedStoreFile, AFileLargerThanAnyStoreIsKeptAsideUnread)
{
    const Layout l = threeRecords();
    const uintmax_t gigabytes = 8ULL << 30;
    struct Case {
        const char* what;
        bool store; // the file starts with a whole store
        uintmax_t size; // then a hole up to this size
    };
    const Case cases[] = {
        { "a store and a hole, one byte more than the largest store", true,
            uintmax_t(StoreFileFormat::MAX_FILE_SIZE) + 1 },
        { "a store and a hole of 8 GiB", true, gigabytes },
        { "a hole of 8 GiB", false, gigabytes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeFile("rs_1", c.store ? l.bytes : ByteVector());
        std::filesystem::resize_file(path("rs_1"), c.size);

        EXPECT_THROW(RecordStore::openRecordStore(jstr(kName), false), RecordStoreNotFoundException);
        EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
        EXPECT_TRUE(std::filesystem::equivalent(path("rs_1"), path("rs_1.damaged")));
        EXPECT_EQ(RecordStore::damagedCopyOf(jstr(kName))->val(), std::string("rs_1.damaged"));

        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
        EXPECT_EQ(store->getNumRecords(), 0);
        EXPECT_EQ(store->addRecord(jbytes("new"), 0, 3), 1);
        EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
        EXPECT_EQ(std::filesystem::file_size(path("rs_1.damaged")), c.size);
        RecordStore::tidyUp();
        store = RecordStore::openRecordStore(jstr(kName), false);
        EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "new" });
        EXPECT_FALSE(RecordStore::damagedCopyOf(jstr(kName)));
    }
}

// A file with records of which none can be read is kept under a name that says so. Opening to read finds no
// store and only copies the file, so nothing has moved before the reader could say so; opening to save moves
// the file onto that copy and starts a new store. Neither throws a full-store exception.
TEST_F(DamagedStoreFile, NothingRecoverableIsKeptAsideAndTheStoreStartsAnew)
{
    const Layout l = threeRecords();
    ByteVector damaged(l.bytes.begin(), l.bytes.begin() + long(l.starts[0]));
    ByteVector garbage(40, 0x7f);
    damaged.insert(damaged.end(), garbage.begin(), garbage.end());
    writeFile("rs_1", damaged);

    EXPECT_THROW(RecordStore::openRecordStore(jstr(kName), false), RecordStoreNotFoundException);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
    EXPECT_EQ(readFile("rs_1"), damaged);
    EXPECT_EQ(RecordStore::damagedCopyOf(jstr(kName))->val(), std::string("rs_1.damaged"));
    EXPECT_EQ(readFile("rs_1.damaged"), damaged);

    // The same damage again keeps a second copy beside the first, a different one a third.
    writeFile("rs_1", damaged);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
    EXPECT_EQ(store->getNumRecords(), 0);
    EXPECT_EQ(store->addRecord(jbytes("new"), 0, 3), 1);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
    RecordStore::tidyUp();
    damaged.back() ^= 1;
    writeFile("rs_2", damaged);
    RecordStore::tidyUp();
    std::filesystem::remove(path("rs_1"));
    EXPECT_THROW(RecordStore::openRecordStore(jstr(kName), false), RecordStoreNotFoundException);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1.damaged", "rs_2", "rs_2.damaged" }));
    EXPECT_EQ(readFile("rs_2.damaged"), damaged);
}

// Another store's whole file is never taken for a damaged one, even when its header checks out against the
// same names' hash or it sits first in the directory.
TEST_F(DamagedStoreFile, IntactStoresOfOtherNamesAreNeverClaimed)
{
    writeFile("rs_1", StoreFileBuilder().header("PLMST0", 0, 0, 2).record(1, "zero").bytes);
    writeFile("rs_2", StoreFileBuilder(0).header("PLMST10", 0, 0, 2).record(1, "ten").bytes);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
    EXPECT_EQ(store->getNumRecords(), 0);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_2", "rs_3" }));
    EXPECT_FALSE(RecordStore::damagedCopyOf(jstr(kName)));
}

// Damage in a record of a store that is otherwise fine: the change that follows writes the file anew and
// keeps the damaged original first. Where no copy can be written (a full disk) a second name for the file keeps
// it; where no copy can be kept at all the rewrite stops rather than drop the bytes.
TEST_F(DamagedStoreFile, ARewriteKeepsTheDamagedOriginalFirst)
{
    const Layout l = threeRecords();
    ByteVector damaged = l.bytes;
    damaged[l.starts[1] + 9] ^= 0x01; // record 2's data
    writeFile("rs_1", damaged);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
    std::filesystem::remove(path("rs_1.damaged")); // as if the copy made at open were lost
    // Every name a copy could take holds other bytes.
    for (int k = 0; k < 100; ++k)
        writeFile(k == 0 ? "rs_1.damaged" : "rs_1.damaged." + std::to_string(k), { uint8_t(k) });
    EXPECT_THROW(store->addRecord(jbytes("x"), 0, 1), RecordStoreException);
    EXPECT_EQ(readFile("rs_1"), damaged);
    for (int k = 0; k < 100; ++k)
        std::filesystem::remove(path(k == 0 ? "rs_1.damaged" : "rs_1.damaged." + std::to_string(k)));

    java::io::FileFaults::arm();
    java::io::FileFaults::failAt(java::io::FileFaults::Write, 1);
    store->deleteRecord(1);
    java::io::FileFaults::disarm();
    EXPECT_EQ(readFile("rs_1.damaged"), damaged);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
    EXPECT_EQ(readable(*store), (std::map<int, std::string> { { 3, l.texts[2] } }));
    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr(kName), false);
    EXPECT_EQ(readable(*store), (std::map<int, std::string> { { 3, l.texts[2] } }));
    EXPECT_EQ(store->getNextRecordID(), 4);
    EXPECT_EQ(readFile("rs_1.damaged"), damaged);
}

} // namespace

// The listing names a damaged file by the name its open finds it by: one store, listed once, opened with every
// record under its own name, and under no other name.
TEST_F(DamagedStoreFile, ListingAndOpeningAgreeOnADamagedHeader)
{
    const Layout l = threeRecords();
    struct Case {
        const char* what;
        size_t at;
        uint8_t flip;
    };
    const Case cases[] = {
        { "whole", 0, 0 },
        { "magic", 1, 0x20 },
        { "format word", 5, 0x01 },
        { "a name unit's low byte", 26 + 2 * 4 + 1, 0x01 }, // "PLMST1" read as "PLMSU1"
        { "a name unit's high byte", 26 + 2 * 1, 0x10 },
        { "the header checksum", 23, 0x04 },
    };
    const std::map<int, std::string> all = { { 1, l.texts[0] }, { 2, l.texts[1] }, { 3, l.texts[2] } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        ByteVector damaged = l.bytes;
        damaged[c.at] ^= c.flip;
        writeFile("rs_1", damaged);
        const std::string read = RecordStore::getRecordStoreName(jstr("rs_1"))->val();

        EXPECT_EQ(namesOf(RecordStore::listRecordStores()), std::vector<std::string> { kName });
        if (!read.empty() && read != kName) {
            EXPECT_THROW(RecordStore::openRecordStore(jstr(read.c_str()), false), RecordStoreNotFoundException);
        }
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), false);
        EXPECT_EQ(readable(*store), all);
        EXPECT_EQ(bool(RecordStore::damagedCopyOf(jstr(kName))), c.flip != 0);
        // The next change writes the header whole again.
        store->addRecord(jbytes("added"), 0, 5);
        EXPECT_EQ(RecordStore::getRecordStoreName(jstr("rs_1"))->val(), std::string(kName));
        EXPECT_EQ(namesOf(RecordStore::listRecordStores()), std::vector<std::string> { kName });
    }
}

// A store file that names no store at all (empty, cut before its name, bytes that are no store file) can only
// be a lost store's. Opening that store to read finds nothing, keeps a copy and leaves the file in place;
// opening it to save moves the file onto the copy and starts the store anew under the same file name.
TEST_F(DamagedStoreFile, AFileThatNamesNoStoreIsKeptForTheStoreThatIsNotFound)
{
    const Layout l = threeRecords();
    ByteVector garbage;
    for (int i = 0; i < 300; ++i)
        garbage.push_back(uint8_t(i * 89 + 7));
    struct Case {
        const char* what;
        ByteVector bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "cut to 20 bytes", ByteVector(l.bytes.begin(), l.bytes.begin() + 20) },
        { "garbage", garbage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeFile("rs_1", c.bytes);
        writeFile("rs_2", StoreFileBuilder().header("other", 0, 0, 2).record(1, "theirs").bytes);

        EXPECT_THROW(RecordStore::openRecordStore(jstr(kName), false), RecordStoreNotFoundException);
        EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged", "rs_2" }));
        EXPECT_EQ(RecordStore::damagedCopyOf(jstr(kName))->val(), std::string("rs_1.damaged"));
        EXPECT_EQ(readFile("rs_1"), c.bytes);
        EXPECT_EQ(readFile("rs_1.damaged"), c.bytes);

        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr(kName), true);
        EXPECT_STREQ(store->fileName->val(), "rs_1");
        EXPECT_EQ(store->getNumRecords(), 0);
        EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged", "rs_2" }));
        EXPECT_EQ(readFile("rs_1.damaged"), c.bytes);
        EXPECT_EQ(namesOf(RecordStore::listRecordStores()), (std::vector<std::string> { kName, "other" }));
        EXPECT_EQ(
            recordsOf(*RecordStore::openRecordStore(jstr("other"), false)), std::vector<std::string> { "theirs" });
    }
}
