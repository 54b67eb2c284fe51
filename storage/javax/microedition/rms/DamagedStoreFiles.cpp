#include "javax/microedition/rms/DamagedStoreFiles.h"
#include "java/io/File.h"
#include "java/io/FileAccess.h"
#include "java/io/FileInputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/FileSystem.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/TemporaryStoreFile.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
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

    // A data-folder file opened for reading when it is a regular file, judged before it is opened and again
    // through its descriptor (FileAccess); closed with the object.
    class OpenedFile {
    public:
        explicit OpenedFile(const JavaPtr<String, true>& name)
        {
            ::java::io::DataFile where = ::java::io::dataDirectoryFile(::java::io::narrowBytes(name.get()));
            if (!where.name.empty())
                m_file = ::java::io::openRegularFile(where.dir, where.name.c_str());
        }
        ~OpenedFile()
        {
            if (m_file.fd >= 0)
                close(m_file.fd);
        }
        OpenedFile(const OpenedFile&) = delete;
        OpenedFile& operator=(const OpenedFile&) = delete;

        int fd() const { return m_file.fd; }
        long long size() const { return static_cast<long long>(m_file.info.st_size); }
        bool sameFileAs(const OpenedFile& other) const
        {
            return m_file.info.st_dev == other.m_file.info.st_dev && m_file.info.st_ino == other.m_file.info.st_ino;
        }
        // A store's bytes are copied; a larger file is kept by a second name only.
        bool copyable() const { return size() <= StoreFileFormat::MAX_FILE_SIZE; }

    private:
        ::java::io::RegularFile m_file;
    };

    constexpr size_t PIECE = 64 * 1024;

    bool readPiece(int fd, char* to, size_t count, long long at)
    {
        return ::java::io::readAt(fd, to, count, at) == count;
    }

    // Whether the two files hold the same bytes, compared a piece at a time.
    bool sameContents(const OpenedFile& a, const OpenedFile& b)
    {
        if (a.size() != b.size())
            return false;
        std::vector<char> x(PIECE), y(PIECE);
        for (long long at = 0; at < a.size();) {
            const size_t step = size_t(std::min<long long>(a.size() - at, (long long)PIECE));
            if (!readPiece(a.fd(), x.data(), step, at) || !readPiece(b.fd(), y.data(), step, at)
                || memcmp(x.data(), y.data(), step) != 0)
                return false;
            at += (long long)step;
        }
        return true;
    }

    // The first name of the file's ".damaged" series that is free or already keeps the file: the same bytes,
    // or, for a file too large to copy, the same file.
    JavaPtr<String, true> copyName(JavaPtr<String, true> fileName, const OpenedFile& original, bool& same)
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
            OpenedFile kept(name);
            if (kept.fd() >= 0 && (original.copyable() ? sameContents(kept, original) : kept.sameFileAs(original))) {
                same = true;
                return name;
            }
        }
        return nullptr;
    }

    // Copies the whole file into the temporary a piece at a time; false unless it came to the size judged.
    bool copyInto(TemporaryStoreFile& temp, const OpenedFile& original)
    {
        JavaPtr<Bytes, true> piece = new Bytes(int(PIECE));
        long long copied = 0;
        bool written = true;
        bool read = ::java::io::readAtMost(
            original.fd(), static_cast<unsigned long long>(original.size()), [&](const char* p, size_t n) {
                memcpy(piece->data, p, n);
                written = written && temp.write(piece, 0, int(n));
                copied += static_cast<long long>(n);
            });
        return read && written && copied == original.size();
    }

} // namespace

namespace {

    // The "rs_" regular files of the data directory, sorted by name like the lookup sorts them.
    std::vector<JavaPtr<String, true>> storeFiles()
    {
        FileSystem* fs = FileSystem::getFileSystem();
        JavaPtr<JArray<JavaPtr<String, true>>, true> listing = fs->listFilenames();
        std::vector<JavaPtr<String, true>> files;
        for (int i = 0; listing && i < listing->length; ++i) {
            if ((*listing)[i] && isStoreFileName(*(*listing)[i]) && fs->fileExists((*listing)[i]))
                files.push_back((*listing)[i]);
        }
        std::sort(files.begin(), files.end(), [](const JavaPtr<String, true>& a, const JavaPtr<String, true>& b) {
            return std::lexicographical_compare(a->units, a->units + a->length(), b->units, b->units + b->length());
        });
        return files;
    }

