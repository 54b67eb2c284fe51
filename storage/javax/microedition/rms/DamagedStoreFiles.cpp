#include "javax/microedition/rms/DamagedStoreFiles.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/FileSystem.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/TemporaryStoreFile.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace javax::microedition::rms {

using ::java::io::File;
using ::java::io::FileInputStream;
using ::java::io::FileSystem;
using ::java::lang::String;
using Bytes = JArray<signed char>;

namespace {

    // Copies kept this run, by store name.
    std::map<std::string, std::string>& keptCopies()
    {
        static std::map<std::string, std::string> copies;
        return copies;
    }

    constexpr int MAX_COPIES = 100;

    bool isStoreFileName(String& name)
    {
        if (name.length() <= 3 || name.charAt(0) != 'r' || name.charAt(1) != 's' || name.charAt(2) != '_')
            return false;
        for (int i = 3; i < name.length(); ++i) {
            if (name.charAt(i) < '0' || name.charAt(i) > '9')
                return false;
        }
        return true;
    }

    int intAt(const Bytes& b, int at)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data + at);
        return static_cast<int>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
    }

    int unitAt(const Bytes& b, int at)
    {
        return (static_cast<unsigned char>(b.data[at]) << 8) | static_cast<unsigned char>(b.data[at + 1]);
    }

    long long longAt(const Bytes& b, int at)
    {
        return static_cast<long long>(uint64_t(uint32_t(intAt(b, at))) << 32 | uint32_t(intAt(b, at + 4)));
    }

    // The first bytes of a file, up to count.
    JavaPtr<Bytes, true> readPrefix(JavaPtr<String, true> fileName, int count)
    {
        JavaPtr<FileInputStream, true> in = jnew<FileInputStream>(jnew<File>(fileName));
        int n = std::min(count, in->available());
        JavaPtr<Bytes, true> bytes = new Bytes(n);
        int got = 0;
        while (got < n) {
            int r = in->read(bytes, got, n - got);
            if (r <= 0)
                break;
            got += r;
        }
        in->close();
        if (got < n) {
            JavaPtr<Bytes, true> shorter = new Bytes(got);
            if (got > 0)
                memcpy(shorter->data, bytes->data, size_t(got));
            return shorter;
        }
        return bytes;
    }

    // How the name's units stand at the offset: 2 whole with the terminator, 1 cut short by the end of the
    // file (at least one unit there), 0 not matching.
    int nameMatch(const Bytes& b, int at, String& name)
    {
        for (int i = 0; i < name.length(); ++i) {
            if (at + 2 * i + 2 > b.length)
                return i > 0 ? 1 : 0;
            if (unitAt(b, at + 2 * i) != name.charAt(i))
                return 0;
        }
        int end = at + 2 * name.length();
        if (end + 2 > b.length)
            return 1;
        return unitAt(b, end) == 0 ? 2 : 0;
    }

    bool sameContents(const JavaPtr<Bytes, true>& a, const JavaPtr<Bytes, true>& b)
    {
        return a && b && a->length == b->length && (a->length == 0 || memcmp(a->data, b->data, size_t(a->length)) == 0);
    }

    // The first name of the file's ".damaged" series that is free or already holds these bytes.
    JavaPtr<String, true> copyName(JavaPtr<String, true> fileName, const JavaPtr<Bytes, true>& bytes, bool& same)
    {
        FileSystem* fs = FileSystem::getFileSystem();
        for (int k = 0; k < MAX_COPIES; ++k) {
            JavaPtr<String, true> name = fileName + jstr(".damaged");
            if (k > 0)
                name = name + jstr(".") + (long long)k;
            if (!fs->fileExists(name)) {
                same = false;
                return name;
            }
            if (sameContents(DamagedStoreFiles::readWhole(name), bytes)) {
                same = true;
                return name;
            }
        }
        return nullptr;
    }

} // namespace

JavaPtr<JArray<signed char>, true> DamagedStoreFiles::readWhole(JavaPtr<String, true> fileName)
{
    // The file's real size bounds the array.
    return FileSystem::getFileSystem()->fileExists(fileName) ? readPrefix(fileName, INT_MAX) : nullptr;
}

