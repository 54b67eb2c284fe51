/*
 * Checks how stores map to files in the store directory. It checks the exact bytes of a new store
 * file and its first record, the choice of file numbers, lookup by the name stored in the header,
 * sharing of one RecordStore object per name, header rebuilding, the name validity rules, listing
 * order, deletion and the static table emptied by tidyUp. A store file is a 26-byte header (a
 * leading magic and format word, version at 6, a time split across 10 and 14, next ID at 18,
 * header checksum at 22) followed by the name in 16-bit units with a zero terminator, then record
 * chunks. Several tests write files with StoreFileBuilder and then open them, so a file written in
 * a test is read back, not rebuilt.
 */
#include "StoreTestSupport.h"
#include "java/lang/System.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace javax::microedition::rms;

using RecordStoreFiles = StoreDirectory;

TEST_F(RecordStoreFiles, NewStoreAndFirstRecordAreTheGoldenBytes)
{
    long long before = java::lang::System::currentTimeMillis();
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
    EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
    ByteVector created = readFile("rs_1");
    // 26 header bytes plus 14 for "PLMST1": six 2-byte units and a 2-byte terminator.
    ASSERT_EQ(created.size(), 40u);
    // The time is stored high word first; casting the low word to uint32_t keeps it from
    // sign-extending into the high half.
    long long time = (long long)(uint64_t(uint32_t(intAt(created, 10))) << 32 | uint32_t(intAt(created, 14)));
    EXPECT_GE(time, before);
    EXPECT_EQ(time, store->getLastModified());
    // The first ten bytes: the magic, format word 1 and version 0.
    const ByteVector head = { 0x76, 0x7A, 0x73, 0x66, 0x00, 0x01, 0, 0, 0, 0 };
    EXPECT_TRUE(std::equal(head.begin(), head.end(), created.begin()));
    EXPECT_EQ(intAt(created, 18), 1);
    // The header checksum at 22 covers the version, the time, the next ID and the name.
    EXPECT_EQ(intAt(created, 22), getHeaderChunkCRC(0, time, 1, jstr("PLMST1")));
    // The name is written as big-endian 16-bit units followed by a zero unit.
    const ByteVector name = { 0, 'P', 0, 'L', 0, 'M', 0, 'S', 0, 'T', 0, '1', 0, 0 };
    EXPECT_TRUE(std::equal(name.begin(), name.end(), created.begin() + 26));
    EXPECT_EQ(store->getVersion(), 0);
    EXPECT_EQ(store->getNextRecordID(), 1);
    EXPECT_EQ(store->getNumRecords(), 0);
    EXPECT_EQ(store->getSize(), 40);

    EXPECT_EQ(store->addRecord(jbytes("abc"), 0, 3), 1);
    ByteVector added = readFile("rs_1");
    ASSERT_EQ(added.size(), 55u);
    EXPECT_TRUE(std::equal(created.begin() + 26, created.end(), added.begin() + 26)); // name untouched
    // A chunk is the ID, the length, the data and a 4-byte checksum, so 3 data bytes make 15 and
    // the file grows from 40 to 55.
    const ByteVector chunk = { 0, 0, 0, 1, 0, 0, 0, 3, 'a', 'b', 'c', 0x00, 0x2E, 0x7C, 0x5F };
    EXPECT_TRUE(std::equal(chunk.begin(), chunk.end(), added.begin() + 40));
    // The header was patched: version 1, new time, next ID 2, checksum of those.
    EXPECT_EQ(intAt(added, 6), 1);
    EXPECT_EQ(intAt(added, 18), 2);
    long long patched = (long long)(uint64_t(uint32_t(intAt(added, 10))) << 32 | uint32_t(intAt(added, 14)));
    // The checksum is recomputed over the patched fields and the fresh time.
    EXPECT_EQ(intAt(added, 22), getHeaderChunkCRC(1, patched, 2, jstr("PLMST1")));
    EXPECT_EQ(store->getVersion(), 2); // one more than the header: the notification raises it again
    EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
}

TEST_F(RecordStoreFiles, NewStoresTakeTheSmallestFreeNumber)
{
    // rs_1 and rs_3 are taken, so the first new store fills the gap at rs_2 and the next one takes
    // rs_4.
    writeFile("rs_1", StoreFileBuilder().header("one", 0, 0, 1).bytes);
    writeFile("rs_3", StoreFileBuilder().header("three", 0, 0, 1).bytes);
    RecordStore::openRecordStore(jstr("two"), true);
    EXPECT_TRUE(exists("rs_2"));
    RecordStore::openRecordStore(jstr("four"), true);
    EXPECT_TRUE(exists("rs_4"));
}

