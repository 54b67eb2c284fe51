/*
 * Parses the binary resource map front to back into a ResourceMap, checking each length against
 * the bytes present before reading it. The layout is a 16-byte header (pack count, block count,
 * 32-bit resource count, 10 language bytes), then 9-byte block entries, 9-byte resource entries, a
 * counted list of 6-byte key codes, and a counted list of int tables. Reader tracks the position
 * and writes the error text. parse fills a local map and moves it into out only on success, so a
 * failed parse leaves out unchanged.
 */
#include "engine/resources/ResourceMap.h"
#include <climits>
#include <cstdint>

namespace engine {

namespace {

    std::string bytesText(uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

    // Reads the map front to back; every read first checks that its bytes are there.
    class Reader {
    public:
        Reader(const uint8_t* data, size_t length, std::string& error)
            : m_data(data)
            , m_length(length)
            , m_error(error)
        {
        }

        bool need(uint64_t n, const char* what)
        {
            // Written as n <= length - pos rather than pos + n <= length, so a huge n cannot
            // overflow. pos never passes length because every take follows a need.
            if (n <= m_length - m_pos)
                return true;
            // A 10-byte map fails the header check with "it ends inside the header (10 bytes, 16
            // bytes needed)".
            m_error = std::string("it ends inside ") + what + " (" + bytesText(m_length) + ", " + bytesText(m_pos + n)
                + " needed)";
            return false;
        }
        const uint8_t* take(size_t n)
        {
            // take does no check of its own; it relies on the need before it.
            const uint8_t* p = m_data + m_pos;
            m_pos += n;
            return p;
        }
        size_t position() const { return m_pos; }

    private:
        const uint8_t* m_data;
        size_t m_length;
        size_t m_pos = 0;
        std::string& m_error;
    };

    // Offset and length of an entry must lie below 2^31, and so must their sum.
    bool rangeFits(const uint8_t* entry)
    {
        int64_t offset = readInt32(entry + 1), length = readInt32(entry + 5);
        // Both fields are read signed, so a stored value with its top bit set is negative and
        // fails. Offset 0x7FFFFFF0 with length 0x20 sums past INT32_MAX and fails too.
        return offset >= 0 && length >= 0 && offset + length <= INT32_MAX;
    }

} // namespace

bool ResourceMap::parse(const uint8_t* data, size_t length, ResourceMap& out, std::string& error)
{
    ResourceMap map;
    Reader in(data, length, error);
    if (!in.need(kHeaderBytes, "the header"))
        return false;
    const uint8_t* header = in.take(kHeaderBytes);
    // One unsigned byte each, so there are at most 255 packs and 255 blocks.
    map.packCount = header[0];
    map.blockCount = header[1];
    // The resource count is unsigned 32 bits, and it becomes an int only after the bytes for its
    // entries are found present.
    uint32_t resources = uint32_t(readInt32(header + 2));
    map.languages.assign(header + 6, header + 6 + kLanguageBytes);

    // Multiplied in 64 bits, so 9 times a count near 2^32 cannot wrap.
    if (!in.need(uint64_t(SIZE_BLOCKPACKPMAPPINGS) * uint64_t(map.blockCount), "the block entries"))
        return false;
    const uint8_t* blocks = in.take(size_t(SIZE_BLOCKPACKPMAPPINGS) * size_t(map.blockCount));
    if (!in.need(uint64_t(SIZE_RESBLOCKMAPPINGS) * resources, "the resource entries"))
        return false;
    map.resourceCount = int(resources); // fits: 9 x R bytes are present
    const uint8_t* entries = in.take(size_t(SIZE_RESBLOCKMAPPINGS) * resources);
    map.blockEntries.assign(blocks, blocks + size_t(SIZE_BLOCKPACKPMAPPINGS) * size_t(map.blockCount));
    map.resourceEntries.assign(entries, entries + size_t(SIZE_RESBLOCKMAPPINGS) * resources);

    for (int b = 0; b < map.blockCount; ++b) {
        const uint8_t* e = blocks + size_t(b) * SIZE_BLOCKPACKPMAPPINGS;
        int pack = int8_t(e[BLOCKPACKPMAPPING_PACKID]);
        // The pack byte is read signed: 0xFF is -1, a block in no pack. Any value below -1, or at
        // or above P, is rejected.
        if (pack < -1 || pack >= map.packCount) {
            error = "block " + std::to_string(b) + " names pack " + std::to_string(pack) + " of "
                + std::to_string(map.packCount);
            return false;
        }
        if (!rangeFits(e)) {
            error = "block " + std::to_string(b) + " has an offset or length beyond 2^31";
            return false;
        }
    }
    for (size_t r = 0; r < resources; ++r) {
        const uint8_t* e = entries + r * SIZE_RESBLOCKMAPPINGS;
        int block = int8_t(e[RESBLOCKMAPPING_BLOCKID]);
        // Same rule for blocks: -1 is a loose resource, and anything else must lie below B.
        if (block < -1 || block >= map.blockCount) {
            error = "resource " + std::to_string(r) + " names block " + std::to_string(block) + " of "
                + std::to_string(map.blockCount);
            return false;
        }
        if (!rangeFits(e)) {
            error = "resource " + std::to_string(r) + " has an offset or length beyond 2^31";
            return false;
        }
    }

    if (!in.need(1, "the key-code count"))
        return false;
    map.keyCount = *in.take(1);
    if (!in.need(uint64_t(6) * uint64_t(map.keyCount), "the key-code entries"))
        return false;
    for (int k = 0; k < map.keyCount; ++k) {
        const uint8_t* e = in.take(6);
        // The key code is a signed 16-bit value and the flags a signed 32-bit one, so each key
        // adds two ints.
        map.keyMappings.push_back(int16_t(uint16_t(e[0] << 8 | e[1])));
        map.keyMappings.push_back(readInt32(e + 2));
    }

    if (!in.need(1, "the table count"))
        return false;
    map.tableCount = *in.take(1);
    for (int t = 0; t < map.tableCount; ++t) {
        std::string what = "int table " + std::to_string(t);
        if (!in.need(4, what.c_str()))
            return false;
        int32_t n = readInt32(in.take(4));
        // A negative count is rejected here, before it could become a huge size in the need below.
        if (n < 0) {
            error = what + " has the count " + std::to_string(n);
            return false;
        }
        if (!in.need(uint64_t(4) * uint64_t(n), what.c_str()))
            return false;
        if (n == 0) {
            // A count of 0 stores nullopt, which initTolvane leaves as a null table.
            map.tables.emplace_back();
            continue;
        }
        std::vector<int32_t> values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            values[size_t(i)] = readInt32(in.take(4));
        map.tables.emplace_back(std::move(values));
    }
    out = std::move(map);
    return true;
}

} // namespace engine
