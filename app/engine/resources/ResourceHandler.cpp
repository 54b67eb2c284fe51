/*
 * Loads the resource map at start-up, keeps pack files in memory by reference count, and reads
 * bundle files under an optional table of checksums. initTolvane parses the map and copies it into
 * Java-style arrays. loadResourceBlock reads a whole pack when the first of its blocks is loaded
 * and counts later loads; unloadResourceBlock lowers the count, and unloadUnusedResourcePacks
 * frees packs whose count is zero. getResourceByteArray copies one resource out of a held pack or
 * reads its loose file. Every file read goes through loadFileFromJar, which asks admission whether
 * the table allows it and how far. m_packLock guards the pack arrays and rtclass.
 */
#include "engine/resources/ResourceHandler.h"
#include "engine/resources/ResourceMap.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/File.h"
#include "java/io/FilePaths.h"
#include "java/io/InputStream.h"
#include "java/lang/Exception.h"
#include "java/lang/System.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace engine {

using java::lang::String;

namespace {

    JavaPtr<String> bundleName(const std::string& name) { return java::io::stringFromBytes(name); }

    // Callers bound index against the table length first, or take it from a map that parse has
    // checked.
    const uint8_t* entryAt(const ResourceHandler::Bytes& table, int index, int size)
    {
        return reinterpret_cast<const uint8_t*>(table->span()) + size_t(index) * size_t(size);
    }

} // namespace

std::string ResourceHandler::bundleFilePath(const std::string& name)
{
    JavaPtr<java::io::File> file = jnew<java::io::File>(bundleName("/" + name));
    return java::io::narrowBytes(file->path.get());
}

long long ResourceHandler::bundleFileSize(const std::string& name, std::string& fault)
{
    struct stat st;
    std::string path = bundleFilePath(name);
    // A failed stat passes errno to unusableBundleFile. A file that exists but is not regular
    // passes its mode with errno 0. Both return -1, so checkFiles reports the fault.
    if (::stat(path.c_str(), &st) != 0) {
        fault = unusableBundleFile(errno, 0);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        fault = unusableBundleFile(0, st.st_mode);
        return -1;
    }
    return st.st_size;
}

bool ResourceHandler::initTolvane(std::string& error, bool checkFiles)
{
    std::string path = std::string(appPathIs()) + "/" + kMapName;
    // Every bundle lists its map: held to a table without it, the map would read as missing, and the line would
    // blame the map for the table's fault.
    if (m_table && !m_table->find(kMapName)) {
        error = "bundle file \"" + std::string(appPathIs()) + "/" + BundleChecksums::kFileName
            + "\" is damaged: it does not list the resource map \"" + kMapName + "\"";
        return false;
    }
    // Length -1 reads the whole file, up to the limit that admission sets.
    Bytes bytes = loadFileFromJar(bundleName(kMapName), -1);
    ResourceMap map;
    std::string fault;
    // An empty map is turned away before parsing, so the message says it is missing rather than
    // reporting a short header.
    if (!bytes || bytes->length == 0) {
        error = "resource map \"" + path + "\" is missing or empty";
        return false;
    }
    if (!ResourceMap::parse(reinterpret_cast<const uint8_t*>(bytes->span()), size_t(bytes->length), map, fault)) {
        error = "resource map \"" + path + "\" is damaged: " + fault;
        return false;
    }
    // checkFiles runs before any member is assigned, so a failure here leaves the handler as it
    // was.
    if (checkFiles && !map.checkFiles(&bundleFileSize, appPathIs(), error))
        return false;

    auto copy = [](const std::vector<uint8_t>& from) {
        Bytes a = new JArray<signed char>(int(from.size()));
        // memcpy is skipped for an empty vector, whose data() may be null.
        if (!from.empty())
            std::memcpy(a->span(), from.data(), from.size());
        return a;
    };
    languages = copy(map.languages);
    block_pack_mappings = copy(map.blockEntries);
    res_block_mappings = copy(map.resourceEntries);
    // A key count or table count of 0 leaves the earlier array in place rather than clearing it.
    if (map.keyCount > 0) {
        JavaPtr<JArray<int>> keys = new JArray<int>(int(map.keyMappings.size()));
        std::copy(map.keyMappings.begin(), map.keyMappings.end(), keys->span());
        internal_key_mappings = keys;
    }
    if (map.tableCount > 0) {
        JavaPtr<JArray<JavaPtr<JArray<int>>>> tables = new JArray<JavaPtr<JArray<int>>>(map.tableCount);
        for (int t = 0; t < map.tableCount; ++t) {
            const auto& values = map.tables[size_t(t)];
            // A table stored with count 0 stays a null slot in the outer array.
            if (!values)
                continue;
            JavaPtr<JArray<int>> table = new JArray<int>(int(values->size()));
            std::copy(values->begin(), values->end(), table->span());
            tables[t] = table;
        }
        menu_definitions = tables;
    }
    // The pack arrays are replaced under the lock because loading threads read them. Every count
    // starts at zero, and any pack held before is dropped with the old array.
    std::lock_guard<std::mutex> hold(m_packLock);
    resource_packs = new JArray<Bytes>(map.packCount);
    times_resource_pack_reference = new JArray<int>(map.packCount);
    return true;
}

