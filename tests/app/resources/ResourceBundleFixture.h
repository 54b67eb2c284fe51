#pragma once
// Small resource bundles for the engine's tests: a resource map built field by field, pack files and loose
// resources, written into a temporary directory that serves as the application bundle for one test.
#include "TempDir.h"
#include "java/io/FilePaths.h"
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace restest {

using ByteVec = std::vector<uint8_t>;

inline void put32(ByteVec& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

inline void put16(ByteVec& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

struct MapEntry {
    int owner; // pack of a block, block of a resource; -1 for none
    int32_t offset;
    int32_t length;
};

// The fields of a resource map, turned into its bytes by bytes().
struct MapSpec {
    int packs = 0;
    std::vector<MapEntry> blocks;
    std::vector<MapEntry> resources;
    std::string languages = "enfrdeites";
    std::vector<std::pair<int, uint32_t>> keys; // key code, key flags
    std::vector<std::vector<int32_t>> tables;

    ByteVec bytes() const
    {
        ByteVec out;
        out.push_back(uint8_t(packs));
        out.push_back(uint8_t(blocks.size()));
        put32(out, uint32_t(resources.size()));
        for (size_t i = 0; i < 10; ++i)
            out.push_back(uint8_t(i < languages.size() ? languages[i] : 0));
        for (const auto* list : { &blocks, &resources })
            for (const MapEntry& e : *list) {
                out.push_back(uint8_t(int8_t(e.owner)));
                put32(out, uint32_t(e.offset));
                put32(out, uint32_t(e.length));
            }
        out.push_back(uint8_t(keys.size()));
        for (auto [code, flags] : keys) {
            put16(out, uint32_t(code));
            put32(out, flags);
        }
        out.push_back(uint8_t(tables.size()));
        for (const auto& t : tables) {
            put32(out, uint32_t(t.size()));
            for (int32_t v : t)
                put32(out, uint32_t(v));
        }
        return out;
    }
};

// A temporary bundle directory, made the application bundle for the life of the object.
class Bundle {
public:
    Bundle() { setAppPathIs(m_dir.path().c_str()); }
    ~Bundle() { setAppPathIs(""); }
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    void write(const std::string& name, const ByteVec& bytes) const
    {
        std::ofstream(m_dir.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void remove(const std::string& name) const { std::remove(m_dir.file(name).c_str()); }
    const std::string& path() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir { "plimsett-resources-" };
};

// Bytes 0, 1, 2, ... n - 1 (mod 256) plus a start value, so every stretch of a pack is recognisable.
inline ByteVec counting(size_t n, uint8_t start = 0)
{
    ByteVec out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(start + i);
    return out;
}

} // namespace restest