TEST_F(RecordStoreFiles, OpeningFindsByHeaderNameAndReusesTheObject)
{
    EXPECT_THROW(RecordStore::openRecordStore(jstr("missing"), false), RecordStoreNotFoundException);
    // An open without create must leave no file behind.
    EXPECT_TRUE(files().empty());

    // The file number 7 has no bearing on the lookup; the store is found by the name "saved" in
    // the header.
    writeFile("rs_7", StoreFileBuilder().header("saved", 5, 1234, 9).record(8, "x").bytes);
    JavaPtr<RecordStore> a = RecordStore::openRecordStore(jstr("saved"), false);
    EXPECT_EQ(a->getVersion(), 5);
    EXPECT_EQ(a->getLastModified(), 1234);
    EXPECT_EQ(a->getNextRecordID(), 9);
    EXPECT_STREQ(textOf(a->getRecord(8)).c_str(), "x");
    // Opening an already open name returns the same object, even with create set.
    JavaPtr<RecordStore> b = RecordStore::openRecordStore(jstr("saved"), true);
    EXPECT_EQ(a.get(), b.get());
    b->closeRecordStore();
    // Closing through b closed a as well, since both point to one object, and a second close
    // throws.
    EXPECT_THROW(a->getNumRecords(), RecordStoreNotOpenException);
    EXPECT_THROW(a->closeRecordStore(), RecordStoreNotOpenException);
    // 26 header bytes, 12 for "saved" with its terminator, and one 13-byte chunk for "x".
    EXPECT_EQ(a->getSize(), 51);
    EXPECT_EQ(a->getVersion(), 5);
    EXPECT_STREQ(a->getName()->val(), "saved");
    // Reopening a closed store reuses its object and makes it usable again.
    JavaPtr<RecordStore> c = RecordStore::openRecordStore(jstr("saved"), false);
    EXPECT_EQ(c.get(), a.get());
    EXPECT_EQ(a->getNumRecords(), 1);
}

// The overloads with an access mode or a suite open the same table entry and file as the plain one.
TEST_F(RecordStoreFiles, OverloadsShareTheStore)
{
    EXPECT_THROW(RecordStore::openRecordStore(jstr("modes"), false, RecordStore::AUTHMODE_ANY, true),
        RecordStoreNotFoundException);
    JavaPtr<RecordStore> made = RecordStore::openRecordStore(jstr("modes"), true, RecordStore::AUTHMODE_ANY, true);
    JavaPtr<RecordStore> again
        = RecordStore::openRecordStore(jstr("modes"), true, RecordStore::AUTHMODE_PRIVATE, false);
    // This overload takes no create flag and still finds the store made above.
    JavaPtr<RecordStore> bySuite = RecordStore::openRecordStore(jstr("modes"), jstr("vendor"), jstr("suite"));
    EXPECT_EQ(made.get(), again.get());
    EXPECT_EQ(made.get(), bySuite.get());
    EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
}

// A header that fails its checks is rebuilt from the records (the next ID follows the highest one), whatever
// field was hit, the format word included; the file as found is kept beside the store.
TEST_F(RecordStoreFiles, DamagedHeadersAreRebuiltFromTheRecords)
{
    struct Case {
        const char* what;
        ByteVector bytes;
    };
    ByteVector badChecksum = StoreFileBuilder().header("s", 1, 2, 3).record(1, "abc").bytes;
    // Flips the low bit of byte 25, the last byte of the header checksum.
    badChecksum[25] ^= 1;
    ByteVector format2 = StoreFileBuilder().header("s", 1, 2, 3).record(1, "abc").bytes;
    // Sets the low byte of the format word to 2.
    format2[5] = 2;
    const Case cases[] = { { "bad header checksum", badChecksum }, { "format 2", format2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the table so each case is opened from its file, not reused from the previous
        // case.
        RecordStore::tidyUp();
        writeFile("rs_1", c.bytes);
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("s"), false);
        EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "abc" });
        // The header said 3, but the rebuilt header follows record 1, so the next ID is 2.
        EXPECT_EQ(store->getNextRecordID(), 2);
        // The open leaves the file exactly as written, and the copy beside it holds the same
        // bytes.
        EXPECT_EQ(readFile("rs_1"), c.bytes);
        EXPECT_EQ(readFile("rs_1.damaged"), c.bytes);
        EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
        // Removes the copy so the next case starts with rs_1 alone.
        std::filesystem::remove(path("rs_1.damaged"));
    }
    // A header cut before the name names no store: the file is not a store file at all.
    ByteVector cutInHeader = StoreFileBuilder().header("s", 1, 2, 3).bytes;
    // Keeps 20 bytes, so the checksum word and the name are both gone.
    cutInHeader.resize(20);
    writeFile("rs_1", cutInHeader);
    EXPECT_EQ(RecordStore::listRecordStores()->length, 0);
}

