/*
 * Writes the big-endian bytes of a store file and computes its checksums. storeHeader sets the
 * magic and format bytes, lets patchHeader fill store version, time, next record ID and, in format
 * 1, the header checksum, then appends the name in UTF-16. recordChunk lays out ID, length, data
 * and, in format 1, the record checksum. Both checksums are base-31 sums, and RecordChecksum
 * carries its running power so a record can be summed in pieces.
 */
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/RecordStore.h"
#include <cstdint>
#include <cstring>

namespace javax::microedition::rms {

// Most significant byte first: 0x01020304 is stored as 01 02 03 04.
void StoreFileFormat::putInt(signed char* at, int value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 3; i >= 0; --i, v >>= 8)
        at[i] = static_cast<signed char>(v & 0xFF);
}

void StoreFileFormat::putLong(signed char* at, long long value)
{
    putInt(at, static_cast<int>(static_cast<uint64_t>(value) >> 32));
    putInt(at + 4, static_cast<int>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
}

JavaPtr<JArray<signed char>, true> StoreFileFormat::newStoreHeader(
    JavaPtr<::java::lang::String, true> name, long long created)
{
    return storeHeader(name, RecordStore::RS_FORMAT_VERSION, 0, created, 1);
}

JavaPtr<JArray<signed char>, true> StoreFileFormat::storeHeader(
    JavaPtr<::java::lang::String, true> name, int formatVersion, int version, long long lastModified, int nextRecordID)
{
    int units = name->length();
    int at = headerLength(formatVersion);
    // Header fields, then two bytes per UTF-16 unit and a two-byte terminator: a two-unit name in
    // format 1 takes 26 + 4 + 2 = 32 bytes.
    JavaPtr<Bytes, true> header = new Bytes(at + 2 * units + 2);
    signed char* p = header->span();
    putInt(p, RecordStore::RSMAGIC);
    p[4] = 0;
    p[5] = static_cast<signed char>(formatVersion);
    patchHeader(p, formatVersion, version, lastModified, nextRecordID, name);
    for (int i = 0; i < units; ++i) {
        unsigned short u = name->charAt(i);
        p[at + 2 * i] = static_cast<signed char>(u >> 8);
        p[at + 2 * i + 1] = static_cast<signed char>(u & 0xFF);
    }
    return header; // the terminator is the array's zero fill
}

JavaPtr<JArray<signed char>, true> StoreFileFormat::recordChunk(
    int recordID, const signed char* data, int count, int formatVersion)
{
    JavaPtr<Bytes, true> chunk = new Bytes(chunkOverhead(formatVersion) + count);
    signed char* p = chunk->span();
    putInt(p, recordID);
    putInt(p + 4, count);
    if (count > 0)
        memcpy(p + 8, data, size_t(count));
    if (formatVersion > 0)
        putInt(p + 8 + count, getRecordChunkCRC(recordID, data, count));
    return chunk;
}

void StoreFileFormat::patchHeader(signed char* header, int formatVersion, int version, long long lastModified,
    int nextRecordID, JavaPtr<::java::lang::String, true> name)
{
    // Offsets 6, 10, 18 and 22 follow the magic (0-3) and the format bytes (4-5); format 0 ends at
    // 22, and format 1 ends at 26 after the checksum.
    putInt(header + 6, version);
    putLong(header + 10, lastModified);
    putInt(header + 18, nextRecordID);
    if (formatVersion > 0)
        putInt(header + 22, getHeaderChunkCRC(version, lastModified, nextRecordID, name));
}

// Folds each field in as 31 * c + field, starting from the name's hash, so the order of the fields
// matters.
int getHeaderChunkCRC(int version, long long lastModified, int nextRecordID, JavaPtr<::java::lang::String, true> name)
{
    uint32_t c = static_cast<uint32_t>(name->hashCode());
    c = 31u * c + static_cast<uint32_t>(nextRecordID);
    c = 31u * c + static_cast<uint32_t>(static_cast<uint64_t>(lastModified) >> 32);
    c = 31u * c + static_cast<uint32_t>(static_cast<uint64_t>(lastModified));
    c = 31u * c + static_cast<uint32_t>(version);
    return static_cast<int>(c);
}

void RecordChecksum::add(const signed char* data, int count)
{
    for (int i = 0; i < count; ++i) {
        // The power carries across calls, so pieces give the same sum as one call; bytes count
        // signed. For example, ID 1 and the byte 2 give 1 + 2 * 31 = 63.
        m_power *= 31u;
        m_value += static_cast<uint32_t>(static_cast<int>(data[i])) * m_power;
    }
}

int getRecordChunkCRC(int recordID, const signed char* data, int count)
{
    RecordChecksum checksum(recordID);
    checksum.add(data, count);
    return checksum.value();
}

int getRecordChunkCRC(int recordID, JavaPtr<JArray<signed char>, true> data)
{
    // A null array sums as zero bytes, so its checksum is the ID itself.
    if (!data)
        return recordID;
    return getRecordChunkCRC(recordID, data->span(), data->length);
}

} // namespace javax::microedition::rms
