#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

namespace bundle {

// The resource map "resmap" and its one pack "pk0": every resource lies in block 0, which is the whole of pack 0.
struct ResourceEntry {
    int block = 0; // -1: loose file "ur" + id
    int32_t offset = 0;
    int32_t length = 0;
};

struct BlockEntry {
    int pack = 0; // -1: no pack
    int32_t offset = 0;
    int32_t length = 0;
};

struct ResourceMap {
    int packs = 0;
    std::vector<std::string> languages; // up to five ids of at most two characters
    std::vector<BlockEntry> blocks;
    std::vector<ResourceEntry> resources;
    std::vector<std::pair<int, int32_t>> keys; // key code, KEYFLAG bits
    std::vector<std::vector<int32_t>> intTables;
};

Bytes encodeResourceMap(const ResourceMap& map);
// Parses exactly to the end of the bytes; throws FormatError on a short, long or inconsistent map.
ResourceMap decodeResourceMap(const Bytes& bytes);

// Lays resources out back to back in one pack. Resources with equal bytes share one copy, so aliases cost nothing.
class PackBuilder {
public:
    explicit PackBuilder(int resourceCount);
    void set(int id, const Bytes& bytes);
    bool isSet(int id) const { return m_set[size_t(id)]; }
    int count() const { return int(m_entries.size()); }
    const Bytes& pack() const { return m_pack; }
    ResourceMap map(const std::vector<std::string>& languages) const;

private:
    Bytes m_pack;
    std::vector<ResourceEntry> m_entries;
    std::vector<bool> m_set;
};

// The bytes of resource id from a pack, or a FormatError naming what is out of range.
Bytes resourceBytes(const ResourceMap& map, const Bytes& pack, int id);

} // namespace bundle
