// A writer killed between writing its temporary file and renaming it leaves "rs_tmp" + n behind, holding a
// copy of the store. Such leftovers must never bring a deleted store back nor stand in for a live one.
#include "StoreTestSupport.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"

using namespace javax::microedition::rms;

using StaleTemporary = StoreDirectory;

// The store is saved through the API, an old copy of its file is left as a temporary by a "killed" writer, and
// the store is deleted: it stays deleted, within the run and after a restart. Temporaries of other stores and
// files that name no store are not touched.
TEST_F(StaleTemporary, ADeletedStoreStaysDeleted)
{
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
    store->addRecord(jbytes("old"), 0, 3);
    ByteVector oldCopy = readFile("rs_1");
    writeFile("rs_tmp0", oldCopy);
    writeFile("rs_tmp7", oldCopy);
    writeFile("rs_tmp1", StoreFileBuilder().header("other", 0, 0, 2).record(1, "kept").bytes);
    writeFile("rs_tmp2", { 1, 2, 3 });
    store->addRecord(jbytes("new"), 0, 3);
    store->closeRecordStore();

    RecordStore::deleteRecordStore(jstr("PLMST1"));
    EXPECT_EQ(files(), (std::set<std::string> { "rs_tmp1", "rs_tmp2" }));
    EXPECT_THROW(RecordStore::openRecordStore(jstr("PLMST1"), false), RecordStoreNotFoundException);
    EXPECT_THROW(RecordStore::deleteRecordStore(jstr("PLMST1")), RecordStoreNotFoundException);
    RecordStore::tidyUp();
    EXPECT_THROW(RecordStore::openRecordStore(jstr("PLMST1"), false), RecordStoreNotFoundException);
    EXPECT_EQ(namesOf(RecordStore::listRecordStores()), std::vector<std::string> { "other" });

    // A store created again under the name starts empty.
    EXPECT_EQ(RecordStore::openRecordStore(jstr("PLMST1"), true)->getNumRecords(), 0);
}

// A store that lives only in temporaries (no store file names it) moves into a store file of its own when it
// is opened, and its other temporary copies go: the first in name order is the one its lookup always took.
TEST_F(StaleTemporary, AStoreFoundOnlyInATemporaryMovesToItsOwnFile)
{
    const ByteVector current = StoreFileBuilder().header("moved", 3, 100, 2).record(1, "current").bytes;
    writeFile("rs_tmp0", current);
    writeFile("rs_tmp4", StoreFileBuilder().header("moved", 1, 50, 2).record(1, "older").bytes);
    writeFile("rs_tmp2", StoreFileBuilder().header("other", 0, 0, 1).bytes);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("moved"), false);
    EXPECT_STREQ(store->fileName->val(), "rs_1");
    EXPECT_EQ(readFile("rs_1"), current);
    EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "current" });
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp2" }));
    store->addRecord(jbytes("next"), 0, 4);
    store->closeRecordStore();

    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr("moved"), false);
    EXPECT_EQ(recordsOf(*store), (std::vector<std::string> { "current", "next" }));
    store->closeRecordStore();
    RecordStore::deleteRecordStore(jstr("moved"));
    EXPECT_EQ(files(), std::set<std::string> { "rs_tmp2" });
    EXPECT_THROW(RecordStore::openRecordStore(jstr("moved"), false), RecordStoreNotFoundException);
}

// What a writer killed while it first creates its store can leave: the temporary still empty, its header cut
// short, or the whole header not yet renamed. The next open (to save, or to read) leaves one store file, or
// none, and no temporary; rewrites killed after that leave nothing that piles up either.
TEST_F(StaleTemporary, AKilledFirstCreationLeavesOneStoreFileAndNoTemporaries)
{
    const ByteVector header = StoreFileBuilder().header("PLMST1", 0, 1700000000000LL, 1).bytes;
    struct Case {
        const char* what;
        ByteVector left;
        bool create;
    };
    const Case cases[] = {
        { "empty temporary", {}, true },
        { "header cut short", ByteVector(header.begin(), header.begin() + 20), true },
        { "whole header, saving", header, true },
        { "whole header, reading", header, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeFile("rs_tmp0", c.left);
        JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), c.create);
        EXPECT_STREQ(store->fileName->val(), "rs_1");
        EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
        // Rewrites killed before their rename leave copies behind; the next run's open removes them all.
        for (int kill = 0; kill < 3; ++kill) {
            store->addRecord(jbytes("progress"), 0, 8);
            writeFile("rs_tmp" + std::to_string(kill), readFile("rs_1"));
            RecordStore::tidyUp();
            store = RecordStore::openRecordStore(jstr("PLMST1"), false);
            EXPECT_EQ(files(), std::set<std::string> { "rs_1" });
        }
        EXPECT_EQ(store->getNumRecords(), 3);
    }
}

