// The resource map reader over arbitrary bytes. A map that is accepted must agree with its own counts, and every
// entry must name a pack or block that exists, so later lookups can index without further checks.
#include "engine/resources/ResourceMap.h"
#include <cstdint>
#include <cstdlib>
#include <string>

using engine::ResourceMap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResourceMap map;
    std::string error;
    if (!ResourceMap::parse(data, size, map, error)) {
        if (error.empty())
            abort();
        return 0;
    }
    if (map.blockEntries.size() != size_t(map.blockCount) * ResourceMap::SIZE_BLOCKPACKPMAPPINGS
        || map.resourceEntries.size() != size_t(map.resourceCount) * ResourceMap::SIZE_RESBLOCKMAPPINGS
        || map.keyMappings.size() != size_t(map.keyCount) * 2 || map.tables.size() != size_t(map.tableCount)
        || map.languages.size() != size_t(ResourceMap::kLanguageBytes))
        abort();
    for (int b = 0; b < map.blockCount; ++b) {
        int pack = int8_t(map.blockEntries[size_t(b) * 9]);
        if (pack < -1 || pack >= map.packCount)
            abort();
    }
    for (int r = 0; r < map.resourceCount; ++r) {
        const uint8_t* e = &map.resourceEntries[size_t(r) * 9];
        int block = int8_t(e[0]);
        if (block < -1 || block >= map.blockCount || engine::readInt32(e + 1) < 0 || engine::readInt32(e + 5) < 0)
            abort();
    }
    return 0;
}
