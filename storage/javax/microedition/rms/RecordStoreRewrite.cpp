// The rewrite of a store file: the file is copied into a temporary file with removeLength bytes at the
// insertion point replaced by the new chunk, the copied header carrying the store's new version, time, next
// record ID and checksum; then the temporary file replaces the store file (TemporaryStoreFile). The store
// file itself is never written in place, so a failure at any point leaves it as it was.
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/lang/System.h"
#include "javax/microedition/rms/DamagedStoreFiles.h"
#include "javax/microedition/rms/RecordScan.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreLock.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/TemporaryStoreFile.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace javax::microedition::rms {

using ::java::io::File;
using ::java::io::FileInputStream;

namespace {

    constexpr int COPY_BUFFER_SIZE = 1000;

    bool readFully(FileInputStream& in, JavaPtr<JArray<signed char>, true>& buffer, int count)
    {
        for (int got = 0; got < count;) {
            int n = in.read(buffer, got, count - got);
            if (n <= 0)
                return false;
            got += n;
        }
        return true;
    }

    // A change that would make the store file larger than any store is refused: the store is full.
    bool fitsInStoreFile(long long newLength)
    {
        if (newLength <= StoreFileFormat::MAX_FILE_SIZE)
            return true;
        TemporaryStoreFile::noteFailure(EFBIG);
        return false;
    }

} // namespace

bool RecordStore::replaceRSFileChunk(
    JavaPtr<RecordStore, true> store, int offset, int removeLength, JavaPtr<Bytes, true> chunk)
{
    RecordStoreLock lock;
    // A copy would carry the damage along, and an append after a cut tail would land where no reader finds
    // it: such a file is written anew instead.
    store->index.refresh(*store);
    if (store->damaged || store->index.damaged())
        return rebuildStoreFile(store, offset, removeLength, chunk);
    long long fileLength = jnew<File>(store->fileName)->length();
    if (fileLength < 0 || fileLength > StoreFileFormat::MAX_FILE_SIZE)
        return false;
    int length = static_cast<int>(fileLength);
    int insertAt = offset < 0 ? length : std::min(length, offset);
    removeLength = std::clamp(removeLength, 0, length - insertAt);
    const int chunkLength = chunk ? chunk->length : 0;
    if (!fitsInStoreFile(static_cast<long long>(length) - removeLength + chunkLength))
        return false;
    // The header is patched on the way, so it must be there whole: a shorter file is damaged.
    int headerLength = StoreFileFormat::headerLength(store->formatVersion);
    if (insertAt < headerLength)
        return false;

    JavaPtr<FileInputStream, true> in = jnew<FileInputStream>(jnew<File>(store->fileName));
    JavaPtr<Bytes, true> buffer = new Bytes(COPY_BUFFER_SIZE);
    TemporaryStoreFile temp;
    bool headerDone = false;
    auto copy = [&](int count) {
        while (count > 0) {
            int step = std::min(count, COPY_BUFFER_SIZE);
            if (!readFully(*in, buffer, step))
                return false;
            if (!headerDone) {
                store->version = static_cast<int>(static_cast<unsigned>(store->version) + 1u);
                store->lastModified = ::java::lang::System::currentTimeMillis();
                StoreFileFormat::patchHeader(buffer->span(), store->formatVersion, store->version, store->lastModified,
                    store->nextRecordID, store->name);
                headerDone = true;
            }
            if (!temp.write(buffer, 0, step))
                return false;
            count -= step;
        }
        return true;
    };
    if (!copy(insertAt))
        return false;
    if (chunk && chunk->length > 0 && !temp.write(chunk, 0, chunk->length))
        return false;
    if (in->skip(removeLength) != removeLength)
        return false;
    if (!copy(length - insertAt - removeLength))
        return false;
    in->close();
    // Whether or not the rename lands, the next use walks the file again.
    store->index.forget();
    return temp.commitTo(store->fileName);
}

} // namespace javax::microedition::rms

namespace javax::microedition::rms {

bool RecordStore::rebuildStoreFile(JavaPtr<RecordStore, true> store, int offset, int, JavaPtr<Bytes, true> chunk)
{
    using ::java::lang::String;
    // The bytes about to be dropped are kept first; without that copy nothing is rewritten.
    JavaPtr<String, true> copy = DamagedStoreFiles::keepCopy(store->fileName);
    if (!copy)
        return false;
    DamagedStoreFiles::note(store->name, copy);
    store->version = static_cast<int>(static_cast<unsigned>(store->version) + 1u);
    store->lastModified = ::java::lang::System::currentTimeMillis();
    JavaPtr<Bytes, true> header = StoreFileFormat::storeHeader(
        store->name, store->formatVersion, store->version, store->lastModified, store->nextRecordID);
    TemporaryStoreFile temp;
    if (!temp.write(header, 0, header->length))
        return false;
    JavaPtr<FileInputStream, true> in = jnew<FileInputStream>(jnew<File>(store->fileName));
    // An added record's ID was the bound of every listing so far, and the header already carries the next one.
    // The scan keeps that bound, so a chunk the damage hid stays out (the damaged copy keeps it) rather than come
    // to light with the added record's ID.
    const int nextID = store->nextRecordID;
    if (offset < 0 && chunk && chunk->length >= 4) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(chunk->data);
        store->nextRecordID
            = static_cast<int>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    }
    RecordScan scan(*store, in);
    store->nextRecordID = nextID;
    bool replaced = offset < 0;
    long long written = header->length;
    while (scan.next()) {
        JavaPtr<Bytes, true> bytes = scan.chunk();
        if (!bytes)
            return false; // the file ended under the reader
        // The changed or deleted record is the one whose chunk starts where the caller found it.
        if (offset >= 0 && scan.position() == offset) {
            bytes = chunk;
            replaced = true;
        }
        if (bytes && bytes->length > 0 && !temp.write(bytes, 0, bytes->length))
            return false;
        written += bytes ? bytes->length : 0;
    }
    in->close();
    if (!replaced)
        return false;
    if (offset < 0 && chunk && chunk->length > 0 && !temp.write(chunk, 0, chunk->length))
        return false;
    written += offset < 0 && chunk ? chunk->length : 0;
    if (!fitsInStoreFile(written))
        return false;
    store->index.forget();
    if (!temp.commitTo(store->fileName))
        return false;
    store->damaged = false;
    store->recordsStart = -1;
    return true;
}

} // namespace javax::microedition::rms
