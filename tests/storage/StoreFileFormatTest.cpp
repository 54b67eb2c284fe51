/*
 * Pins the store file's byte format with fixed values: header and record checksums, the bytes of a
 * new store header, record chunks in both format versions, and which header bytes patchHeader
 * writes for each version.
 */
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/RecordStore.h"
#include <gtest/gtest.h>
#include <vector>

using namespace javax::microedition::rms;
using Bytes = JArray<signed char>;

namespace {

// Widens each signed byte to 0..255 so expected bytes can be written as unsigned hex.
std::vector<int> bytesOf(const JavaPtr<Bytes>& a)
{
    std::vector<int> v;
    for (int i = 0; i < a->length; ++i)
        v.push_back(static_cast<unsigned char>(a->span()[i]));
    return v;
}

} // namespace

TEST(StoreFileFormat, HeaderChecksumsWrapLikeTheExamples)
{
    EXPECT_EQ(getHeaderChunkCRC(3, 1000, 7, jstr("abc")), -1209131242);
    // The time 4294967298 is 2^32 + 2, so its high 32 bits are nonzero and must count in the
    // checksum too.
    EXPECT_EQ(getHeaderChunkCRC(0, 4294967298LL, 1, jstr("abc")), -1209339968);
}

TEST(StoreFileFormat, RecordChecksumsTakeBytesAsSigned)
{
    const signed char abc[] = { 'a', 'b', 'c' };
    const signed char mixed[] = { -1, 0, 1 };
    // The record checksum is the id plus each byte times 31 to the power of its position counted
    // from one: 1 + 97*31 + 98*961 + 99*29791 = 3046495; for bytes -1, 0, 1 it is 5 - 31 + 29791 =
    // 29765; with no bytes it is the id.
    EXPECT_EQ(getRecordChunkCRC(1, abc, 3), 3046495);
    EXPECT_EQ(getRecordChunkCRC(5, mixed, 3), 29765);
    EXPECT_EQ(getRecordChunkCRC(42, nullptr, 0), 42);
    JavaPtr<Bytes> empty = new Bytes();
    EXPECT_EQ(getRecordChunkCRC(9, empty), 9);
    // A long record overflows the multiplier and the sum; both wrap.
    std::vector<signed char> big(5000, -128);
    // Unsigned arithmetic wraps the way the expected checksum does, without signed overflow; m is
    // multiplied before use, so the first byte is weighted by 31.
    uint32_t c = 7, m = 1;
    for (signed char b : big) {
        m *= 31u;
        c += uint32_t(int(b)) * m;
    }
    EXPECT_EQ(getRecordChunkCRC(7, big.data(), int(big.size())), int(c));
}

TEST(StoreFileFormat, NewStoreHeaderIsTheGoldenLayout)
{
    const long long created = 0x0102030405060708LL;
    JavaPtr<Bytes> h = StoreFileFormat::newStoreHeader(jstr("PLMST1"), created);
    int crc = getHeaderChunkCRC(0, created, 1, jstr("PLMST1"));
    // Magic, format 1 in two bytes, version 0, the time in eight big-endian bytes, next id 1, the
    // header checksum, then the name as 16-bit characters and a 16-bit zero: 4+2+4+8+4+4+12+2 = 40
    // bytes.
    std::vector<int> expected = { 0x76, 0x7A, 0x73, 0x66, 0x00, 0x01, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 1,
        (crc >> 24) & 0xFF, (crc >> 16) & 0xFF, (crc >> 8) & 0xFF, crc & 0xFF, 0x00, 0x50, 0x00, 0x4C, 0x00, 0x4D, 0x00,
        0x53, 0x00, 0x54, 0x00, 0x31, 0x00, 0x00 };
    EXPECT_EQ(bytesOf(h), expected);
    EXPECT_EQ(h->length, 40);
}

TEST(StoreFileFormat, RecordChunksCarryTheChecksumOnlyInFormatOne)
{
    const signed char abc[] = { 'a', 'b', 'c' };
    EXPECT_EQ(bytesOf(StoreFileFormat::recordChunk(1, abc, 3, 1)),
        (std::vector<int> { 0, 0, 0, 1, 0, 0, 0, 3, 0x61, 0x62, 0x63, 0x00, 0x2E, 0x7C, 0x5F }));
    EXPECT_EQ(bytesOf(StoreFileFormat::recordChunk(1, abc, 3, 0)),
        (std::vector<int> { 0, 0, 0, 1, 0, 0, 0, 3, 0x61, 0x62, 0x63 }));
    EXPECT_EQ(bytesOf(StoreFileFormat::recordChunk(300, nullptr, 0, 1)),
        (std::vector<int> { 0, 0, 1, 0x2C, 0, 0, 0, 0, 0, 0, 1, 0x2C }));
}

TEST(StoreFileFormat, PatchWritesOnlyTheHeaderFieldsOfItsFormat)
{
    signed char h[30];
    memset(h, 0x55, sizeof h);
    // Format 0 writes only version (bytes 6-9), time (10-17) and next id (18-21); format 1 also
    // writes the checksum at 22-25; neither touches the format field or the name.
    StoreFileFormat::patchHeader(h, 0, 3, 1000, 7, jstr("abc"));
    EXPECT_EQ(h[5], 0x55);
    EXPECT_EQ(h[9], 3);
    EXPECT_EQ(h[17], static_cast<signed char>(1000 & 0xFF));
    EXPECT_EQ(h[21], 7);
    EXPECT_EQ(h[22], 0x55); // format 0 has no checksum
    StoreFileFormat::patchHeader(h, 1, 3, 1000, 7, jstr("abc"));
    uint32_t crc = uint32_t(-1209131242);
    EXPECT_EQ(static_cast<unsigned char>(h[22]), crc >> 24);
    EXPECT_EQ(static_cast<unsigned char>(h[25]), crc & 0xFF);
    EXPECT_EQ(h[26], 0x55);
}
