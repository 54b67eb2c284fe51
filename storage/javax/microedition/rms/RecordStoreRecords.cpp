// Record operations, listeners and enumerations of an open store. Reads scan the file; changes go through
// replaceRSFileChunk and notify the listeners only once the new file is in place.
#include "java/io/File.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/System.h"
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include "javax/microedition/rms/RecordEnumerationImpl.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreLock.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <cstring>

namespace javax::microedition::rms {

using ::java::io::File;
using ::java::lang::ArrayIndexOutOfBoundsException;
using ::java::lang::String;

namespace {

    // The caller's range is checked before anything is read or written. A null array is an empty record.
    void checkRecordArguments(const JavaPtr<JArray<signed char>, true>& data, int offset, int numBytes)
    {
        // A negative count is refused before the null check, so a null array with numBytes -1
        // still raises ArrayIndexOutOfBoundsException.
        if (numBytes < 0)
            throw ArrayIndexOutOfBoundsException();
        if (!data) {
            // A null array is accepted only for an empty record (numBytes 0).
            if (numBytes > 0)
                throw ::java::lang::NullPointerException();
            return;
        }
        // Written as offset > length - numBytes so that no sum can overflow: with length 10 and
        // numBytes 4, offsets 0 to 6 pass and offset 7 throws.
        if (offset < 0 || offset > data->length - numBytes)
            throw ArrayIndexOutOfBoundsException();
    }

    // Adds one through unsigned arithmetic, so INT_MAX wraps to INT_MIN without signed overflow;
    // record IDs and the store version both step this way.
    int nextInSequence(int value) { return static_cast<int>(static_cast<unsigned>(value) + 1u); }

} // namespace

JavaPtr<JArray<signed char>, true> RecordStore::buildChunk(
    int recordID, JavaPtr<Bytes, true> data, int offset, int numBytes)
{
    // A null array or an empty record gives no source pointer, so recordChunk copies nothing;
    // offset was already checked against the array.
    const signed char* from = data && numBytes > 0 ? data->span() + offset : nullptr;
    return StoreFileFormat::recordChunk(recordID, from, numBytes, formatVersion);
}

// Returns the file offset where the record's chunk starts and puts its data in *data, or -1 when
// the ID is not in the index.
int RecordStore::findRecord(int recordID, JavaPtr<Bytes, true>* data)
{
    // A second try walks the file again: it changed without its identity showing it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        index.refresh(*this);
        const RecordIndex::Entry* entry = index.find(recordID);
        if (!entry)
            return -1;
        // A null read means the indexed entry no longer matches the file, so the index is dropped
        // and rebuilt on the next pass.
        if (JavaPtr<Bytes, true> read = RecordIndex::read(*this, *entry)) {
            *data = read;
            return entry->position;
        }
        index.forget();
    }
    return -1;
}

int RecordStore::addRecord(JavaPtr<Bytes, true> data, int offset, int numBytes)
{
    // getRecord(id, buffer, offset) takes this lock and then calls getRecord, which takes it
    // again.
    RecordStoreLock lock;
    requireOpen();
    checkRecordArguments(data, offset, numBytes);
    // The new record takes the current next ID; the offset of -1 passed below appends its chunk at
    // the end of the file.
    int id = nextRecordID;
    JavaPtr<Bytes, true> chunk = buildChunk(id, data, offset, numBytes);
    // Raised first so that the rewritten header carries it.
    nextRecordID = nextInSequence(id);
    if (!replaceRSFileChunk(this, -1, 0, chunk)) {
        // The counter goes back on failure, so the next add hands out the refused ID again.
        nextRecordID = id;
        throw RecordStoreFullException();
    }
    // Listeners hear of the change only after replaceRSFileChunk has put the new file in place;
    // kind 0 is an add.
    recordChanged(0, id);
    return id;
}

void RecordStore::setRecord(int recordID, JavaPtr<Bytes, true> newData, int offset, int numBytes)
{
    RecordStoreLock lock;
    requireOpen();
    checkRecordArguments(newData, offset, numBytes);
    JavaPtr<Bytes, true> old;
    int position = findRecord(recordID, &old);
    if (position == -1)
        throw InvalidRecordIDException();
    JavaPtr<Bytes, true> chunk = buildChunk(recordID, newData, offset, numBytes);
    // The whole old chunk is cut: its data plus ID, length and, in format 1, checksum. For
    // example, 5 data bytes in format 1 remove 17 bytes.
    int removeLength = old->length + StoreFileFormat::chunkOverhead(formatVersion);
    if (!replaceRSFileChunk(this, position, removeLength, chunk))
        throw RecordStoreFullException();
    recordChanged(1, recordID);
}

void RecordStore::deleteRecord(int recordID)
{
    RecordStoreLock lock;
    requireOpen();
    JavaPtr<Bytes, true> old;
    int position = findRecord(recordID, &old);
    if (position == -1)
        throw InvalidRecordIDException();
    int removeLength = old->length + StoreFileFormat::chunkOverhead(formatVersion);
    // The old chunk is replaced by an empty array, so only the cut happens; a failed rewrite
    // raises RecordStoreException here, not RecordStoreFullException.
    if (!replaceRSFileChunk(this, position, removeLength, new Bytes()))
        throw RecordStoreException();
    recordChanged(2, recordID);
}

