#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/rms/RecordComparator.h"
#include "javax/microedition/rms/RecordEnumeration.h"
#include "javax/microedition/rms/RecordFilter.h"
#include "javax/microedition/rms/RecordIndex.h"
#include "javax/microedition/rms/RecordListener.h"

namespace java::io {
class DataInputStream;
class FileInputStream;
}

namespace javax::microedition::rms {

// A named record store, one file "rs_" + n in the data directory. Records are not kept in memory: the file is
// walked once for where its records stand (RecordIndex), reads read their own chunk, changes replace the file
// whole (see RecordStoreRewrite.cpp). Every operation holds the record-store lock.
class RecordStore : public ::java::lang::Object {
public:
    using String = ::java::lang::String;
    using Bytes = JArray<signed char>;

    static constexpr int RSMAGIC = 0x767a7366; // "vzsf"
    static constexpr int RS_FORMAT_VERSION = 1;
    static constexpr int AUTHMODE_PRIVATE = 0;
    static constexpr int AUTHMODE_ANY = 1;

    JavaPtr<String, true> name;
    bool isOpen = false;
    bool isValid = false;
    long long lastModified = 0;
    int nextRecordID = 0;
    int version = 0;
    int formatVersion = 0;
    JavaPtr<String, true> fileName;
    JavaPtr<JArray<JavaPtr<RecordListener, true>>, true> listeners;
    // Offset of the first record chunk in a file whose name could not be read back, or -1: found after the
    // name's terminator.
    int recordsStart = -1;
    // The file holds damage (a header rebuilt from the chunks, bytes that are no intact record, a cut tail):
    // the next change writes the file anew from the records that can be read.
    bool damaged = false;
    // The file was a store's but holds nothing that can be recovered, or is larger than any store.
    bool unrecoverable = false;
    // Where the file's intact records stand.
    RecordIndex index;

    // Every store object opened in this run, in order of first opening; a slot is null once its store was
    // deleted.
    static JavaPtr<RecordStore, true>** referencedRecordStores;
    static int numReferencedRecordStores;

    RecordStore() = default;
    ~RecordStore() override;
    TOLV_CLASS(RecordStore, "javax.microedition.rms.RecordStore", Object)

    virtual int addRecord(JavaPtr<Bytes, true> data, int offset, int numBytes);
    virtual void addRecordListener(JavaPtr<RecordListener, true> listener);
    virtual void closeRecordStore();
    virtual void deleteRecord(int recordID);
    virtual JavaPtr<RecordEnumeration, true> enumerateRecords(
        JavaPtr<RecordFilter, true> filter, JavaPtr<RecordComparator, true> comparator, bool keepUpdated);
    virtual long long getLastModified();
    virtual JavaPtr<String, true> getName();
    virtual int getNextRecordID();
    virtual int getNumRecords();
    virtual JavaPtr<Bytes, true> getRecord(int recordID);
    virtual int getRecord(int recordID, JavaPtr<Bytes, true> buffer, int offset);
    virtual int getRecordSize(int recordID);
    virtual int getSize();
    virtual int getSizeAvailable();
    virtual int getVersion();
    virtual void removeRecordListener(JavaPtr<RecordListener, true> listener);
    virtual void setMode(int authmode, bool writable);
    virtual void setRecord(int recordID, JavaPtr<Bytes, true> newData, int offset, int numBytes);

    // A new store (exists false) is written to a free store file name, or in place of fileName when one is given:
    // a damaged file that holds nothing readable, whose copy is kept.
    RecordStore* TOLVinvokeconstructor(JavaPtr<String, true> name, bool exists, JavaPtr<String, true> fileName);
    // A store recovered from a damaged file whose magic, format or name no longer reads as the store's.
    RecordStore* TOLVinvokeconstructor(
        JavaPtr<String, true> name, JavaPtr<String, true> fileName, int formatVersion, int recordsStart);

