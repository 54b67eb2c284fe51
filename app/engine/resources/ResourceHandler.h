#pragma once
// The resource handler: reads the resource map once, holds whole pack files in memory while blocks in them are
// in use (a count per pack), hands out the bytes of one resource, fresh each time, and reads bundle files.
// Resources are fetched from the game thread and a loading thread at once, so the pack table sits behind a
// lock; the map structures are written only by initTolvane, before any loading thread starts.
#include "JArray.h"
#include "engine/resources/BundleChecksums.h"
#include "java/io/DataInputStream.h"
#include "java/lang/Class.h"
#include "java/lang/String.h"
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class ResourceHandler {
public:
    using Bytes = JavaPtr<JArray<signed char>>;

    static constexpr int RESBLOCKID_RESOURCES = 0;
    static constexpr int PARAM_VZ_TEXT_NUM_LANGUAGES = 5;
    static constexpr int PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH = 2;
    static constexpr const char* kMapName = "resmap";

    ResourceHandler() = default;
    ResourceHandler(const ResourceHandler&) = delete;
    ResourceHandler& operator=(const ResourceHandler&) = delete;

    // Reads and checks "resmap"; with checkFiles also every entry against the real size of its pack or loose
    // file, before any of them is read. On failure nothing is changed and error names the file and the fault;
    // the caller stops start-up with it.
    bool initTolvane(std::string& error, bool checkFiles = false);
    // Size of the bundle file "/" + name, -1 when there is none; and its path, for messages.
    static long long bundleFileSize(const std::string& name, std::string& fault);
    static std::string bundleFilePath(const std::string& name);

    void loadResourceBlock(int block);
    void unloadResourceBlock(int block);
    void unloadUnusedResourcePacks();
    // Block of a resource; -1 for a loose resource, and for an id the map does not hold.
    int getBlockOfResource(int id);
    // A fresh copy of the resource's bytes. Null for an id outside the map, a pack that is not held, or a
    // resource that reaches past the end of its held pack. A loose resource is read from "ur" + id.
    Bytes getResourceByteArray(int id);
    // The bundle file a resource lies in: "pk" + its pack, or its loose file "ur" + id.
    std::string fileOfResource(int id);
    int getResID(JavaPtr<java::lang::String> name);
    JavaPtr<java::lang::String> getResString(int id);
    int numLanguagesIncluded();

    // Big-endian arrays of one primitive type decoded from a resource's bytes; trailing bytes that make no whole
    // element are ignored. Null when the resource gives null.
    JavaPtr<JArray<short>> getResourceShortArray(int id);
    JavaPtr<JArray<unsigned short>> getResourceCharArray(int id);
    JavaPtr<JArray<int>> getResourceIntArray(int id);
    JavaPtr<JArray<long long>> getResourceLongArray(int id);
    JavaPtr<JArray<float>> getResourceFloatArray(int id);
    JavaPtr<JArray<double>> getResourceDoubleArray(int id);
    // The same decoding for bytes fetched some other way (through the canvas's own getResourceByteArray).
    static JavaPtr<JArray<short>> shortArrayOf(Bytes bytes);
    static JavaPtr<JArray<unsigned short>> charArrayOf(Bytes bytes);
    static JavaPtr<JArray<int>> intArrayOf(Bytes bytes);
    static JavaPtr<JArray<long long>> longArrayOf(Bytes bytes);
    static JavaPtr<JArray<float>> floatArrayOf(Bytes bytes);
    static JavaPtr<JArray<double>> doubleArrayOf(Bytes bytes);

    // From here on every bundle file is read as the bundle was built (its table of checksums): one that is
    // missing, no regular file, or of another size than its entry is refused before a byte of it is read, and
    // said once through `refused` in the bundle's words; none is read beyond its entry's size and one byte, to
    // see that it grew. A name the table does not list reads as missing. Before this, or without a table (the
    // builder's own checks), a file read whole is read only up to kMaxWholeFileBytes. Game thread, before any
    // loading thread starts.
    void holdReadsTo(BundleChecksums table, std::function<void(const std::string& fault)> refused);
    // Whether the bundle file "/" + name may be read; false once the refusal is said.
    bool admits(JavaPtr<java::lang::String> name);
    // Files read whole are tables and texts of some hundred KiB: one larger than this is none of them.
    static constexpr long long kMaxWholeFileBytes = 64LL << 20;

    // Bytes of the bundle file "/" + name: the whole file when length is -1, else exactly length bytes (zero
    // beyond the end of a shorter file). A missing file reads as an empty one. Null when reading failed before
    // the result existed, or the file was refused.
    Bytes loadFileFromJar(JavaPtr<java::lang::String> name, int length);
    // A stream over the bundle file "/" + name; a missing file gives a stream that is at its end at once.
    JavaPtr<java::io::DataInputStream> getFileFromJarAsDataInputStream(JavaPtr<java::lang::String> name);

    // The map as read (the block and resource entries exactly as stored, 9 bytes each), the language ids, the
    // key-code pairs and the menu tables. Null until initTolvane succeeds; a map without key codes or menu
    // tables leaves the previous ones in place.
    Bytes block_pack_mappings;
    Bytes res_block_mappings;
    Bytes languages;
    JavaPtr<JArray<int>> internal_key_mappings;
    JavaPtr<JArray<JavaPtr<JArray<int>>>> menu_definitions;
    // Per pack: its bytes while held (from the start of the file to the end of its furthest block), and how
    // many block loads of it are outstanding.
    JavaPtr<JArray<Bytes>> resource_packs;
    JavaPtr<JArray<int>> times_resource_pack_reference;
    JavaPtr<java::lang::Class> rtclass;

private:
    // What may be read of a bundle file: nothing (refused), as a missing file (unlisted), or up to limit.
    struct Admission {
        bool refused = false;
        bool unlisted = false;
        long long limit = kMaxWholeFileBytes;
        const BundleChecksums::Entry* entry = nullptr; // the table's, when it lists the file
    };
    Admission admission(const JavaPtr<java::lang::String>& name);
    void refuse(const std::string& fault);
    int packOfBlock(int block);
    std::mutex m_packLock;
    // Set once by holdReadsTo, read by every reader after.
    std::shared_ptr<const BundleChecksums> m_table;
    std::function<void(const std::string&)> m_refused;
};

} // namespace engine