bool DamagedStoreFiles::claim(JavaPtr<String, true> name, Claim& found)
{
    // Names the lookup never finds are not looked for among damaged files either.
    if (name->length() == 0 || name->length() > StoreFileFormat::MAX_NAME_UNITS)
        return false;
    FileSystem* fs = FileSystem::getFileSystem();
    JavaPtr<JArray<JavaPtr<String, true>>, true> listing = fs->listFilenames();
    std::vector<JavaPtr<String, true>> files;
    for (int i = 0; listing && i < listing->length; ++i) {
        if ((*listing)[i] && isStoreFileName(*(*listing)[i]))
            files.push_back((*listing)[i]);
    }
    std::sort(files.begin(), files.end(), [](const JavaPtr<String, true>& a, const JavaPtr<String, true>& b) {
        return std::lexicographical_compare(a->units, a->units + a->length(), b->units, b->units + b->length());
    });
    const int units = name->length();
    for (JavaPtr<String, true>& file : files) {
        JavaPtr<Bytes, true> b = readPrefix(file, StoreFileFormat::HEADER_LENGTH + 2 * units + 2);
        JavaPtr<String, true> own = RecordStore::getRecordStoreName(file);
        const bool magicWhole = b->length >= 4 && intAt(*b, 0) == RecordStore::RSMAGIC;
        const int format = b->length >= 6 ? unitAt(*b, 4) : -1;
        const bool checksumFits = b->length >= StoreFileFormat::HEADER_LENGTH;
        auto headerNames = [&](JavaPtr<String, true> n) {
            return checksumFits && intAt(*b, 22) == getHeaderChunkCRC(intAt(*b, 6), longAt(*b, 10), intAt(*b, 18), n);
        };
        // A whole store file of another name.
        if (own->length() > 0 && format == 1 && headerNames(own))
            continue;
        // Only the magic, the format, the name units or the terminator hit: the header's checksum still names
        // the store.
        if (headerNames(name)) {
            found = { file, 1, StoreFileFormat::HEADER_LENGTH + 2 * units + 2 };
            return true;
        }
        // Format 0 has no checksum to tell its own stores from damaged ones.
        if (own->length() > 0 && format == 0)
            continue;
        // The name stands whole where the format puts it while the magic or the format is hit (or, in format
        // 1, a header field too). A format 0 file with a whole magic and format is another store's.
        for (int layout : { 1, 0 }) {
            int at = StoreFileFormat::headerLength(layout);
            int match = nameMatch(*b, at, *name);
            if (match == 2 && (layout == 1 || !magicWhole || format != 0)) {
                found = { file, layout, at + 2 * units + 2 };
                return true;
            }
            // Cut inside the name: no records to recover, but the file is the store's to keep aside.
            if (match == 1 && layout == 1 && magicWhole && format == 1) {
                found = { file, 1, at + 2 * units + 2 };
                return true;
            }
        }
    }
    return false;
}

namespace {

    // Copies the file into, or moves it to, the first name of its ".damaged" series that is free or holds the
    // same bytes already.
    JavaPtr<String, true> putAside(JavaPtr<String, true> fileName, bool move)
    {
        JavaPtr<Bytes, true> bytes = DamagedStoreFiles::readWhole(fileName);
        if (!bytes)
            return nullptr;
        bool same = false;
        JavaPtr<String, true> name = copyName(fileName, bytes, same);
        if (!name)
            return nullptr;
        FileSystem* fs = FileSystem::getFileSystem();
        if (move)
            return (same ? fs->deleteFile(fileName) : fs->renameFile(fileName, name)) ? name : nullptr;
        if (same)
            return name;
        TemporaryStoreFile temp;
        if ((bytes->length > 0 && !temp.write(bytes, 0, bytes->length)) || !temp.commitTo(name))
            return nullptr;
        return name;
    }

} // namespace

JavaPtr<::java::lang::String, true> DamagedStoreFiles::keepCopy(JavaPtr<String, true> fileName)
{
    return putAside(fileName, false);
}

JavaPtr<::java::lang::String, true> DamagedStoreFiles::setAside(JavaPtr<String, true> fileName)
{
    return putAside(fileName, true);
}

void DamagedStoreFiles::note(JavaPtr<String, true> storeName, JavaPtr<String, true> copy)
{
    if (storeName && copy)
        keptCopies()[storeName->val()] = copy->val();
}

JavaPtr<::java::lang::String, true> DamagedStoreFiles::copyOf(JavaPtr<String, true> storeName)
{
    if (!storeName)
        return nullptr;
    auto it = keptCopies().find(storeName->val());
    return it == keptCopies().end() ? nullptr : jstr(it->second.c_str());
}

void DamagedStoreFiles::forget() { keptCopies().clear(); }

} // namespace javax::microedition::rms
