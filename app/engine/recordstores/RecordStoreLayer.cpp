/*
 * Moves byte records between the per-store buffers and the platform record stores. The data calls
 * put an array in the buffer of store index + 1 and write it at once, while reads go straight to
 * the store. Every access opens the store by a name built from the prefix source, works on it and
 * closes it whatever happened, so no store handle outlives a call. A write's failure reason is
 * kept as text, and writeNews compares that text with what the user was last told.
 */
#include "engine/recordstores/RecordStoreLayer.h"
#include "java/lang/Exception.h"
#include "javax/microedition/rms/RecordEnumeration.h"
#include "javax/microedition/rms/RecordStore.h"
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

using javax::microedition::rms::RecordEnumeration;
using javax::microedition::rms::RecordStore;

namespace {

    // Every record ID of the store in enumeration order; the enumeration is released before returning.
    std::vector<int> recordIds(const JavaPtr<RecordStore>& store)
    {
        std::vector<int> ids;
        JavaPtr<RecordEnumeration> e = store->enumerateRecords(nullptr, nullptr, false);
        if (!e)
            return ids;
        try {
            while (e->hasNextElement())
                ids.push_back(e->nextRecordId());
        } catch (java::lang::Exception&) {
            // The enumeration is destroyed on the failing path too, then the exception goes on to
            // the caller's handler.
            e->destroy();
            throw;
        }
        e->destroy();
        return ids;
    }

    void closeQuietly(const JavaPtr<RecordStore>& store)
    {
        if (!store)
            return;
        try {
            store->closeRecordStore();
        } catch (java::lang::Exception&) {
            // The result of the call stands; the store object stays known for later opens.
        }
    }

    bool validStore(int store) { return store >= 0 && store < RecordStoreLayer::kStores; }

    // Data index 0 is store 1; store 0 has a buffer but no data index.
    bool validIndex(int index) { return index == 0; }

} // namespace

RecordStoreLayer::RecordStoreLayer(PrefixSource prefix, DebugLog debug)
    : m_prefix(std::move(prefix))
    , m_debug(std::move(debug))
{
}

JavaPtr<java::lang::String> RecordStoreLayer::storeName(int store)
{
    // With no prefix source, or a null prefix, the name starts with the text "null", as Java
    // string concatenation does; prefix "game" and store 1 give "game1".
    JavaPtr<String> prefix = m_prefix ? m_prefix() : nullptr;
    return jstr(((prefix ? prefix->val() : std::string("null")) + std::to_string(store)).c_str());
}

bool RecordStoreLayer::setRecordStoreData(Bytes data, int index)
{
    if (!validIndex(index))
        return false;
    // A single record becomes a one-element array so it goes through the same multi-record write;
    // the buffer keeps the array after the write, and only accessAllRecordStoresWrite clears
    // buffers.
    Records one = new JArray<Bytes>(1);
    one->span()[0] = data;
    recordstore_buffers[size_t(index + 1)] = one;
    return accessRecordStoreWrite(index + 1);
}

bool RecordStoreLayer::setRecordStoreDataMult(Records records, int index)
{
    if (!validIndex(index))
        return false;
    recordstore_buffers[size_t(index + 1)] = records;
    return accessRecordStoreWrite(index + 1);
}

RecordStoreLayer::Bytes RecordStoreLayer::getRecordStoreData(int index)
{
    if (!validIndex(index))
        return nullptr;
    Records records = accessRecordStoreRead(index + 1);
    if (!records || records->length < 1)
        return nullptr;
    return records->span()[0];
}

RecordStoreLayer::Records RecordStoreLayer::getRecordStoreDataMult(int index)
{
    if (!validIndex(index))
        return nullptr;
    return accessRecordStoreRead(index + 1);
}

void RecordStoreLayer::accessAllRecordStoresWrite()
{
    // Each buffer is dropped whatever its write returned, so a buffer whose write failed is gone
    // too.
    for (int store = 0; store < kStores; ++store) {
        accessRecordStoreWrite(store);
        recordstore_buffers[size_t(store)] = nullptr;
    }
}

