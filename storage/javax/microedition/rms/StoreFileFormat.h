#pragma once
// Byte layout of a store file: a big-endian header (magic, format version, store version, last modified, next
// record ID, and in format 1 a header checksum), the store name in UTF-16 with a 0x0000 terminator, then record
// chunks (ID, length, data, and in format 1 a record checksum) to the end of the file.
#include "JArray.h"
#include "java/lang/String.h"
#include <cstdint>

namespace javax::microedition::rms {

struct StoreFileFormat {
    using Bytes = JArray<signed char>;

    static constexpr int HEADER_LENGTH = 26; // format 1
    static constexpr int HEADER_LENGTH_FORMAT0 = 22;
    static constexpr int MAX_NAME_UNITS = 32;
    // The largest store file this runtime writes or reads: thousands of times the quiz's progress store (a
    // few hundred bytes), and far inside the 32-bit offsets of the format. A larger file is no store of
    // ours; it is judged by its size alone, before any of it is read.
    static constexpr long long MAX_FILE_SIZE = 16LL << 20;

    static int headerLength(int formatVersion) { return formatVersion > 0 ? HEADER_LENGTH : HEADER_LENGTH_FORMAT0; }
    // Bytes a record chunk takes besides its data.
    static int chunkOverhead(int formatVersion) { return formatVersion > 0 ? 12 : 8; }

    static void putInt(signed char* at, int value);
    static void putLong(signed char* at, long long value);

    // The whole header of a new store: format 1, store version 0, next record ID 1, the name and its terminator.
    static JavaPtr<Bytes, true> newStoreHeader(JavaPtr<::java::lang::String, true> name, long long created);
    // The whole header, the name and its terminator included, for any format.
    static JavaPtr<Bytes, true> storeHeader(JavaPtr<::java::lang::String, true> name, int formatVersion, int version,
        long long lastModified, int nextRecordID);
    // A record chunk over count bytes from data (null when count is 0); the checksum only in format 1.
    static JavaPtr<Bytes, true> recordChunk(int recordID, const signed char* data, int count, int formatVersion);
    // Writes store version, last modified, next record ID and, in format 1, the header checksum into the first
    // headerLength(formatVersion) bytes of a header.
    static void patchHeader(signed char* header, int formatVersion, int version, long long lastModified,
        int nextRecordID, JavaPtr<::java::lang::String, true> name);
};

// The record checksum taken over a record's data in pieces, so a record need not be in memory whole to be
// checked.
class RecordChecksum {
public:
    explicit RecordChecksum(int recordID)
        : m_value(static_cast<uint32_t>(recordID))
    {
    }
    void add(const signed char* data, int count);
    int value() const { return static_cast<int>(m_value); }

private:
    uint32_t m_value;
    uint32_t m_power = 1;
};

} // namespace javax::microedition::rms
