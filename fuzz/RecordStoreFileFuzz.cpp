// A record-store file of arbitrary bytes. The name lookup reads its header; when it names a store, the store
// is opened, every record is listed and read (directly and through an enumeration), and a record is added and
// one deleted, so the rewrite copies the damaged file too. Failures must be the record-store exceptions; reads
// must agree with each other: every listed record is readable.
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreException.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace javax::microedition::rms;

namespace {

const std::string& dataDirectory()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/plimsett-rsfuzz-XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        setSavePathIs(pattern);
        atexit([] { std::filesystem::remove_all(savePathIs()); });
        return std::string(pattern);
    }();
    return dir;
}

void check(bool ok)
{
    if (!ok)
        abort();
}

void exercise(JavaPtr<RecordStore> store)
{
    JavaPtr<JArray<int>> ids = store->getRecordIDs();
    check(store->getNumRecords() == ids->length);
    // Every listed record can be read: a damaged one is not listed.
    try {
        for (int i = 0; i < ids->length; ++i) {
            JavaPtr<JArray<signed char>> data = store->getRecord(ids->data[i]);
            check(data->length == store->getRecordSize(ids->data[i]));
        }
        JavaPtr<RecordEnumeration> e = store->enumerateRecords(nullptr, nullptr, false);
        check(e->numRecords() == ids->length);
        while (e->hasNextElement())
            e->nextRecord();
    } catch (RecordStoreException&) {
        abort();
    }
    int readable = ids->length > 0 ? ids->data[0] : -1;
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(3);
    try {
        // A damaged header may hand out an ID already in the file; then the older chunk is the one found.
        int added = store->addRecord(bytes, 0, 3);
        check(store->getRecordSize(added) >= 0);
    } catch (RecordStoreException&) {
    }
    if (readable != -1) {
        try {
            store->deleteRecord(readable);
        } catch (RecordStoreException&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = dataDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    FILE* f = fopen((dir + "/rs_1").c_str(), "wb");
    if (!f)
        abort();
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);

    JavaPtr<java::lang::String> name = RecordStore::getRecordStoreName(jstr("rs_1"));
    if (name->length() > 0) {
        try {
            exercise(RecordStore::openRecordStore(name, false));
        } catch (RecordStoreException&) {
        }
    }
    RecordStore::tidyUp();
    return 0;
}