    static JavaPtr<RecordStore, true> openRecordStore(JavaPtr<String, true> recordStoreName, bool createIfNecessary);
    static JavaPtr<RecordStore, true> openRecordStore(
        JavaPtr<String, true> recordStoreName, bool createIfNecessary, int authmode, bool writable);
    static JavaPtr<RecordStore, true> openRecordStore(
        JavaPtr<String, true> recordStoreName, JavaPtr<String, true> vendorName, JavaPtr<String, true> suiteName);
    static void deleteRecordStore(JavaPtr<String, true> recordStoreName);
    static JavaPtr<JArray<JavaPtr<String, true>>, true> listRecordStores();
    static void tidyUp();
    // The file in the data directory that keeps the damaged copy of the named store found in this run, or
    // null when no damage was found. It is the store's own file when no copy could be made.
    static JavaPtr<String, true> damagedCopyOf(JavaPtr<String, true> name);
    // Keeps a copy of the named store's file now, for damage found in a record's contents; the copy's file
    // name, or null when the store does not exist or no copy could be made.
    static JavaPtr<String, true> keepDamagedCopy(JavaPtr<String, true> name);
    // Whether files can be created in the data directory.
    static bool dataDirectoryWritable();
    // Why the last change of a store file on this thread failed (an errno value), once; 0 when none failed
    // since the last call.
    static int takeWriteFailure();

    // Drops the listener list; the store sends no more notifications.
    void destroy();
    // Tells the listeners about a change of the given kind (0 added, 1 changed, 2 deleted), then raises the
    // in-memory version and time.
    void recordChanged(int kind, int recordID);

    // File format procedures (RecordStoreFile.cpp).
    static JavaPtr<String, true> getRecordStoreName(JavaPtr<String, true> fileName);
    // Whether the file ends before its header does (the name's terminator included): the start of a store file
    // whose writer was killed. Empty files count; files that are no store file at all do not.
    static bool endsInsideHeader(JavaPtr<String, true> fileName);
    // False when the file ends before the name's terminator.
    bool seekToFirstRecord(JavaPtr<::java::io::DataInputStream, true> in);
    // The IDs of the records that can be read, in file order (a record whose checksum fails is left out), from
    // the index.
    JavaPtr<JArray<int>, true> getRecordIDs();

    // Store files (RecordStore.cpp).
    static int recordStoreIsReferenced(JavaPtr<String, true> name);
    static JavaPtr<String, true> getExistingRecordFilename(JavaPtr<String, true> name);
    static void getFilenamesAndRecordStoreNames(JavaPtr<JArray<JavaPtr<String, true>>, true> fileNames,
        JavaPtr<JArray<JavaPtr<String, true>>, true> storeNames);

    // Replaces removeLength bytes at offset (-1: the end) of the store's file by chunk, through a temporary
    // file; true when the store file now holds the new contents (RecordStoreRewrite.cpp).
    static bool replaceRSFileChunk(
        JavaPtr<RecordStore, true> store, int offset, int removeLength, JavaPtr<Bytes, true> chunk);

private:
    void requireOpen();
    // Finds a record: its chunk's file position and data, or -1.
    int findRecord(int recordID, JavaPtr<Bytes, true>* data);
    JavaPtr<Bytes, true> buildChunk(int recordID, JavaPtr<Bytes, true> data, int offset, int numBytes);
    bool writeNewStoreFile(JavaPtr<String, true> replacing);
    // Renames the store's file from a temporary name to the smallest free store file name, durably, unless a
    // writer holds the temporary.
    void moveToStoreFile();
    // Reads the header of an existing file, then walks its records to judge and repair what the header says.
    void readExistingFile(bool headerKnownDamaged);
    // Writes the file anew: a fresh header, the intact records with the one change applied.
    static bool rebuildStoreFile(
        JavaPtr<RecordStore, true> store, int offset, int removeLength, JavaPtr<Bytes, true> chunk);
    // created (when given) tells whether the call made a new store file.
    static JavaPtr<RecordStore, true> openLocked(
        JavaPtr<String, true> name, bool createIfNecessary, bool* created = nullptr);
    // Removes every "rs_tmp" file but keep whose header names the store, unless a writer holds it.
    static void removeStaleTemporaries(JavaPtr<String, true> name, JavaPtr<String, true> keep);
    // Removes every "rs_tmp" file that ends inside its header, unless a writer holds it.
    static void removeCutShortTemporaries();
};

// Checksums of the file format, in wrapping 32-bit arithmetic.
int getHeaderChunkCRC(int version, long long lastModified, int nextRecordID, JavaPtr<::java::lang::String, true> name);
int getRecordChunkCRC(int recordID, JavaPtr<JArray<signed char>, true> data);
int getRecordChunkCRC(int recordID, const signed char* data, int count);

// The position of the wanted record's chunk in the file (its data stored in dataPlace), or -1.
int getRecordInternal(JavaPtr<::java::io::FileInputStream, true> fileStream, int id,
    JavaPtr<JArray<signed char>, true>* dataPlace, JavaPtr<RecordStore, true> store);

} // namespace javax::microedition::rms