JavaPtr<JArray<signed char>, true> RecordStore::getRecord(int recordID)
{
    RecordStoreLock lock;
    requireOpen();
    JavaPtr<Bytes, true> data;
    if (findRecord(recordID, &data) == -1)
        throw InvalidRecordIDException();
    return data;
}

int RecordStore::getRecord(int recordID, JavaPtr<Bytes, true> buffer, int offset)
{
    RecordStoreLock lock;
    // The record is read first, so an unknown ID or a closed store raises before the buffer is
    // checked.
    JavaPtr<Bytes, true> data = getRecord(recordID);
    if (!buffer)
        throw ::java::lang::NullPointerException();
    // Each test avoids overflow: with buffer length 10 and offset 4, records up to 6 bytes fit and
    // a 7-byte record throws.
    if (offset < 0 || offset > buffer->length || data->length > buffer->length - offset)
        throw ArrayIndexOutOfBoundsException();
    // An empty record copies nothing and returns 0.
    if (data->length > 0)
        memcpy(buffer->span() + offset, data->span(), size_t(data->length));
    return data->length;
}

int RecordStore::getRecordSize(int recordID)
{
    RecordStoreLock lock;
    requireOpen();
    JavaPtr<Bytes, true> data;
    if (findRecord(recordID, &data) == -1)
        throw InvalidRecordIDException();
    return data->length;
}

int RecordStore::getNumRecords()
{
    RecordStoreLock lock;
    requireOpen();
    // The count is the length of the array getRecordIDs returns; no separate counter is kept.
    return getRecordIDs()->length;
}

int RecordStore::getNextRecordID()
{
    RecordStoreLock lock;
    requireOpen();
    return nextRecordID;
}

int RecordStore::getSize()
{
    RecordStoreLock lock;
    // Measured from the file on disk, so the header, the name and every chunk's overhead count
    // toward the size.
    JavaPtr<File, true> file = jnew<File>(fileName);
    return static_cast<int>(file->length());
}

int RecordStore::getSizeAvailable() { return 0; }

int RecordStore::getVersion()
{
    RecordStoreLock lock;
    return version;
}

long long RecordStore::getLastModified()
{
    RecordStoreLock lock;
    return lastModified;
}

JavaPtr<String, true> RecordStore::getName()
{
    RecordStoreLock lock;
    return name;
}

JavaPtr<RecordEnumeration, true> RecordStore::enumerateRecords(
    JavaPtr<RecordFilter, true>, JavaPtr<RecordComparator, true>, bool keepUpdated)
{
    RecordStoreLock lock;
    // Filter and comparator are not passed on: enumerations cover every record in file order.
    JavaPtr<RecordEnumerationImpl, true> enumeration = new RecordEnumerationImpl(this, nullptr, nullptr);
    enumeration->keepUpdated(keepUpdated);
    return enumeration;
}

void RecordStore::addRecordListener(JavaPtr<RecordListener, true> listener)
{
    RecordStoreLock lock;
    // With no listener array, nothing is registered; a listener already in the array is not added
    // twice.
    if (!listeners)
        return;
    for (int i = 0; i < listeners->length; ++i) {
        if ((*listeners)[i] == listener)
            return;
    }
    listeners->append(listener);
}

void RecordStore::removeRecordListener(JavaPtr<RecordListener, true> listener)
{
    RecordStoreLock lock;
    if (!listeners)
        return;
    // A fresh array replaces the old one, so a walk in recordChanged over the previous array is
    // left untouched; every entry equal to listener is dropped.
    JavaPtr<JArray<JavaPtr<RecordListener, true>>, true> kept = new JArray<JavaPtr<RecordListener, true>>();
    for (int i = 0; i < listeners->length; ++i) {
        if (!((*listeners)[i] == listener))
            kept->append((*listeners)[i]);
    }
    listeners = kept;
}

void RecordStore::recordChanged(int kind, int recordID)
{
    RecordStoreLock lock;
    // A listener may add or remove listeners; the list being walked stays as it was.
    JavaPtr<JArray<JavaPtr<RecordListener, true>>, true> list = listeners;
    for (int i = 0; list && i < list->length; ++i) {
        JavaPtr<RecordListener, true> listener = (*list)[i];
        if (!listener)
            continue;
        // Kind 0 is an add, 1 a change and 2 a delete; any other value notifies no one but still
        // advances the version below.
        if (kind == 0)
            listener->recordAdded(this, recordID);
        else if (kind == 1)
            listener->recordChanged(this, recordID);
        else if (kind == 2)
            listener->recordDeleted(this, recordID);
    }
    // Version and time advance only after every listener has returned, by the same wrapping step
    // as record IDs.
    version = nextInSequence(version);
    lastModified = ::java::lang::System::currentTimeMillis();
}

} // namespace javax::microedition::rms