    // Whether the header's checksum (format 1) was computed over this name.
    bool checksumNames(const Bytes& b, const JavaPtr<String, true>& name)
    {
        return b.length >= StoreFileFormat::HEADER_LENGTH
            && intAt(b, 22) == getHeaderChunkCRC(intAt(b, 6), longAt(b, 10), intAt(b, 18), name);
    }

    // The name standing at the offset: 1 to 32 units that are not 0, then 0x0000; null when there is none.
    JavaPtr<String, true> nameAt(const Bytes& b, int at)
    {
        std::vector<unsigned short> units;
        for (int p = at; p + 2 <= b.length; p += 2) {
            unsigned short u = static_cast<unsigned short>(unitAt(b, p));
            if (u == 0)
                return units.empty() ? nullptr : JavaPtr<String, true>(new String(units.data(), int(units.size())));
            if (units.size() == size_t(StoreFileFormat::MAX_NAME_UNITS))
                return nullptr;
            units.push_back(u);
        }
        return nullptr;
    }

    // The inverse of an odd number modulo 2^32 (Newton's iteration doubles the good bits each step).
    uint32_t inverseOf(uint32_t a)
    {
        uint32_t x = a;
        for (int i = 0; i < 4; ++i)
            x *= 2u - a * x;
        return x;
    }

    // The name the header checksum was computed over when it differs from the read name in one byte of one
    // unit: the checksum fixes the name's hash, and a change of one unit moves the hash by a known multiple of
    // a power of 31. Several units can fit (a unit's change is worth 31 times the next one's); the one with the
    // fewest bits changed is taken, as damage is mostly a flipped bit. Null unless one fits best.
    JavaPtr<String, true> mendedName(const Bytes& b, String& read)
    {
        if (b.length < StoreFileFormat::HEADER_LENGTH)
            return nullptr;
        const uint64_t time = static_cast<uint64_t>(longAt(b, 10));
        uint32_t rest = uint32_t(intAt(b, 18));
        rest = 31u * rest + uint32_t(time >> 32);
        rest = 31u * rest + uint32_t(time);
        rest = 31u * rest + uint32_t(intAt(b, 6));
        const uint32_t p4 = 31u * 31u * 31u * 31u;
        const uint32_t wanted = (uint32_t(intAt(b, 22)) - rest) * inverseOf(p4);
        const uint32_t diff = wanted - static_cast<uint32_t>(read.hashCode());
        std::vector<unsigned short> units(read.units, read.units + read.length());
        int at = -1;
        unsigned short mended = 0;
        int fewest = 17;
        bool tie = false;
        uint32_t power = 1;
        for (int i = read.length() - 1; i >= 0; --i, power *= 31u) {
            const uint32_t u = units[size_t(i)] + diff * inverseOf(power);
            const uint32_t changed = u ^ units[size_t(i)];
            if (u == 0 || u > 0xFFFF || ((changed & 0xFF00) != 0 && (changed & 0x00FF) != 0))
                continue;
            const int bits = __builtin_popcount(changed);
            tie = bits == fewest || (tie && bits > fewest);
            if (bits < fewest) {
                fewest = bits;
                at = i;
                mended = static_cast<unsigned short>(u);
            }
        }
        if (at < 0 || tie)
            return nullptr;
        units[size_t(at)] = mended;
        return new String(units.data(), int(units.size()));
    }

} // namespace

JavaPtr<::java::lang::String, true> DamagedStoreFiles::storeNameOf(
    JavaPtr<String, true> fileName, JavaPtr<String, true> headerName)
{
    JavaPtr<Bytes, true> b
        = readPrefix(fileName, StoreFileFormat::HEADER_LENGTH + 2 * StoreFileFormat::MAX_NAME_UNITS + 4);
    const int format = b->length >= 6 ? unitAt(*b, 4) : -1;
    if (headerName->length() > 0) {
        // A format word hit to read 0 puts the name 4 bytes early; the checksum still names it where it is.
        JavaPtr<String, true> format1Name = format == 0 ? nameAt(*b, StoreFileFormat::HEADER_LENGTH) : nullptr;
        if (format1Name && checksumNames(*b, format1Name))
            return format1Name;
        if (format != 1 || checksumNames(*b, headerName))
            return headerName;
        JavaPtr<String, true> mended = mendedName(*b, *headerName);
        // A terminator hit lets the name run on into the records.
        for (int units = headerName->length() - 1; !mended && units > 0; --units) {
            JavaPtr<String, true> shorter = new String(headerName->units, units);
            if (checksumNames(*b, shorter))
                mended = shorter;
        }
        return mended ? mended : headerName; // the checksum or another header field was hit, not the name
    }
    const bool magicWhole = b->length >= 4 && intAt(*b, 0) == RecordStore::RSMAGIC;
    JavaPtr<String, true> format1Name = nameAt(*b, StoreFileFormat::HEADER_LENGTH);
    JavaPtr<String, true> format0Name = nameAt(*b, StoreFileFormat::HEADER_LENGTH_FORMAT0);
    if (format1Name && checksumNames(*b, format1Name))
        return format1Name;
    // Only one of magic and format was hit: the whole one tells where the name is.
    JavaPtr<String, true> found;
    if (!magicWhole && format == 1)
        found = format1Name;
    else if (!magicWhole && format == 0)
        found = format0Name;
    else if (magicWhole)
        found = format0Name ? format0Name : format1Name;
    return found ? found : JavaPtr<String, true>(new String());
}