// The pack of a block: -1 for a block in no pack, -2 for a block the map does not hold.
int ResourceHandler::packOfBlock(int block)
{
    // -2 keeps an unknown block apart from a block in no pack (-1), which loadResourceBlock treats
    // differently. The pack byte is read signed, so 0xFF gives -1.
    if (!block_pack_mappings || block < 0
        || block >= block_pack_mappings->length / ResourceMap::SIZE_BLOCKPACKPMAPPINGS)
        return -2;
    return int8_t(entryAt(block_pack_mappings, block, ResourceMap::SIZE_BLOCKPACKPMAPPINGS)[0]);
}

void ResourceHandler::loadResourceBlock(int block)
{
    // An unknown block returns at once. A block in no pack loads nothing but still reaches the
    // collection at the end.
    int pack = packOfBlock(block);
    if (pack == -2)
        return;
    if (pack >= 0) {
        {
            std::lock_guard<std::mutex> hold(m_packLock);
            // Already held, so only one more user is counted.
            if (resource_packs[pack]) {
                ++times_resource_pack_reference[pack];
                return;
            }
        }
        // Read only up to the end of the pack's furthest block.
        int length = -1;
        // Scans every block of this pack for the largest offset plus length, so the file is read
        // only that far: blocks at 0–100 and 100–250 give 250.
        int blocks = block_pack_mappings->length / ResourceMap::SIZE_BLOCKPACKPMAPPINGS;
        for (int b = 0; b < blocks; ++b) {
            const uint8_t* e = entryAt(block_pack_mappings, b, ResourceMap::SIZE_BLOCKPACKPMAPPINGS);
            if (int8_t(e[ResourceMap::BLOCKPACKPMAPPING_PACKID]) == pack)
                length = std::max(length,
                    readInt32(e + ResourceMap::BLOCKPACKPMAPPING_INDEX)
                        + readInt32(e + ResourceMap::BLOCKPACKPMAPPING_LENGTH));
        }
        // The read runs outside the lock, so other threads can keep using held packs. Two threads
        // may then read the same pack, and the check below keeps the first copy.
        Bytes bytes = loadFileFromJar(bundleName("pk" + std::to_string(pack)), length);
        std::lock_guard<std::mutex> hold(m_packLock);
        if (resource_packs[pack]) {
            ++times_resource_pack_reference[pack]; // another thread read it meanwhile
            return;
        }
        resource_packs[pack] = bytes;
        times_resource_pack_reference[pack] = 1;
    }
    java::lang::System::gc();
}

void ResourceHandler::unloadResourceBlock(int block)
{
    int pack = packOfBlock(block);
    if (pack < 0)
        return;
    std::lock_guard<std::mutex> hold(m_packLock);
    // The pack stays held until unloadUnusedResourcePacks finds its count at zero.
    --times_resource_pack_reference[pack];
}

void ResourceHandler::unloadUnusedResourcePacks()
{
    {
        std::lock_guard<std::mutex> hold(m_packLock);
        if (!resource_packs)
            return;
        // Only a held pack whose count is exactly zero is dropped.
        for (int p = 0; p < resource_packs->length; ++p)
            if (resource_packs[p] && times_resource_pack_reference[p] == 0)
                resource_packs[p] = nullptr;
    }
    java::lang::System::gc();
}

