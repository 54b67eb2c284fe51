// The record-store layer over real store files in a temporary data directory: writes replace a store's content
// without ever losing it, reads never leave a store open, and indexes outside the two stores are refused.
#include "engine/recordstores/RecordStoreLayer.h"
#include "TempDir.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreException.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::RecordStoreLayer;
using java::io::FileFaults;
using javax::microedition::rms::RecordStore;

// Copies each char of the text into a Java byte array, one byte per char.
JavaPtr<JArray<signed char>> bytes(const std::string& text)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        a->span()[i] = static_cast<signed char>(text[i]);
    return a;
}

// A null array prints as "<null>", so a missing record fails a comparison with readable text
// instead of crashing.
std::string text(const JavaPtr<JArray<signed char>>& a)
{
    return a ? std::string(reinterpret_cast<const char*>(a->span()), size_t(a->length)) : "<null>";
}

// A null text gives a null record, which lets a test check that the layer skips such entries.
RecordStoreLayer::Records records(const std::vector<const char*>& texts)
{
    RecordStoreLayer::Records r = new JArray<JavaPtr<JArray<signed char>>>(int(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        r->span()[i] = texts[i] ? bytes(texts[i]) : nullptr;
    return r;
}

class RecordStoreLayerTest : public ::testing::Test {
protected:
    // Each test gets its own temporary directory, and SetUp points the save path at it, so stores
    // from one test never reach another.
    testsupport::TempDir dir { "plimsett-recordstores-" };
    std::vector<std::string> log;
    // The layer builds store names from the "PLMST" prefix, so store 1 is "PLMST1". Each message
    // it logs is pushed with " #" and its flags into log, which the failed-write test compares.
    RecordStoreLayer layer { [] { return jstr("PLMST"); },
        [this](JavaPtr<java::lang::String> message, int flags) {
            log.push_back(std::string(message->val()) + " #" + std::to_string(flags));
        } };

    void SetUp() override { setSavePathIs(dir.path().c_str()); }
    void TearDown() override
    {
        // File faults are disarmed first, so tidying up can touch files without an injected
        // failure.
        FileFaults::disarm();
        RecordStore::tidyUp();
    }

    // The store's records as (id, text), in the store's order; the store is closed again.
    std::vector<std::pair<int, std::string>> contents(const char* name)
    {
        JavaPtr<RecordStore> rs = RecordStore::openRecordStore(jstr(name), false);
        std::vector<std::pair<int, std::string>> out;
        JavaPtr<JArray<int>> ids = rs->getRecordIDs();
        for (int i = 0; i < ids->length; ++i)
            out.emplace_back(ids->span()[i], text(rs->getRecord(ids->span()[i])));
        rs->closeRecordStore();
        return out;
    }

    // Deleting fails while a store is open, so this tells whether the layer closed it.
    static bool closed(const char* name)
    {
        // A successful check also deletes the store. That is why each test calls it last, and why
        // the next round of a loop starts from an empty store.
        try {
            RecordStore::deleteRecordStore(jstr(name));
            return true;
        } catch (javax::microedition::rms::RecordStoreException&) {
            return false;
        }
    }
};

TEST_F(RecordStoreLayerTest, DataIndexZeroLivesInStoreOneAndReadsBack)
{
    EXPECT_FALSE(layer.getRecordStoreData(0)); // no store yet, and reading does not make one
    EXPECT_FALSE(layer.getRecordStoreDataMult(0));

    EXPECT_TRUE(layer.setRecordStoreData(bytes("progress"), 0));

    // Data index 0 is kept as record 1 of store PLMST1.
    EXPECT_EQ(text(layer.getRecordStoreData(0)), "progress");
    EXPECT_EQ(contents("PLMST1"), (std::vector<std::pair<int, std::string>> { { 1, "progress" } }));
    EXPECT_TRUE(closed("PLMST1"));
}

TEST_F(RecordStoreLayerTest, AWriteReplacesTheOldRecordsWithNewerOnes)
{
    ASSERT_TRUE(layer.setRecordStoreDataMult(records({ "a", "b" }), 0));

    // The null entry is not stored. The new records get ids 3 and 4 after the old 1 and 2, which
    // are then gone, so the new records are added before the old ones are removed.
    ASSERT_TRUE(layer.setRecordStoreDataMult(records({ "c", nullptr, "d" }), 0));

    EXPECT_EQ(contents("PLMST1"), (std::vector<std::pair<int, std::string>> { { 3, "c" }, { 4, "d" } }));
    JavaPtr<JArray<JavaPtr<JArray<signed char>>>> all = layer.getRecordStoreDataMult(0);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->length, 2);
    EXPECT_EQ(text(all->span()[0]), "c");
    // The single-record read returns the store's first record, "c".
    EXPECT_EQ(text(layer.getRecordStoreData(0)), "c");
    EXPECT_TRUE(closed("PLMST1"));
}

TEST_F(RecordStoreLayerTest, AFailedWriteKeepsTheOldContentAndRemovesWhatItAdded)
{
    struct Case {
        int failingRewrite; // each added record rewrites the store file once
        const char* message;
    };
    for (const Case& c : { Case { 1, "ERROR: Problem saving out data 1 (index 0, length 3) to recordstore #8" },
             Case { 2, "ERROR: Problem saving out data 1 (index 1, length 4) to recordstore #8" } }) {
        SCOPED_TRACE(c.failingRewrite);
        log.clear();
        FileFaults::disarm();
        // Each round first writes "old" with faults off. The previous round's closed() deleted the
        // store, so this creates it afresh.
        ASSERT_TRUE(layer.setRecordStoreData(bytes("old"), 0));
        std::vector<std::pair<int, std::string>> before = contents("PLMST1");
        FileFaults::arm();
        // With 1, the first rename fails, so adding "new" (index 0, length 3) fails. With 2, "new"
        // is already in and adding "next" (index 1, length 4) fails, so "new" has to be taken out
        // again.
        FileFaults::failAt(FileFaults::Rename, c.failingRewrite);

        EXPECT_FALSE(layer.setRecordStoreDataMult(records({ "new", "next" }), 0));

        FileFaults::disarm();
        EXPECT_EQ(contents("PLMST1"), before);
        // A failed write logs exactly one line, the message followed by flags 8.
        EXPECT_EQ(log, std::vector<std::string> { c.message });
        EXPECT_TRUE(closed("PLMST1"));
    }
}

TEST_F(RecordStoreLayerTest, StoresAndIndexesOutsideTheTableAreRefused)
{
    // Only data index 0 is accepted by the four data calls; the store calls further down accept
    // only stores 0 and 1.
    for (int index : { -1, 1, 2, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(layer.setRecordStoreData(bytes("x"), index));
        EXPECT_FALSE(layer.setRecordStoreDataMult(records({ "x" }), index));
        EXPECT_FALSE(layer.getRecordStoreData(index));
        EXPECT_FALSE(layer.getRecordStoreDataMult(index));
    }
    for (int store : { -1, 2, 7 }) {
        EXPECT_FALSE(layer.accessRecordStoreWrite(store));
        EXPECT_FALSE(layer.accessRecordStoreRead(store));
    }
    // None of the refused calls left a store file behind.
    EXPECT_TRUE(RecordStore::listRecordStores() == nullptr || RecordStore::listRecordStores()->length == 0);
}

TEST_F(RecordStoreLayerTest, NothingBufferedWritesNothing)
{
    // With no buffered records, writing either store returns false and creates no store.
    EXPECT_FALSE(layer.accessRecordStoreWrite(1));
    EXPECT_FALSE(layer.accessRecordStoreWrite(0));
    EXPECT_TRUE(RecordStore::listRecordStores() == nullptr || RecordStore::listRecordStores()->length == 0);

    // Both buffers are filled directly, then flushed together.
    layer.recordstore_buffers[0] = records({ "zero" });
    layer.recordstore_buffers[1] = records({ "one" });
    layer.accessAllRecordStoresWrite();

    // Store 0 holds buffer 0's record, while data index 0 reads store 1, which holds "one".
    EXPECT_EQ(text(layer.accessRecordStoreRead(0)->span()[0]), "zero");
    EXPECT_EQ(text(layer.getRecordStoreData(0)), "one");
    // Writing empties both buffers.
    EXPECT_FALSE(layer.recordstore_buffers[0]);
    EXPECT_FALSE(layer.recordstore_buffers[1]);
}

} // namespace
