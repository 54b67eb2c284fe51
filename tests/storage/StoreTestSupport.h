/*
 * Gives each test its own directory as the save path and lets it read, write and list the files
 * there byte for byte. StoreFileBuilder appends header and record fields in the layout the format
 * tests pin, so tests can plant files with any version, values or checksums. recordsOf and namesOf
 * turn the API's arrays into strings for comparison.
 */
#pragma once
// A fresh data directory per test, and byte-level helpers for store files.
#include "TempDir.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordStore.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

using ByteVector = std::vector<uint8_t>;

class StoreDirectory : public ::testing::Test {
protected:
    // Points the store code at a new directory for each test, so no file from another test is
    // seen.
    void SetUp() override
    {
        m_temp.emplace("plimsett-storage-");
        m_dir = m_temp->path();
        setSavePathIs(m_dir.c_str());
    }
    void TearDown() override
    {
        // Disarms FileFaults first so it cannot affect the tidy-up and removal below.
        java::io::FileFaults::disarm();
        // The stores let go of their files before the directory goes.
        javax::microedition::rms::RecordStore::tidyUp();
        // Ends the TempDir here, after tidyUp, rather than when the fixture is destroyed.
        m_temp.reset();
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    // A new run on an empty data directory: no store object left, no file.
    void startOver() const
    {
        // Stores let go of their files first; then every entry, subdirectories included, is
        // removed while the directory itself stays.
        javax::microedition::rms::RecordStore::tidyUp();
        for (auto& entry : std::filesystem::directory_iterator(m_dir))
            std::filesystem::remove_all(entry.path());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    ByteVector readFile(const std::string& name) const
    {
        // A missing file gives an empty vector, since the unopened stream yields no bytes.
        std::ifstream in(path(name), std::ios::binary);
        return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& name, const ByteVector& bytes) const
    {
        // Truncates any existing file; an empty vector leaves an empty file behind.
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::set<std::string> files() const
    {
        // Only top-level names, sorted by the set, so comparisons do not depend on directory
        // order.
        std::set<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Optional so SetUp can create the directory and TearDown can end it at a chosen point.
    std::optional<testsupport::TempDir> m_temp;
    std::string m_dir;
};

inline JavaPtr<JArray<signed char>> jbytes(const std::string& text)
{
    // Copies each char as a signed byte, so text beyond ASCII becomes negative bytes.
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        a->data[i] = static_cast<signed char>(text[i]);
    return a;
}

inline std::string textOf(const JavaPtr<JArray<signed char>>& a)
{
    // A null record shows as "<null>" in a failed comparison instead of being dereferenced.
    return a ? std::string(reinterpret_cast<const char*>(a->data), size_t(a->length)) : std::string("<null>");
}

// The texts of the store's records, in the order getRecordIDs gives them.
inline std::vector<std::string> recordsOf(javax::microedition::rms::RecordStore& store)
{
    std::vector<std::string> texts;
    JavaPtr<JArray<int>> ids = store.getRecordIDs();
    for (int i = 0; i < ids->length; ++i)
        texts.push_back(textOf(store.getRecord(ids->data[i])));
    return texts;
}

// The texts of a string array, such as the store names listRecordStores gives.
inline std::vector<std::string> namesOf(const JavaPtr<JArray<JavaPtr<java::lang::String>>>& a)
{
    std::vector<std::string> v;
    for (int i = 0; i < a->length; ++i)
        v.push_back((*a)[i]->val());
    return v;
}

// Builds store files by hand: any format version, header values and checksums, so tests can hold files that
// other writers (or damage) produced.
class StoreFileBuilder {
public:
    explicit StoreFileBuilder(int format = 1)
        : m_format(format)
    {
    }
    // Appends magic, format (16 bits), version, the time as high then low 32 bits, next id, a
    // checksum only in format 1, then each name byte as a 16-bit unit and a 16-bit zero; format 0
    // headers are four bytes shorter. Record chunks are meant to follow.
    StoreFileBuilder& header(const std::string& name, int version, long long time, int nextID)
    {
        putInt(0x767a7366);
        put16(m_format);
        putInt(version);
        putInt(int(uint64_t(time) >> 32));
        putInt(int(time));
        putInt(nextID);
        if (m_format == 1)
            putInt(javax::microedition::rms::getHeaderChunkCRC(version, time, nextID, jstr(name.c_str())));
        for (char c : name)
            put16(static_cast<unsigned char>(c));
        put16(0);
        return *this;
    }
    // Appends id, length, the bytes and, in format 1 only, the checksum plus checksumDelta; a
    // nonzero delta plants a record whose checksum fails.
    StoreFileBuilder& record(int id, const std::string& data, int checksumDelta = 0)
    {
        putInt(id);
        putInt(int(data.size()));
        for (char c : data)
            bytes.push_back(uint8_t(c));
        if (m_format == 1)
            putInt(javax::microedition::rms::getRecordChunkCRC(id, jbytes(data)) + checksumDelta);
        return *this;
    }
    // Big-endian: 0x01020304 becomes the bytes 1, 2, 3, 4.
    void putInt(int v)
    {
        for (int s = 24; s >= 0; s -= 8)
            bytes.push_back(uint8_t(uint32_t(v) >> s));
    }
    // Only the low 16 bits are written, high byte first.
    void put16(int v)
    {
        bytes.push_back(uint8_t(v >> 8));
        bytes.push_back(uint8_t(v));
    }

    ByteVector bytes;

private:
    // Only the value 1 adds checksums; any other version leaves them out.
    int m_format;
};

// Reads back a big-endian int at byte offset at; the caller must keep at + 3 inside b.
inline int intAt(const ByteVector& b, size_t at)
{
    return int(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]);
}