int ResourceHandler::getBlockOfResource(int id)
{
    // Gives -1 both for a loose resource and for an unknown id, so callers cannot tell the two
    // apart from this result.
    if (!res_block_mappings || id < 0 || id >= res_block_mappings->length / ResourceMap::SIZE_RESBLOCKMAPPINGS)
        return -1;
    return int8_t(entryAt(res_block_mappings, id, ResourceMap::SIZE_RESBLOCKMAPPINGS)[0]);
}

ResourceHandler::Bytes ResourceHandler::getResourceByteArray(int id)
{
    if (!res_block_mappings || id < 0 || id >= res_block_mappings->length / ResourceMap::SIZE_RESBLOCKMAPPINGS)
        return nullptr;
    const uint8_t* entry = entryAt(res_block_mappings, id, ResourceMap::SIZE_RESBLOCKMAPPINGS);
    int block = int8_t(entry[ResourceMap::RESBLOCKMAPPING_BLOCKID]);
    int length = readInt32(entry + ResourceMap::RESBLOCKMAPPING_LENGTH);
    // A loose resource is read from its own file as exactly length bytes, zero-filled when the
    // file is shorter.
    if (block == -1)
        return loadFileFromJar(bundleName("ur" + std::to_string(id)), length);

    // A block in no pack has no held bytes to copy from.
    int pack = packOfBlock(block);
    if (pack < 0)
        return nullptr;
    Bytes held;
    {
        std::lock_guard<std::mutex> hold(m_packLock);
        // The lock is held only to fetch the pack entry; the copy below runs without it.
        held = resource_packs[pack];
    }
    if (!held)
        return nullptr;
    const uint8_t* b = entryAt(block_pack_mappings, block, ResourceMap::SIZE_BLOCKPACKPMAPPINGS);
    // Adds the block's offset in the pack to the resource's offset in the block, in 64 bits so the
    // sum and the check below cannot overflow: a block at 1000 and a resource at 24 start at byte
    // 1024.
    int64_t start = int64_t(readInt32(b + ResourceMap::BLOCKPACKPMAPPING_INDEX))
        + readInt32(entry + ResourceMap::RESBLOCKMAPPING_INDEX);
    // A held pack runs only to the end of its furthest block, so this also catches entries that
    // reach past what was read.
    if (start + length > held->length)
        return nullptr;
    Bytes out = new JArray<signed char>(length, tolv::uninitialised);
    // The copy happens only when the new array really has the length asked for.
    if (length > 0 && out->length == length)
        std::memcpy(out->span(), held->span() + start, size_t(length));
    return out;
}

std::string ResourceHandler::fileOfResource(int id)
{
    int pack = packOfBlock(getBlockOfResource(id));
    // An unknown id or a block in no pack names the loose file "ur" + id, because packOfBlock(-1)
    // gives -2.
    return pack >= 0 ? "pk" + std::to_string(pack) : "ur" + std::to_string(id);
}

int ResourceHandler::getResID(JavaPtr<String>) { return -1; }

JavaPtr<String> ResourceHandler::getResString(int id) { return String::valueOf(id); }

// Two bytes per language, so the 10 language bytes give 5.
int ResourceHandler::numLanguagesIncluded() { return languages ? languages->length / 2 : 0; }

void ResourceHandler::holdReadsTo(BundleChecksums table, std::function<void(const std::string& fault)> refused)
{
    // Set before any loading thread starts, so readers use m_table without taking the lock.
    m_table = std::make_shared<const BundleChecksums>(std::move(table));
    m_refused = std::move(refused);
}

void ResourceHandler::refuse(const std::string& fault)
{
    if (m_refused)
        m_refused(fault);
}

ResourceHandler::Admission ResourceHandler::admission(const JavaPtr<String>& name)
{
    Admission admitted;
    // With no table, nothing is refused, and a whole-file read stops at kMaxWholeFileBytes, the
    // default limit.
    if (!m_table)
        return admitted;
    // The table names files as they lie in the bundle folder, ".png" read as "_png" as every path is.
    const std::string path = bundleFilePath(java::io::narrowBytes(name.get()));
    const std::string dir = appPathIs();
    // Only a path directly under the bundle folder is looked up, by its name relative to that
    // folder: with folder /app, /app/pk0 looks up pk0. Any other path counts as unlisted.
    const BundleChecksums::Entry* want
        = path.size() > dir.size() + 1 && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/'
        ? m_table->find(path.substr(dir.size() + 1))
        : nullptr;
    if (!want) {
        // An unlisted name later reads as a missing file, through an empty stream.
        admitted.unlisted = true;
        return admitted;
    }
    admitted.entry = want;
    // The table's size becomes the read limit, so reading one byte past it shows that the file
    // grew.
    admitted.limit = want->size;
    // A non-empty fault refuses the file and is passed once to the refused callback.
    std::string fault = judgeBundleFile(dir, *want);
    if (!fault.empty()) {
        refuse(fault);
        admitted.refused = true;
    }
    return admitted;
}

