#pragma once
// The resource map "resmap": where every resource lies (a block of a pack file, or a loose file), plus the
// key-code table and the menu tables it carries. The whole file is checked against its own counts before any
// of it is used; a map that fails gives an error text instead.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ResourceMap {
    static constexpr int SIZE_BLOCKPACKPMAPPINGS = 9;
    static constexpr int BLOCKPACKPMAPPING_PACKID = 0;
    static constexpr int BLOCKPACKPMAPPING_INDEX = 1;
    static constexpr int BLOCKPACKPMAPPING_LENGTH = 5;
    static constexpr int SIZE_RESBLOCKMAPPINGS = 9;
    static constexpr int RESBLOCKMAPPING_BLOCKID = 0;
    static constexpr int RESBLOCKMAPPING_INDEX = 1;
    static constexpr int RESBLOCKMAPPING_LENGTH = 5;
    static constexpr int kHeaderBytes = 16;
    static constexpr int kLanguageBytes = 10;

    int packCount = 0; // P
    int blockCount = 0; // B
    int resourceCount = 0; // R
    std::vector<uint8_t> languages; // 10 bytes
    std::vector<uint8_t> blockEntries; // 9 x B, as stored
    std::vector<uint8_t> resourceEntries; // 9 x R, as stored
    int keyCount = 0; // K
    std::vector<int32_t> keyMappings; // 2 x K: key code, key flags
    int tableCount = 0; // M
    std::vector<std::optional<std::vector<int32_t>>> tables; // M; a table of count 0 is empty (nullopt)

    // Parses and checks a whole map. Besides the lengths, every block must name pack -1 or one below P, every
    // resource block -1 or one below B, and offsets, lengths and their sums must lie below 2^31.
    static bool parse(const uint8_t* data, size_t length, ResourceMap& out, std::string& error);

    // Size in bytes of a bundle file by name ("pk0", "ur12"); -1 when it cannot be had as a regular file, with
    // what is wrong with it in `fault` ("is missing", "is a FIFO, not a regular file", ...).
    using FileSize = std::function<long long(const std::string& name, std::string& fault)>;
    // Checks every entry against the real size of its file: each block lies inside its pack file, each
    // resource inside its block, each loose file holds its mapped length. error names the file (under dir).
    bool checkFiles(const FileSize& sizeOf, const std::string& dir, std::string& error) const;
};

// Big-endian fields as the map and packs store them.
inline int32_t readInt32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

} // namespace engine
