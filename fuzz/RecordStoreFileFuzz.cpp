// A record-store file of arbitrary bytes, opened as the quiz opens its store to save: by the name its header
// holds, or as "PLMST1" when it holds none (a damaged header may still be that store's). The open must
// succeed, whatever the bytes. Every listed record is readable, directly and through an enumeration; a record
// is added and one deleted; after a restart the store holds exactly the records read before, less the deleted
// one, plus the added one, in a file without damage.
#include "FuzzDataDirectory.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreException.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace javax::microedition::rms;

namespace {

using fuzzsupport::check;

using Records = std::map<int, std::vector<signed char>>;

// Every listed record, read directly and through an enumeration, which must agree.
Records readAll(RecordStore& store, std::vector<int>& ids)
{
    Records records;
    JavaPtr<JArray<int>> listed = store.getRecordIDs();
    check(store.getNumRecords() == listed->length);
    ids.assign(listed->data, listed->data + listed->length);
    try {
        for (int id : ids) {
            JavaPtr<JArray<signed char>> data = store.getRecord(id);
            check(data->length == store.getRecordSize(id));
            // With two chunks of one ID the first is the one read.
            records.emplace(id, std::vector<signed char>(data->data, data->data + data->length));
        }
        JavaPtr<RecordEnumeration> e = store.enumerateRecords(nullptr, nullptr, false);
        check(e->numRecords() == listed->length);
        while (e->hasNextElement())
            e->nextRecord();
    } catch (RecordStoreException&) {
        abort();
    }
    return records;
}

void exercise(JavaPtr<java::lang::String> name)
{
    JavaPtr<RecordStore> store;
    try {
        store = RecordStore::openRecordStore(name, true);
    } catch (RecordStoreException&) {
        abort(); // damage never makes a store unopenable
    }
    std::vector<int> ids;
    Records expected = readAll(*store, ids);
    const signed char bytes[3] = { 1, -2, 3 };
    JavaPtr<JArray<signed char>> added = new JArray<signed char>(3);
    memcpy(added->data, bytes, 3);
    int id = store->addRecord(added, 0, 3);
    // The ID sequence can only repeat once it has run to the largest int.
    bool fresh = !expected.count(id);
    if (fresh) {
        expected[id] = std::vector<signed char>(bytes, bytes + 3);
        check(store->getRecordSize(id) == 3);
    }
    // A record whose ID appears once is deleted, so no second chunk of the same ID comes to light.
    for (int candidate : ids) {
        if (std::count(ids.begin(), ids.end(), candidate) == 1) {
            store->deleteRecord(candidate);
            expected.erase(candidate);
            break;
        }
    }
    RecordStore::tidyUp();
    try {
        store = RecordStore::openRecordStore(name, false);
    } catch (RecordStoreException&) {
        abort();
    }
    check(!RecordStore::damagedCopyOf(name));
    std::vector<int> after;
    Records now = readAll(*store, after);
    if (fresh)
        check(now == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzzsupport::dataDirectory("rsfuzz");
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    FILE* f = fopen((dir + "/rs_1").c_str(), "wb");
    if (!f)
        abort();
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);

    JavaPtr<java::lang::String> name = RecordStore::getRecordStoreName(jstr("rs_1"));
    exercise(name->length() > 0 ? name : jstr("PLMST1"));
    RecordStore::tidyUp();
    return 0;
}