bool ResourceHandler::admits(JavaPtr<String> name) { return !admission(name).refused; }

ResourceHandler::Bytes ResourceHandler::loadFileFromJar(JavaPtr<String> name, int length)
{
    const Admission admitted = admission(name);
    if (admitted.refused)
        return nullptr;
    Bytes result;
    try {
        // An unlisted file gets an empty stream, and the disk is never touched.
        JavaPtr<java::io::DataInputStream> in = admitted.unlisted
            ? jnew<java::io::DataInputStream>(jnew<java::io::ByteArrayInputStream>(Bytes(new JArray<signed char>(0))))
            : getFileFromJarAsDataInputStream(name);
        if (length == -1) {
            // Sized from the file at the start, so a large file does not grow the output in small steps; never
            // beyond what may be read, and nothing read beyond that and one byte, which shows that it grew.
            const int most = int(std::min<long long>(admitted.limit, INT_MAX - 1));
            JavaPtr<java::io::ByteArrayOutputStream> out = jnew<java::io::ByteArrayOutputStream>(
                std::max(1, std::min(std::max(1024, in->available()), most + 1)));
            Bytes buffer = new JArray<signed char>(1024);
            int total = 0;
            // Each read asks for at most most + 1 - total bytes, so the loop stops one byte past
            // the limit: with limit 5000, a 5001st byte makes total exceed most.
            for (int n; total <= most && (n = in->read(buffer, 0, std::min(1024, most + 1 - total))) >= 1; total += n)
                out->write(buffer, 0, n);
            // Past the limit, a listed file is refused as grown. With no table entry the read just
            // gives null.
            if (total > most) {
                in->close();
                if (admitted.entry)
                    refuse(bundleFileGrewFault(appPathIs(), *admitted.entry));
                return nullptr;
            }
            result = out->toByteArray();
            out->close();
        } else if (length > 0 && length <= in->available()) {
            // The file holds every byte asked for, so the reads fill the array and it need not be zeroed first
            // (a pack is megabytes). Should the file end early after all, the rest is zero as below.
            result = new JArray<signed char>(length, tolv::uninitialised);
            int filled = 0;
            // A read may return fewer bytes than asked, so this loops until the array is full or
            // the stream ends.
            for (int n; filled < result->length && (n = in->read(result, filled, result->length - filled)) > 0;)
                filled += n;
            if (filled < result->length)
                std::memset(result->span() + filled, 0, size_t(result->length - filled));
        } else {
            // Covers length 0 and a file that offers fewer bytes than asked. The array starts
            // zeroed, so a readFully that ends early leaves zeros once the catch swallows its
            // exception.
            result = new JArray<signed char>(length);
            in->readFully(result);
        }
        in->close();
    } catch (java::lang::Exception&) {
        // The result so far stands: zeros beyond what a shorter file held.
    }
    return result;
}

JavaPtr<java::io::DataInputStream> ResourceHandler::getFileFromJarAsDataInputStream(JavaPtr<String> name)
{
    JavaPtr<java::lang::Class> cls;
    {
        std::lock_guard<std::mutex> hold(m_packLock);
        // rtclass is made on first use under the lock, since several threads may call here.
        if (!rtclass)
            rtclass = jnew<java::lang::Class>();
        cls = rtclass;
    }
    // Built by appending: GCC 12 misreads "/" + string as an overlapping copy (-Wrestrict).
    std::string path(1, '/');
    path += java::io::narrowBytes(name.get());
    JavaPtr<java::io::InputStream> stream = cls->getResourceAsStream(java::io::stringFromBytes(path));
    // A missing resource gives an empty stream rather than null, so callers read it as an empty
    // file.
    if (!stream)
        stream = jnew<java::io::ByteArrayInputStream>(Bytes(new JArray<signed char>(0)));
    return jnew<java::io::DataInputStream>(stream);
}

} // namespace engine
