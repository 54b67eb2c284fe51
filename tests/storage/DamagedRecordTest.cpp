// One damaged record in a store file. A record whose checksum fails is absent from every view of the store:
// getRecordIDs, getNumRecords, enumerations and getRecord agree. Damage to its data, ID, length or checksum
// costs only that record: the reader finds the next chunk that checks out.
#include "StoreTestSupport.h"
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include <algorithm>
#include <map>

using namespace javax::microedition::rms;

namespace {

using DamagedRecord = StoreDirectory;

struct Record {
    int id;
    std::string text;
};

// Data lengths chosen so that no run of whole chunks is a power of two bytes long: a length with one bit
// flipped never happens to end on a later chunk's boundary.
const std::vector<Record> kRecords = {
    { 1, "record one" },
    { 2, "the second record" },
    { 3, "third." },
    { 4, "a fourth, longer record here" },
    { 5, "number five" },
};

// What each view of the store shows, as ID -> text.
struct Views {
    std::vector<int> ids;
    int count = 0;
    std::vector<int> enumerated;
    std::map<int, std::string> read; // every ID of the store's range that getRecord could read
};

Views viewsOf(RecordStore& store)
{
    Views v;
    JavaPtr<JArray<int>> ids = store.getRecordIDs();
    v.ids.assign(ids->data, ids->data + ids->length);
    v.count = store.getNumRecords();
    JavaPtr<RecordEnumeration> e = store.enumerateRecords(nullptr, nullptr, false);
    while (e->hasNextElement())
        v.enumerated.push_back(e->nextRecordId());
    for (int id = 1; id < store.getNextRecordID(); ++id) {
        try {
            v.read[id] = textOf(store.getRecord(id));
        } catch (InvalidRecordIDException&) {
        }
    }
    return v;
}

// Every single-bit flip in every byte of the record chunks.
TEST_F(DamagedRecord, EveryBitFlipCostsOnlyTheRecord)
{
    StoreFileBuilder builder;
    builder.header("damaged", 0, 0, 6);
    std::vector<size_t> starts;
    for (const Record& r : kRecords) {
        starts.push_back(builder.bytes.size());
        builder.record(r.id, r.text);
    }
    const ByteVector intact = builder.bytes;
    starts.push_back(intact.size());

    int cases = 0;
    for (size_t k = 0; k < kRecords.size(); ++k) {
        for (size_t at = starts[k]; at < starts[k + 1]; ++at) {
            for (int bit = 0; bit < 8; ++bit, ++cases) {
                SCOPED_TRACE(testing::Message()
                    << "record " << kRecords[k].id << ", byte " << at - starts[k] << ", bit " << bit);
                ByteVector damaged = intact;
                damaged[at] ^= uint8_t(1 << bit);
                RecordStore::tidyUp();
                writeFile("rs_1", damaged);
                JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("damaged"), false);

                std::vector<int> expectedIDs;
                std::map<int, std::string> expectedRead;
                for (size_t j = 0; j < kRecords.size(); ++j) {
                    if (j == k)
                        continue;
                    expectedIDs.push_back(kRecords[j].id);
                    expectedRead[kRecords[j].id] = kRecords[j].text;
                }
                Views v = viewsOf(*store);
                ASSERT_EQ(v.ids, expectedIDs);
                ASSERT_EQ(v.count, int(expectedIDs.size()));
                ASSERT_EQ(v.enumerated, expectedIDs);
                ASSERT_EQ(v.read, expectedRead);
            }
        }
    }
    EXPECT_GT(cases, 500);
}

// The store stays usable around a damaged record: changes to the other records work, and the damaged record's
// ID cannot be changed or deleted. The first change writes the file anew without the damaged chunk, which
// stays byte for byte in the copy kept beside the store.
TEST_F(DamagedRecord, ChangesAroundADamagedRecordKeepTheOthers)
{
    StoreFileBuilder builder;
    builder.header("damaged", 0, 0, 4).record(1, "first").record(2, "hurt", 5).record(3, "third");
    writeFile("rs_1", builder.bytes);
    JavaPtr<RecordStore> store = RecordStore::openRecordStore(jstr("damaged"), false);

    EXPECT_EQ(store->addRecord(jbytes("fourth"), 0, 6), 4);
    store->setRecord(3, jbytes("third, changed"), 0, 14);
    store->deleteRecord(1);
    EXPECT_THROW(store->setRecord(2, jbytes("x"), 0, 1), InvalidRecordIDException);
    EXPECT_THROW(store->deleteRecord(2), InvalidRecordIDException);

    RecordStore::tidyUp();
    store = RecordStore::openRecordStore(jstr("damaged"), false);
    Views v = viewsOf(*store);
    EXPECT_EQ(v.ids, (std::vector<int> { 3, 4 }));
    EXPECT_EQ(v.count, 2);
    EXPECT_EQ(v.enumerated, v.ids);
    EXPECT_EQ(v.read, (std::map<int, std::string> { { 3, "third, changed" }, { 4, "fourth" } }));
    ByteVector file = readFile("rs_1.damaged");
    size_t hurtAt = StoreFileBuilder().header("damaged", 0, 0, 4).record(1, "first").bytes.size();
    ByteVector chunk(builder.bytes.begin() + long(hurtAt), builder.bytes.begin() + long(hurtAt) + 16);
    EXPECT_EQ(intAt(chunk, 0), 2);
    EXPECT_TRUE(std::search(file.begin(), file.end(), chunk.begin(), chunk.end()) != file.end());
    EXPECT_EQ(file, builder.bytes);
    EXPECT_EQ(readFile("rs_1").size(),
        StoreFileBuilder().header("damaged", 0, 0, 5).record(3, "third, changed").record(4, "fourth").bytes.size());
}

} // namespace