// Opening a store found in its store file removes the leftovers that name it; the store file's data is what is
// read, and a later delete cannot uncover a leftover. A restart between the two is the application's case.
TEST_F(StaleTemporary, LeftoversBesideALiveStoreGoAtOpen)
{
    writeFile("rs_1", StoreFileBuilder().header("PLMST1", 4, 2000, 3).record(2, "live").bytes);
    writeFile("rs_tmp0", StoreFileBuilder().header("PLMST1", 9, 9000, 8).record(7, "stale").bytes);
    writeFile("rs_tmp3", StoreFileBuilder().header("PLMST1", 2, 1000, 2).record(1, "older").bytes);
    writeFile("rs_tmp1", StoreFileBuilder().header("other", 0, 0, 1).bytes);

    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
    EXPECT_STREQ(store->fileName->val(), "rs_1");
    EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "live" });
    EXPECT_EQ(store->getNextRecordID(), 3);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp1" }));

    // A change goes through a temporary of its own and leaves none behind.
    store->setRecord(2, jbytes("saved"), 0, 5);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp1" }));
    store->closeRecordStore();

    RecordStore::tidyUp();
    RecordStore::deleteRecordStore(jstr("PLMST1"));
    EXPECT_THROW(RecordStore::openRecordStore(jstr("PLMST1"), false), RecordStoreNotFoundException);
    EXPECT_EQ(namesOf(RecordStore::listRecordStores()), std::vector<std::string> { "other" });
}

// A store file whose header fails its checksum opens with the header rebuilt, so the older temporary beside
// it is a leftover like any other.
TEST_F(StaleTemporary, ADamagedHeaderStillClearsItsTemporaries)
{
    ByteVector damaged = StoreFileBuilder().header("PLMST1", 4, 2000, 3).record(2, "kept").bytes;
    damaged[25] ^= 1; // header checksum
    writeFile("rs_1", damaged);
    writeFile("rs_tmp0", StoreFileBuilder().header("PLMST1", 3, 1000, 3).bytes);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
    EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "kept" });
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_1.damaged" }));
}

// A writer killed while its temporary is still shorter than a store header leaves a file that names no store,
// so no store's open would recognise it as its own. Opening any existing store removes every such file; a
// temporary that holds a whole header (a store living there) or bytes that are no store file stays.
TEST_F(StaleTemporary, TemporariesCutInsideTheHeaderGoWhenAStoreOpens)
{
    const ByteVector whole = StoreFileBuilder().header("PLMST1", 4, 2000, 3).record(2, "live").bytes;
    const size_t nameEnd = 26 + 2 * 6 + 2;
    writeFile("rs_1", whole);
    writeFile("rs_tmp0", {});
    writeFile("rs_tmp1", ByteVector(whole.begin(), whole.begin() + 3));
    writeFile("rs_tmp2", ByteVector(whole.begin(), whole.begin() + 20));
    writeFile("rs_tmp3", ByteVector(whole.begin(), whole.begin() + 31));
    writeFile("rs_tmp4", ByteVector(whole.begin(), whole.begin() + long(nameEnd) - 1));
    writeFile("rs_tmp5", StoreFileBuilder().header("other", 0, 0, 1).bytes);
    writeFile("rs_tmp6", { 'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e' });
    writeFile("rs_tmp7", StoreFileBuilder(0).header("old", 0, 0, 1).bytes);

    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
    EXPECT_EQ(files(), (std::set<std::string> { "rs_1", "rs_tmp5", "rs_tmp6", "rs_tmp7" }));
    EXPECT_EQ(recordsOf(*store), std::vector<std::string> { "live" });
    EXPECT_EQ(namesOf(RecordStore::listRecordStores()), (std::vector<std::string> { "PLMST1", "other", "old" }));
}