bool RecordStoreLayer::accessRecordStoreWrite(int store)
{
    if (!validStore(store))
        return false;
    Records buffers = recordstore_buffers[size_t(store)];
    if (!buffers)
        return false;
    JavaPtr<RecordStore> rs;
    int minNew = INT_MAX;
    // maxOld -1 means the store held no records before this write, minNew INT_MAX means nothing
    // was added yet, and k stays on the record being added so the log can name it.
    int maxOld = -1;
    int k = 0;
    bool result = false;
    RecordStore::takeWriteFailure(); // a reason left from an earlier failure is not this write's
    try {
        rs = RecordStore::openRecordStore(storeName(store), true);
        if (rs) {
            // maxOld becomes the highest ID present before any add, so every ID at or below it is
            // old and every ID above it is new.
            if (rs->getNumRecords() > 0)
                for (int id : recordIds(rs))
                    maxOld = std::max(maxOld, id);
            for (k = 0; k < buffers->length; ++k) {
                Bytes record = buffers->span()[k];
                if (!record)
                    continue;
                // minNew keeps the lowest ID addRecord returned. Example: old IDs 3 and 4 give
                // maxOld 4; two new records added as 5 and 6 give minNew 5.
                minNew = std::min(minNew, rs->addRecord(record, 0, record->length));
            }
            // Old records go only after every new one is in; in the example IDs 3 and 4 are
            // deleted and 5 and 6 stay.
            if (maxOld != -1)
                for (int id : recordIds(rs))
                    if (id <= maxOld)
                        rs->deleteRecord(id);
            result = true;
        }
    } catch (java::lang::Exception&) {
        // A failure after the add loop leaves k at the buffer length, so the log reports the
        // length as "none".
        Bytes failed = k < buffers->length ? buffers->span()[k] : nullptr;
        std::string length = failed ? std::to_string(failed->length) : std::string("none");
        if (m_debug)
            m_debug(jstr(("ERROR: Problem saving out data " + std::to_string(store) + " (index " + std::to_string(k)
                        + ", length " + length + ") to recordstore")
                             .c_str()),
                PARAM_VZ_DEBUGFLAG_RECORDSTORE);
        int error = RecordStore::takeWriteFailure();
        m_writeFailure = error ? std::strerror(error) : "the store file could not be written";
        // The roll-back below leaves the old records; a store opened anew, or none, held none to keep.
        m_keptRecords = maxOld != -1;
        // The roll-back deletes every ID at or above minNew, in the example 5 and 6; with nothing
        // added, minNew is still INT_MAX and nothing is deleted.
        if (rs && minNew != INT_MAX) {
            try {
                for (int id : recordIds(rs))
                    if (id >= minNew)
                        rs->deleteRecord(id);
            } catch (java::lang::Exception&) {
                // The roll-back ends here; the old records were not touched.
            }
        }
        result = false;
    }
    if (result)
        m_writeFailure.clear();
    closeQuietly(rs);
    return result;
}

RecordStoreLayer::WriteNews RecordStoreLayer::writeNews()
{
    // Example: told "" and a write fails with "No space left on device" gives Failed and marks
    // that reason told; the same failure again gives None; a success empties the reason and gives
    // WorksAgain once.
    if (m_writeFailure == m_toldFailure)
        return WriteNews::None;
    m_toldFailure = m_writeFailure;
    return m_writeFailure.empty() ? WriteNews::WorksAgain : WriteNews::Failed;
}

bool RecordStoreLayer::recordsLost(int index)
{
    if (!validIndex(index))
        return false;
    JavaPtr<RecordStore> rs;
    bool lost = false;
    try {
        rs = RecordStore::openRecordStore(storeName(index + 1), false);
        // getNextRecordID above 1 means IDs were given out before; with next ID 4 and zero records
        // the records count as lost. The store is opened without creating it, so a missing one is
        // not lost.
        lost = rs && rs->getNumRecords() == 0 && rs->getNextRecordID() > 1;
    } catch (java::lang::Exception&) {
        // A store that cannot be opened has nothing to lose here.
    }
    closeQuietly(rs);
    return lost;
}

JavaPtr<java::lang::String> RecordStoreLayer::damagedCopy(int index)
{
    return validIndex(index) ? RecordStore::damagedCopyOf(storeName(index + 1)) : nullptr;
}

JavaPtr<java::lang::String> RecordStoreLayer::keepDamagedCopy(int index)
{
    return validIndex(index) ? RecordStore::keepDamagedCopy(storeName(index + 1)) : nullptr;
}

bool RecordStoreLayer::canSave() { return RecordStore::dataDirectoryWritable(); }

RecordStoreLayer::Records RecordStoreLayer::accessRecordStoreRead(int store)
{
    if (!validStore(store))
        return nullptr;
    Records result;
    JavaPtr<RecordStore> rs;
    try {
        rs = RecordStore::openRecordStore(storeName(store), false);
        if (rs) {
            JavaPtr<RecordEnumeration> e = rs->enumerateRecords(nullptr, nullptr, false);
            if (e) {
                // The array is sized by numRecords up front; if reading fails midway the remaining
                // elements stay null, and the loop also stops at the array's end should the
                // enumeration yield more.
                result = new JArray<Bytes>(e->numRecords());
                try {
                    for (int i = 0; e->hasNextElement() && i < result->length; ++i)
                        result->span()[i] = e->nextRecord();
                } catch (java::lang::Exception&) {
                    e->destroy();
                    throw;
                }
                e->destroy();
            }
        }
    } catch (java::lang::Exception&) {
        // What was read so far stands.
    }
    closeQuietly(rs);
    return result;
}

} // namespace engine