bool DamagedStoreFiles::claim(JavaPtr<String, true> name, Claim& found)
{
    // Names the lookup never finds are not looked for among damaged files either.
    if (name->length() == 0 || name->length() > StoreFileFormat::MAX_NAME_UNITS)
        return false;
    const std::vector<JavaPtr<String, true>> files = storeFiles();
    for (const JavaPtr<String, true>& file : files) {
        if (claimFile(name, file, found))
            return true;
    }
    for (const JavaPtr<String, true>& file : files) {
        JavaPtr<String, true> own = RecordStore::getRecordStoreName(file);
        if (own->length() > 0 || storeNameOf(file, own)->length() > 0)
            continue;
        // A whole magic and format followed by name units is the start of some store's header, maybe another's.
        JavaPtr<Bytes, true> b = readPrefix(file, StoreFileFormat::HEADER_LENGTH + 2);
        const int format = b->length >= 6 ? unitAt(*b, 4) : -1;
        if (b->length >= 4 && intAt(*b, 0) == RecordStore::RSMAGIC && (format == 0 || format == 1)
            && b->length >= StoreFileFormat::headerLength(format) + 2)
            continue;
        found = { file, 1, 0, true };
        return true;
    }
    return false;
}

bool DamagedStoreFiles::claimFile(JavaPtr<String, true> name, JavaPtr<String, true> file, Claim& found)
{
    const int units = name->length();
    JavaPtr<Bytes, true> b = readPrefix(file, StoreFileFormat::HEADER_LENGTH + 2 * units + 2);
    JavaPtr<String, true> own = RecordStore::getRecordStoreName(file);
    const bool magicWhole = b->length >= 4 && intAt(*b, 0) == RecordStore::RSMAGIC;
    const int format = b->length >= 6 ? unitAt(*b, 4) : -1;
    // A file the listing gives to another store, whole or mended.
    JavaPtr<String, true> listed = storeNameOf(file, own);
    if (listed->length() > 0 && !listed->equals(name))
        return false;
    // Only the magic, the format, the name units or the terminator hit: the header's checksum still names
    // the store.
    if (checksumNames(*b, name)) {
        found = { file, 1, StoreFileFormat::HEADER_LENGTH + 2 * units + 2 };
        return true;
    }
    // Format 0 has no checksum to tell its own stores from damaged ones.
    if (own->length() > 0 && format == 0)
        return false;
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
    return false;
}

JavaPtr<::java::lang::String, true> DamagedStoreFiles::keepCopy(JavaPtr<String, true> fileName)
{
    OpenedFile original(fileName);
    if (original.fd() < 0)
        return nullptr;
    bool same = false;
    JavaPtr<String, true> name = copyName(fileName, original, same);
    if (!name || same)
        return name;
    if (original.copyable()) {
        TemporaryStoreFile temp;
        if (copyInto(temp, original) && temp.commitTo(name))
            return name;
    }
    // A file larger than any store, or no room for a copy (a full disk): a second name for the same file keeps
    // the bytes as well, as a store file is only ever replaced by a rename, never written in place.
    ::java::io::DataFile from = ::java::io::dataDirectoryFile(::java::io::narrowBytes(fileName.get()));
    ::java::io::DataFile to = ::java::io::dataDirectoryFile(::java::io::narrowBytes(name.get()));
    if (from.name.empty() || to.name.empty() || linkat(from.dir, from.name.c_str(), to.dir, to.name.c_str(), 0) != 0)
        return nullptr;
    TemporaryStoreFile::syncDataDirectory();
    return name;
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