TEST_F(RecordStoreFiles, NameLookupRules)
{
    struct Case {
        const char* what;
        ByteVector bytes;
        // getRecordStoreName returns an empty string for such files, and the check below turns
        // that into "".
        const char* name; // "" when the file is not a store
    };
    // A name of 32 units is the longest accepted; 33 units is rejected.
    std::string units32(32, 'n'), units33(33, 'n');
    ByteVector unterminated = StoreFileBuilder().header("abc", 0, 0, 1).bytes;
    // Drops the 2-byte zero terminator after the name.
    unterminated.resize(unterminated.size() - 2);
    ByteVector badMagic = StoreFileBuilder().header("abc", 0, 0, 1).bytes;
    badMagic[0] = 'w';
    ByteVector format0 = StoreFileBuilder(0).header("zero", 0, 0, 1).bytes;
    ByteVector negativeFormat = StoreFileBuilder().header("abc", 0, 0, 1).bytes;
    // Format word 0x8001 has its top bit set and is rejected, while format 0 below is accepted.
    negativeFormat[4] = 0x80;
    negativeFormat[5] = 0x01;
    const Case cases[] = {
        { "plain", StoreFileBuilder().header("abc", 0, 0, 1).bytes, "abc" },
        { "32 units", StoreFileBuilder().header(units32, 0, 0, 1).bytes, units32.c_str() },
        { "33 units", StoreFileBuilder().header(units33, 0, 0, 1).bytes, "" },
        { "no terminator", unterminated, "" },
        { "bad magic", badMagic, "" },
        { "format 0", format0, "zero" },
        { "format 0x8001", negativeFormat, "" },
        { "empty name", StoreFileBuilder().header("", 0, 0, 1).bytes, "" },
        { "empty file", ByteVector {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("rs_1", c.bytes);
        JavaPtr<java::lang::String> found = RecordStore::getRecordStoreName(jstr("rs_1"));
        EXPECT_EQ(found->length() ? std::string(found->val()) : std::string(), c.name);
    }
    // A file that does not exist also gives an empty name.
    EXPECT_EQ(RecordStore::getRecordStoreName(jstr("rs_404"))->length(), 0);
}

TEST_F(RecordStoreFiles, ListingScansStoreFilesThenTemporaries)
{
    EXPECT_EQ(RecordStore::listRecordStores()->length, 0);
    writeFile("rs_2", StoreFileBuilder().header("b", 0, 0, 1).bytes);
    writeFile("rs_10", StoreFileBuilder().header("a", 0, 0, 1).bytes);
    // rs_tmp0 names "a", which rs_10 already holds, so only the store file is listed.
    writeFile("rs_tmp0", StoreFileBuilder().header("a", 0, 0, 1).bytes); // beside its store: not listed
    writeFile("rs_tmp3", StoreFileBuilder().header("c", 0, 0, 1).bytes); // no store file: listed
    writeFile("rs_x1", StoreFileBuilder().header("x", 0, 0, 1).bytes); // not a numbered name
    writeFile("notes", StoreFileBuilder().header("y", 0, 0, 1).bytes);
    // A directory with a store file name is not listed.
    std::filesystem::create_directory(path("rs_5"));
    // Sorted by name: "rs_10" before "rs_2".
    EXPECT_EQ(namesOf(RecordStore::listRecordStores()), (std::vector<std::string> { "a", "b", "c" }));
    // Opened, the store found in a temporary takes the smallest free store file name.
    JavaPtr<RecordStore> c = RecordStore::openRecordStore(jstr("c"), false);
    // rs_1 is free and rs_2 is taken, so the store found in rs_tmp3 moves to rs_1 and the
    // temporary is removed.
    EXPECT_STREQ(c->fileName->val(), "rs_1");
    EXPECT_FALSE(exists("rs_tmp3"));
}

TEST_F(RecordStoreFiles, TwoFilesOfOneNameResolveByNameOrder)
{
    // Both files name "twin"; rs_1 sorts first, so the open finds its next ID of 7, not the 5 in
    // rs_2.
    writeFile("rs_2", StoreFileBuilder().header("twin", 0, 0, 5).bytes);
    writeFile("rs_1", StoreFileBuilder().header("twin", 0, 0, 7).bytes);
    EXPECT_EQ(namesOf(RecordStore::listRecordStores()), (std::vector<std::string> { "twin", "twin" }));
    EXPECT_EQ(RecordStore::openRecordStore(jstr("twin"), false)->getNextRecordID(), 7);
}

TEST_F(RecordStoreFiles, DeletingStores)
{
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("gone"), true);
    store->addRecord(jbytes("data"), 0, 4);
    // An open store cannot be deleted; the refusal leaves its file in place.
    EXPECT_THROW(RecordStore::deleteRecordStore(jstr("gone")), RecordStoreException);
    EXPECT_TRUE(exists("rs_1"));
    store->closeRecordStore();
    RecordStore::deleteRecordStore(jstr("gone"));
    EXPECT_TRUE(files().empty());
    // Deletion leaves the old object closed for good.
    EXPECT_THROW(store->getNumRecords(), RecordStoreNotOpenException);
    // A second delete finds no store.
    EXPECT_THROW(RecordStore::deleteRecordStore(jstr("gone")), RecordStoreNotFoundException);
    // A new open makes a new object and a new file.
    JavaPtr<RecordStore> again = RecordStore::openRecordStore(jstr("gone"), true);
    // A new open makes a new object, not the deleted one.
    EXPECT_NE(again.get(), store.get());
    EXPECT_EQ(again->getNumRecords(), 0);
}

namespace {

// Makes unlinking the file fail: an immutable file for root, who ignores permissions, else a read-only
// directory. False when neither can be arranged here.
bool pinFile(const std::string& dir, const std::string& file, bool pin)
{
    // Without root, the directory loses its write permission so no entry in it can be unlinked;
    // unpinning restores all owner permissions.
    if (geteuid() != 0) {
        std::filesystem::permissions(dir,
            pin ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                : std::filesystem::perms::owner_all);
        return true;
    }
    // As root, the immutable flag is read, changed and written back on the file itself; a failure
    // of either ioctl returns false.
    int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = pin ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

} // namespace

TEST_F(RecordStoreFiles, AFileThatCannotBeRemovedIsReported)
{
    RecordStore::openRecordStore(jstr("stuck"), true)->closeRecordStore();
    // Skipped when the file cannot be pinned, because the test would then prove nothing.
    if (!pinFile(m_dir, path("rs_1"), true))
        GTEST_SKIP() << "cannot make a file undeletable here";
    EXPECT_THROW(RecordStore::deleteRecordStore(jstr("stuck")), RecordStoreException);
    // Unpins before checking, so the file and folder can be removed again afterwards.
    pinFile(m_dir, path("rs_1"), false);
    EXPECT_TRUE(exists("rs_1"));
}

TEST_F(RecordStoreFiles, LongNamesLiveOnlyForTheRun)
{
    // 33 units exceeds the longest name a header accepts.
    std::string longName(33, 'q');
    JavaPtr<RecordStore> a = RecordStore::openRecordStore(jstr(longName.c_str()), true);
    // Within one run the long name still maps to one object.
    EXPECT_EQ(RecordStore::openRecordStore(jstr(longName.c_str()), true).get(), a.get());
    RecordStore::tidyUp();
    // After tidyUp the first file cannot be found by its name, so the open creates rs_2 beside
    // rs_1.
    RecordStore::openRecordStore(jstr(longName.c_str()), true);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_2" }));
}

TEST_F(RecordStoreFiles, TidyUpEmptiesTheTable)
{
    RecordStore::openRecordStore(jstr("a"), true);
    RecordStore::openRecordStore(jstr("b"), true);
    // Each open store counts as one table entry.
    EXPECT_EQ(RecordStore::numReferencedRecordStores, 2);
    RecordStore::tidyUp();
    EXPECT_EQ(RecordStore::numReferencedRecordStores, 0);
    EXPECT_EQ(RecordStore::referencedRecordStores, nullptr);
    // A name missing from the table gives -1.
    EXPECT_EQ(RecordStore::recordStoreIsReferenced(jstr("a")), -1);
}
