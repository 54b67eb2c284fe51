#pragma once
// The canvas's record-store layer: data index i is kept in the store named prefix + (i + 1). A write replaces
// the store's whole content in an order that never loses it: the new records are added first and the old ones
// deleted only once every new one is in; a failure deletes the records it added. Stores are opened and closed
// within each call. Only store numbers 0 and 1 exist, and only data index 0 (store 1); others are refused.
#include "JArray.h"
#include "java/lang/String.h"
#include <array>
#include <functional>
#include <string>

namespace engine {

class RecordStoreLayer {
public:
    using String = java::lang::String;
    using Bytes = JavaPtr<JArray<signed char>>;
    using Records = JavaPtr<JArray<Bytes>>;
    // The canvas's recordstore_prefix, read at every open.
    using PrefixSource = std::function<JavaPtr<String>()>;
    // The canvas's debug(message, flags).
    using DebugLog = std::function<void(JavaPtr<String> message, int flags)>;

    static constexpr int kStores = 2;
    static constexpr int PARAM_VZ_DEBUGFLAG_RECORDSTORE = 8;

    RecordStoreLayer(PrefixSource prefix, DebugLog debug);

    // Records waiting to be written, per store number; a null element is skipped.
    std::array<Records, kStores> recordstore_buffers;

    bool setRecordStoreData(Bytes data, int index);
    bool setRecordStoreDataMult(Records records, int index);
    // The first record of the store of data index i; null for a missing or empty store or a bad index.
    Bytes getRecordStoreData(int index);
    Records getRecordStoreDataMult(int index);
    void accessAllRecordStoresWrite();
    // False when nothing is buffered for the store, the store number is not 0 or 1, or the write failed.
    bool accessRecordStoreWrite(int store);
    // All records in enumeration order; null when the store is missing or cannot be read, and the records read
    // so far when reading fails midway.
    Records accessRecordStoreRead(int store);

    // Where this run kept the damaged copy of the store of data index i (a file in the data directory), or null
    // when no damage was found in it.
    JavaPtr<String> damagedCopy(int index);
    // Keeps a copy of the store of data index i now, when its records read back but make no sense; the copy's
    // file name, or null.
    JavaPtr<String> keepDamagedCopy(int index);
    // Whether anything can be saved: files can be made in the data directory.
    static bool canSave();
    // Whether the store of data index i exists and has given out record IDs but holds no record that can be
    // read: a store this layer wrote always keeps the records of its last write, so they were lost.
    bool recordsLost(int index);

    // Why the last write of a store failed (the system's words for it), or empty when it succeeded.
    const std::string& writeFailure() const { return m_writeFailure; }
    // Whether the store that the last failed write meant to replace still holds the records written before.
    bool failedWriteKeptRecords() const { return m_keptRecords; }
    // What the last write changed in what the user was told about writing: a failure is news once, and again
    // only when writing fails for another reason or after it worked again, which is news too.
    enum class WriteNews { None, Failed, WorksAgain };
    WriteNews writeNews();
    // The user was told that writing fails, for this reason, some other way.
    void writeFailureTold(const std::string& reason) { m_toldFailure = reason; }

private:
    JavaPtr<String> storeName(int store);

    PrefixSource m_prefix;
    DebugLog m_debug;
    std::string m_writeFailure;
    std::string m_toldFailure;
    bool m_keptRecords = false;
};

} // namespace engine
