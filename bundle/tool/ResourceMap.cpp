/*
 * Serialises the map that locates each resource inside packed blocks, and builds one pack from
 * individual resources. The map holds a pack count, blocks (pack, offset, length) and resources
 * (block, offset within the block, length). It also holds five two-character language slots, key
 * code and flag pairs, and integer tables. decodeResourceMap reads this layout back, refusing
 * counts the remaining bytes cannot hold and any trailing bytes. PackBuilder collects each id's
 * bytes into one buffer, storing identical contents once. Its map() describes that buffer as a
 * single block of pack 0, which resourceBytes cuts resources out of.
 */
#include "ResourceMap.h"

#include <map>

namespace bundle {

Bytes encodeResourceMap(const ResourceMap& map)
{
    // Counts written as single bytes must fit in 255, and at most five language ids have slots.
    if (map.languages.size() > 5 || map.blocks.size() > 255 || map.keys.size() > 255 || map.intTables.size() > 255
        || map.packs > 255)
        throw std::runtime_error("resource map: a count does not fit its field");
    ByteWriter w;
    w.u8(map.packs);
    w.u8(int(map.blocks.size()));
    w.s32(int32_t(map.resources.size()));
    // All five slots are always written; unused ones become two zero bytes, and a one-character id
    // leaves the second byte zero.
    for (size_t i = 0; i < 5; ++i) {
        std::string id = i < map.languages.size() ? map.languages[i] : "";
        if (id.size() > 2)
            throw std::runtime_error("resource map: language id longer than two characters: " + id);
        w.u8(id.size() > 0 ? id[0] : 0);
        w.u8(id.size() > 1 ? id[1] : 0);
    }
    for (const BlockEntry& b : map.blocks) {
        w.u8(b.pack);
        w.s32(b.offset);
        w.s32(b.length);
    }
    for (const ResourceEntry& r : map.resources) {
        w.u8(r.block);
        w.s32(r.offset);
        w.s32(r.length);
    }
    w.u8(int(map.keys.size()));
    for (const auto& [code, flags] : map.keys) {
        w.s16(code);
        w.s32(flags);
    }
    w.u8(int(map.intTables.size()));
    for (const auto& table : map.intTables) {
        w.s32(int32_t(table.size()));
        for (int32_t v : table)
            w.s32(v);
    }
    return w.take();
}

ResourceMap decodeResourceMap(const Bytes& bytes)
{
    ByteReader r(bytes);
    ResourceMap map;
    map.packs = r.u8();
    int blocks = r.u8();
    int32_t resources = r.s32();
    // Each resource entry takes nine bytes (a u8 and two s32), so a count needing more than the
    // remaining bytes is refused before the loop.
    if (resources < 0 || size_t(resources) * 9 > r.remaining())
        throw FormatError("resource count " + std::to_string(resources) + " does not fit the file");
    for (int i = 0; i < 5; ++i) {
        int a = r.u8();
        int b = r.u8();
        std::string id;
        // A zero first byte marks an empty slot; the decoded list always has five entries,
        // including the empty ones.
        if (a != 0) {
            id += char(a);
            if (b != 0)
                id += char(b);
        }
        map.languages.push_back(id);
    }
    for (int i = 0; i < blocks; ++i) {
        BlockEntry b;
        b.pack = r.s8();
        b.offset = r.s32();
        b.length = r.s32();
        map.blocks.push_back(b);
    }
    for (int32_t i = 0; i < resources; ++i) {
        ResourceEntry e;
        // The block is read signed: a negative block marks a loose file, which resourceBytes
        // refuses. Only the upper bound is checked here.
        e.block = r.s8();
        e.offset = r.s32();
        e.length = r.s32();
        if (e.block >= blocks)
            throw FormatError("resource " + std::to_string(i) + " names block " + std::to_string(e.block) + " of "
                + std::to_string(blocks));
        if (e.offset < 0 || e.length < 0)
            throw FormatError("resource " + std::to_string(i) + " has a negative offset or length");
        map.resources.push_back(e);
    }
    int keys = r.u8();
    for (int i = 0; i < keys; ++i) {
        int code = r.s16();
        map.keys.emplace_back(code, r.s32());
    }
    int tables = r.u8();
    for (int i = 0; i < tables; ++i) {
        int32_t n = r.s32();
        // Each value takes four bytes, so the claimed count must fit in what remains.
        if (n < 0 || size_t(n) * 4 > r.remaining())
            throw FormatError("int table " + std::to_string(i) + " claims " + std::to_string(n) + " values");
        std::vector<int32_t> table;
        for (int32_t k = 0; k < n; ++k)
            table.push_back(r.s32());
        map.intTables.push_back(std::move(table));
    }
    if (!r.atEnd())
        throw FormatError(std::to_string(r.remaining()) + " bytes after the last table");
    return map;
}

// There is one entry and one set flag per id, and map() requires every id to have been set exactly
// once.
PackBuilder::PackBuilder(int resourceCount)
    : m_entries(size_t(resourceCount))
    , m_set(size_t(resourceCount), false)
{
}

void PackBuilder::set(int id, const Bytes& bytes)
{
    if (id < 0 || id >= count())
        throw std::runtime_error("resource id " + std::to_string(id) + " is outside the map");
    if (m_set[size_t(id)])
        throw std::runtime_error("resource id " + std::to_string(id) + " is set twice");
    ResourceEntry e;
    e.length = int32_t(bytes.size());
    bool shared = false;
    // Searches earlier entries for identical bytes and reuses the matching offset, so duplicate
    // contents are stored once. Empty bytes skip the search and take the current end offset
    // without growing the pack.
    for (size_t i = 0; i < m_entries.size() && !bytes.empty(); ++i) {
        if (m_set[i] && m_entries[i].length == e.length
            && std::equal(bytes.begin(), bytes.end(), m_pack.begin() + m_entries[i].offset)) {
            e.offset = m_entries[i].offset;
            shared = true;
            break;
        }
    }
    if (!shared) {
        e.offset = int32_t(m_pack.size());
        m_pack.insert(m_pack.end(), bytes.begin(), bytes.end());
    }
    m_entries[size_t(id)] = e;
    m_set[size_t(id)] = true;
}

ResourceMap PackBuilder::map(const std::vector<std::string>& languages) const
{
    // Throws on any id that was never set. The result has one pack and one block spanning the
    // whole buffer, so resource offsets are relative to its start.
    for (size_t i = 0; i < m_set.size(); ++i)
        if (!m_set[i])
            throw std::runtime_error("resource id " + std::to_string(i) + " has no content");
    ResourceMap map;
    map.packs = 1;
    map.languages = languages;
    map.blocks.push_back({ 0, 0, int32_t(m_pack.size()) });
    map.resources = m_entries;
    return map;
}

Bytes resourceBytes(const ResourceMap& map, const Bytes& pack, int id)
{
    if (id < 0 || size_t(id) >= map.resources.size())
        throw FormatError("resource " + std::to_string(id) + " is not in the map");
    const ResourceEntry& e = map.resources[size_t(id)];
    if (e.block < 0)
        throw FormatError("resource " + std::to_string(id) + " is a loose file, not in the pack");
    const BlockEntry& b = map.blocks[size_t(e.block)];
    if (b.pack != 0)
        throw FormatError("resource " + std::to_string(id) + " lies in block " + std::to_string(e.block) + " of pack "
            + std::to_string(b.pack) + ", which start-up never loads");
    // The sums are 64-bit, so they cannot overflow near the int32 limit. A block at offset 100 of
    // length 50, holding a resource at offset 40 of length 20, ends at 160, past 150, and is
    // refused.
    int64_t start = int64_t(b.offset) + e.offset;
    int64_t blockEnd = int64_t(b.offset) + b.length;
    if (b.offset < 0 || b.length < 0 || start + e.length > blockEnd || blockEnd > int64_t(pack.size()))
        throw FormatError("resource " + std::to_string(id) + " runs past its block or the pack");
    return Bytes(pack.begin() + start, pack.begin() + start + e.length);
}

} // namespace bundle
