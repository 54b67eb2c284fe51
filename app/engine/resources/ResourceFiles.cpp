/*
 * Checks a parsed resource map against the real sizes of the bundle files it points into, before
 * any of them is read. checkFiles first walks the block entries and sizes each pack file through
 * the sizeOf callback, caching the result by pack id. It then walks the resource entries: a loose
 * resource is checked against its own file, and a packed one against the length of its block. The
 * first failing entry ends the check, with an error text that names the file under dir.
 */
#include "engine/resources/ResourceMap.h"
#include <map>

namespace engine {

namespace {

    std::string quoted(const std::string& dir, const std::string& name) { return "\"" + dir + "/" + name + "\""; }

} // namespace

// Every length checked here is later an allocation size (a pack is read up to its furthest block, a loose
// resource by its mapped length), so none may reach beyond the bytes the file really holds.
bool ResourceMap::checkFiles(const FileSize& sizeOf, const std::string& dir, std::string& error) const
{
    // Caches the size per pack id, so a pack shared by many blocks is sized only once.
    std::map<int, long long> packSizes;
    for (int b = 0; b < blockCount; ++b) {
        const uint8_t* e = blockEntries.data() + size_t(b) * SIZE_BLOCKPACKPMAPPINGS;
        int pack = int8_t(e[BLOCKPACKPMAPPING_PACKID]);
        // Pack -1 marks a block in no pack, which has no file to check.
        if (pack < 0)
            continue;
        std::string name = "pk" + std::to_string(pack);
        auto known = packSizes.find(pack);
        std::string fault;
        long long size = known != packSizes.end() ? known->second : packSizes[pack] = sizeOf(name, fault);
        // The sum is formed in 64 bits, so an offset and a length each near 2^31 cannot overflow.
        long long end = (long long)readInt32(e + BLOCKPACKPMAPPING_INDEX) + readInt32(e + BLOCKPACKPMAPPING_LENGTH);
        if (size < 0) {
            error = "bundle file " + quoted(dir, name) + " " + fault + "; block " + std::to_string(b) + " lies in it";
            return false;
        }
        if (size < end) {
            error = "bundle file " + quoted(dir, name) + " is cut short: it holds " + std::to_string(size)
                + " bytes, but block " + std::to_string(b) + " reaches byte " + std::to_string(end);
            return false;
        }
    }
    for (int r = 0; r < resourceCount; ++r) {
        const uint8_t* e = resourceEntries.data() + size_t(r) * SIZE_RESBLOCKMAPPINGS;
        int block = int8_t(e[RESBLOCKMAPPING_BLOCKID]);
        long long length = readInt32(e + RESBLOCKMAPPING_LENGTH);
        if (block < 0) {
            std::string name = "ur" + std::to_string(r);
            std::string fault;
            long long size = sizeOf(name, fault);
            if (size < 0) {
                error = "bundle file " + quoted(dir, name) + " " + fault + "; resource " + std::to_string(r) + " is it";
                return false;
            }
            if (size < length) {
                error = "bundle file " + quoted(dir, name) + " is cut short: it holds " + std::to_string(size)
                    + " bytes, but resource " + std::to_string(r) + " needs " + std::to_string(length);
                return false;
            }
            continue;
        }
        // block is below blockCount here because parse checks every resource's block id, so this
        // entry lies inside the block table.
        const uint8_t* owner = blockEntries.data() + size_t(block) * SIZE_BLOCKPACKPMAPPINGS;
        long long blockLength = readInt32(owner + BLOCKPACKPMAPPING_LENGTH);
        long long end = (long long)readInt32(e + RESBLOCKMAPPING_INDEX) + length;
        // A resource's offset is relative to its block, so its end is compared with the block's
        // length, not with the pack size: offset 100 and length 50 in a 120-byte block reach 150
        // and fail.
        if (end > blockLength) {
            error = "resource map " + quoted(dir, "resmap") + " is damaged: resource " + std::to_string(r)
                + " reaches byte " + std::to_string(end) + " of block " + std::to_string(block) + ", which holds "
                + std::to_string(blockLength) + " bytes";
            return false;
        }
    }
    return true;
}

} // namespace engine
