// A data folder of several store files at once, from arbitrary bytes: stores, temporaries left by a killed
// writer, damaged copies kept aside ("rs_N.damaged.M") and files that are none of these. The input is a list
// of files, each a name byte (one of the names below), a 16-bit big-endian length and that many bytes.
// Every store the listing names opens by that name and reads whole, or is reported as lost with a kept copy; a store
// saved among them then lists, and reads back what was written, after a restart.
#include "FuzzDataDirectory.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreException.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace javax::microedition::rms;

namespace {

const char* const kNames[] = { "rs_1", "rs_2", "rs_3", "rs_12", "rs_tmp0", "rs_tmp1", "rs_tmp2", "rs_1.damaged.1",
    "rs_1.damaged.2", "rs_2.damaged.1", "rs_0", "rs_x", "rs_", "notes" };
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

using fuzzsupport::check;

using Name = JavaPtr<java::lang::String, true>;

// The listed names as the list gives them: a name need not be Latin-1, so it is never narrowed.
std::vector<Name> listed()
{
    std::vector<Name> names;
    JavaPtr<JArray<Name>, true> list = RecordStore::listRecordStores();
    for (int i = 0; list && i < list->length; ++i) {
        check((*list)[i] != nullptr);
        names.push_back((*list)[i]);
    }
    return names;
}

bool isListed(const char* name)
{
    for (const Name& listedName : listed())
        if (std::strcmp(listedName->val(), name) == 0)
            return true;
    return false;
}

// Opens a listed store by its name and reads every record it lists. A listed store whose file holds nothing
// readable is not found, but only with its damage noted and its bytes kept, so the caller can say what was lost.
void readWhole(const Name& name)
{
    JavaPtr<RecordStore, true> store;
    try {
        store = RecordStore::openRecordStore(name, false);
    } catch (RecordStoreException&) {
        check(RecordStore::damagedCopyOf(name) != nullptr);
        return;
    }
    check(store->getName()->equals(name));
    JavaPtr<JArray<int>, true> ids = store->getRecordIDs();
    check(ids->length == store->getNumRecords());
    try {
        for (int i = 0; i < ids->length; ++i)
            check(store->getRecord((*ids)[i]) == nullptr || store->getRecordSize((*ids)[i]) >= 0);
    } catch (RecordStoreException&) {
        abort();
    }
    store->closeRecordStore();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzzsupport::dataDirectory("rsdirfuzz");
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    for (size_t at = 0, files = 0; at + 3 <= size && files < 16; ++files) {
        const char* name = kNames[data[at] % kNameCount];
        size_t length = std::min(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        FILE* f = fopen((dir + "/" + name).c_str(), "wb");
        check(f != nullptr);
        if (length)
            check(fwrite(data + at + 3, 1, length, f) == length);
        fclose(f);
        at += 3 + length;
    }

    for (const Name& name : listed())
        readWhole(name);
    RecordStore::tidyUp();

    // A save among whatever else is there lands where the next run finds it.
    const signed char bytes[4] = { 9, -8, 7, 0 };
    int id = 0;
    try {
        JavaPtr<RecordStore, true> store = RecordStore::openRecordStore(jstr("PLMST1"), true);
        JavaPtr<JArray<signed char>, true> record = new JArray<signed char>(4);
        memcpy(record->data, bytes, 4);
        id = store->addRecord(record, 0, 4);
        store->closeRecordStore();
    } catch (RecordStoreException&) {
        abort();
    }
    RecordStore::tidyUp();
    check(isListed("PLMST1"));
    try {
        JavaPtr<RecordStore, true> store = RecordStore::openRecordStore(jstr("PLMST1"), false);
        JavaPtr<JArray<signed char>, true> back = store->getRecord(id);
        check(back && back->length == 4 && memcmp(back->data, bytes, 4) == 0);
        store->closeRecordStore();
    } catch (RecordStoreException&) {
        abort();
    }
    RecordStore::tidyUp();
    return 0;
}
