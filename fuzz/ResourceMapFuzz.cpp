// The resource map reader over arbitrary bytes. A map that is accepted must agree with its own counts, and every
// entry must name a pack or block that exists, so later lookups can index without further checks. Its entries
// are then checked against file sizes taken from the input: a map that passes never reaches past a file.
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

    // Pack p's size, and loose file r's, from the language bytes: -1 (missing) when the byte is 0xFF.
    auto sizeOf = [&](const std::string& name, std::string& fault) -> long long {
        size_t n = size_t(std::stoul(name.substr(2)));
        uint8_t b = map.languages[n % map.languages.size()];
        if (b == 0xFF)
            fault = "is missing";
        return b == 0xFF ? -1 : (long long)b << (name[0] == 'p' ? 12 : 4);
    };
    if (!map.checkFiles(sizeOf, "/bundle", error)) {
        if (error.empty())
            abort();
        return 0;
    }
    std::string fault;
    for (int r = 0; r < map.resourceCount; ++r) {
        const uint8_t* e = &map.resourceEntries[size_t(r) * 9];
        int block = int8_t(e[0]);
        long long end = (long long)engine::readInt32(e + 1) + engine::readInt32(e + 5);
        if (block < 0) {
            if (sizeOf("ur" + std::to_string(r), fault) < engine::readInt32(e + 5))
                abort();
            continue;
        }
        const uint8_t* b = &map.blockEntries[size_t(block) * 9];
        int pack = int8_t(b[0]);
        if (end > engine::readInt32(b + 5))
            abort();
        if (pack >= 0
            && sizeOf("pk" + std::to_string(pack), fault)
                < (long long)engine::readInt32(b + 1) + engine::readInt32(b + 5))
            abort();
    }
    return 0;
}
