#include "javax/microedition/rms/RecordStore.h"
#include "java/io/DataInputStream.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/FileSystem.h"
#include "java/io/IOException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/System.h"
#include "javax/microedition/rms/DamagedStoreFiles.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreLock.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/TemporaryStoreFile.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace javax::microedition::rms {

using ::java::io::DataInputStream;
using ::java::io::File;
using ::java::io::FileInputStream;
using ::java::io::FileSystem;
using ::java::lang::String;
using StringArray = JArray<JavaPtr<String, true>>;

JavaPtr<RecordStore, true>** RecordStore::referencedRecordStores = nullptr;
int RecordStore::numReferencedRecordStores = 0;

namespace {

    // Whether the name is the prefix followed by decimal digits only.
    bool isNumberedName(String& name, const char* prefix)
    {
        int p = 0;
        for (; prefix[p]; ++p) {
            if (p >= name.length() || name.charAt(p) != static_cast<unsigned char>(prefix[p]))
                return false;
        }
        for (int i = p; i < name.length(); ++i) {
            if (name.charAt(i) < '0' || name.charAt(i) > '9')
                return false;
        }
        return true;
    }

    // "rs_" + the smallest n >= 1 for which no such file exists.
    JavaPtr<String, true> freeStoreFileName()
    {
        FileSystem* fs = FileSystem::getFileSystem();
        long long n = 1;
        while (fs->fileExists(jstr("rs_") + n))
            ++n;
        return jstr("rs_") + n;
    }

    bool isDirectory(const JavaPtr<String, true>& name)
    {
        struct stat info = {};
        ::java::io::DataFile file = ::java::io::dataDirectoryFile(::java::io::narrowBytes(name.get()));
        return !file.name.empty() && fstatat(file.dir, file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(info.st_mode);
    }

    bool unitsBefore(const JavaPtr<String, true>& a, const JavaPtr<String, true>& b)
    {
        return std::lexicographical_compare(a->units, a->units + a->length(), b->units, b->units + b->length());
    }

} // namespace

RecordStore::~RecordStore() = default;

RecordStore* RecordStore::TOLVinvokeconstructor(JavaPtr<String, true> name, bool exists, JavaPtr<String, true> fileName)
{
    Object::TOLVinvokeconstructor();
    this->name = name;
    isOpen = false;
    isValid = false;
    this->fileName = nullptr;
    listeners = nullptr;
    if (exists) {
        this->fileName = fileName;
        readExistingFile(false);
    } else {
        isValid = writeNewStoreFile(fileName);
    }
    isOpen = isValid;
    listeners = new JArray<JavaPtr<RecordListener, true>>();
    return this;
}

RecordStore* RecordStore::TOLVinvokeconstructor(
    JavaPtr<String, true> name, JavaPtr<String, true> fileName, int formatVersion, int recordsStart)
{
    Object::TOLVinvokeconstructor();
    this->name = name;
    this->fileName = fileName;
    this->formatVersion = formatVersion;
    this->recordsStart = recordsStart;
    readExistingFile(true);
    isOpen = isValid;
    listeners = new JArray<JavaPtr<RecordListener, true>>();
    return this;
}

void RecordStore::readExistingFile(bool headerKnownDamaged)
{
    isValid = false;
    bool headerDamaged = headerKnownDamaged;
    JavaPtr<FileInputStream, true> file = jnew<FileInputStream>(jnew<File>(fileName));
    // Judged by its size before any of it is read: a file larger than any store is none of this runtime's, and
    // whatever it holds is kept aside whole rather than read.
    if (file->fileLength > StoreFileFormat::MAX_FILE_SIZE) {
        file->close();
        unrecoverable = true;
        return;
    }
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file));
    try {
        in->readInt(); // the magic was checked by the name lookup
        int format = in->readShort();
        if (!headerKnownDamaged)
            formatVersion = format;
        if (static_cast<unsigned>(formatVersion) > 1) {
            file->close();
            return;
        }
        version = in->readInt();
        lastModified = in->readLong();
        nextRecordID = in->readInt();
        if (formatVersion > 0 && in->readInt() != getHeaderChunkCRC(version, lastModified, nextRecordID, name))
            headerDamaged = true;
    } catch (::java::io::IOException&) {
        headerDamaged = true;
    }
    file->close();
    // The records decide what a damaged header cannot: the next ID follows the highest one in the file.
    index.forget();
    index.refresh(*this, !headerDamaged);
    const size_t records = index.entries().size();
    int following = index.highestID() < INT_MAX ? index.highestID() + 1 : INT_MAX;
    if (headerDamaged) {
        version = std::max(version, 0);
        nextRecordID = following;
    } else {
        nextRecordID = std::max(nextRecordID, following);
    }
    damaged = headerDamaged || index.damaged();
    if (!damaged) {
        isValid = true;
        return;
    }
    // Records were there and none can be read: the caller keeps the file aside.
    if (records == 0 && index.damaged()) {
        unrecoverable = true;
        return;
    }
    isValid = true;
    JavaPtr<String, true> copy = DamagedStoreFiles::keepCopy(fileName);
    DamagedStoreFiles::note(name, copy ? copy : fileName);
}

// A new store's header goes into a temporary file that is renamed to the smallest free "rs_" + n, so a
// half-written header is never found under a store file name. The rename never replaces a file: a store file
// another writer made meanwhile sends it on to the next free name, while anything else in that place (a
// directory) is in the store file's way and fails the creation. A store taking a damaged file's place replaces
// that file in the one rename.
bool RecordStore::writeNewStoreFile(JavaPtr<String, true> replacing)
{
    formatVersion = RS_FORMAT_VERSION;
    version = 0;
    lastModified = ::java::lang::System::currentTimeMillis();
    nextRecordID = 1;
    JavaPtr<Bytes, true> header = StoreFileFormat::newStoreHeader(name, lastModified);
    TemporaryStoreFile temp;
    if (!temp.write(header, 0, header->length))
        return false;
    if (replacing) {
        if (!temp.commitTo(replacing))
            return false;
        fileName = replacing;
        return true;
    }
    FileSystem* fs = FileSystem::getFileSystem();
    long long n = 1;
    for (int taken = 0; taken < 100; ++n) {
        JavaPtr<String, true> target = jstr("rs_") + n;
        if (fs->fileExists(target))
            continue;
        if (temp.commitAsNew(target)) {
            fileName = target;
            return true;
        }
        if (errno != EEXIST)
            return false;
        if (isDirectory(target)) {
            TemporaryStoreFile::noteFailure(EISDIR);
            return false;
        }
        ++taken;
    }
    return false;
}

JavaPtr<RecordStore, true> RecordStore::openRecordStore(JavaPtr<String, true> recordStoreName, bool createIfNecessary)
{
    RecordStoreLock lock;
    return openLocked(recordStoreName, createIfNecessary);
}

JavaPtr<RecordStore, true> RecordStore::openLocked(JavaPtr<String, true> name, bool createIfNecessary, bool* created)
{
    if (!name)
        throw ::java::lang::NullPointerException();
    int i = recordStoreIsReferenced(name);
    if (i != -1) {
        JavaPtr<RecordStore, true> store = *referencedRecordStores[i];
        store->isOpen = true;
        return store;
    }
    // Cleaned at every open that looks at the folder: a temporary cut off inside its header names no store, so
    // no lookup would ever take it for one.
    removeCutShortTemporaries();
    JavaPtr<String, true> f = getExistingRecordFilename(name);
    DamagedStoreFiles::Claim claim;
    bool claimed = false;
    if (!f)
        claimed = DamagedStoreFiles::claim(name, claim);
    else if (!isNumberedName(*f, "rs_tmp") && !getRecordStoreName(f)->equals(name))
        claimed = DamagedStoreFiles::claimFile(name, f, claim); // found by what damage left of its header
    if (claimed) {
        f = claim.fileName;
        // A writer in another process may have made the store after the listing: a header that is whole and
        // names it is a store found, not damage, and its open checks it as any other.
        JavaPtr<String, true> own = getRecordStoreName(f);
        if (!claim.unnamed && own->equals(name) && DamagedStoreFiles::storeNameOf(f, own)->equals(name))
            claimed = false;
    }
    if (!f && !createIfNecessary)
        throw RecordStoreNotFoundException();
    JavaPtr<RecordStore, true> store;
    if (!claimed)
        store = jnew<RecordStore>(name, bool(f), f);
    else if (!claim.unnamed)
        store = jnew<RecordStore>(name, claim.fileName, claim.formatVersion, claim.recordsStart);
    bool replaced = false;
    if (!store || store->unrecoverable) {
        // Nothing in the file can be read. The damaged bytes are kept in a copy first; a read stops there, so
        // the caller can say what was lost before anything changes. An open that may create the store then
        // writes the new store and puts it in the damaged file's place in one rename: the damaged file is
        // never gone before its replacement is written, and the next lookup finds the new store where it
        // found the damaged one, whatever other files claim the name after it.
        JavaPtr<String, true> copy = DamagedStoreFiles::keepCopy(f);
        DamagedStoreFiles::note(name, copy ? copy : f);
        if (!createIfNecessary)
            throw RecordStoreNotFoundException();
        if (!copy)
            throw RecordStoreFullException();
        store = jnew<RecordStore>(name, false, f);
        replaced = true;
    }
    if (!store->isValid)
        throw RecordStoreFullException();
    if (created)
        *created = !f || replaced;
    // A store found only in a temporary (its first writer, or a rename, was cut short) takes a store file name
    // of its own, so its rewrites replace it like any store's and its leftovers are known as such.
    if (isNumberedName(*store->fileName, "rs_tmp"))
        store->moveToStoreFile();
    // Rewrites run under the lock and hold their temporary until it is renamed, so a temporary naming the store
    // other than its own file, and held by no writer, is a leftover of a killed writer.
    removeStaleTemporaries(name, store->fileName);
    auto grown = static_cast<JavaPtr<RecordStore, true>**>(
        realloc(referencedRecordStores, sizeof(void*) * (size_t(numReferencedRecordStores) + 1)));
    if (!grown)
        throw RecordStoreFullException();
    referencedRecordStores = grown;
    referencedRecordStores[numReferencedRecordStores++] = new JavaPtr<RecordStore, true>(store);
    return store;
}

void RecordStore::moveToStoreFile()
{
    JavaPtr<String, true> target = freeStoreFileName();
    // When the rename fails, or a writer still holds the temporary, the store goes on living there; the move is
    // tried again at the next run's open.
    if (TemporaryStoreFile::adopt(fileName, target))
        fileName = target;
}

int RecordStore::takeWriteFailure() { return TemporaryStoreFile::takeFailure(); }

JavaPtr<RecordStore, true> RecordStore::openRecordStore(
    JavaPtr<String, true> recordStoreName, bool createIfNecessary, int authmode, bool writable)
{
    RecordStoreLock lock;
    bool created = false;
    JavaPtr<RecordStore, true> store = openLocked(recordStoreName, createIfNecessary, &created);
    if (created)
        store->setMode(authmode, writable);
    return store;
}

JavaPtr<RecordStore, true> RecordStore::openRecordStore(
    JavaPtr<String, true> recordStoreName, JavaPtr<String, true>, JavaPtr<String, true>)
{
    return openRecordStore(recordStoreName, false);
}

void RecordStore::setMode(int, bool) { }

void RecordStore::closeRecordStore()
{
    RecordStoreLock lock;
    requireOpen();
    isOpen = false;
}

void RecordStore::deleteRecordStore(JavaPtr<String, true> recordStoreName)
{
    RecordStoreLock lock;
    int i = recordStoreIsReferenced(recordStoreName);
    if (i != -1) {
        if ((*referencedRecordStores[i])->isOpen)
            throw RecordStoreException();
        delete referencedRecordStores[i];
        referencedRecordStores[i] = nullptr;
    }
    JavaPtr<String, true> f = getExistingRecordFilename(recordStoreName);
    if (!f)
        throw RecordStoreNotFoundException();
    // Leftover temporaries holding an older copy would otherwise be found by the next lookup and bring the
    // deleted store back. They go first, so a delete cut short leaves the store as it was.
    removeStaleTemporaries(recordStoreName, f);
    FileSystem* fs = FileSystem::getFileSystem();
    // A store file that could not be removed is still the store: say so rather than report success.
    if (!fs->deleteFile(f) && fs->fileExists(f))
        throw RecordStoreException();
}

JavaPtr<JArray<JavaPtr<String, true>>, true> RecordStore::listRecordStores()
{
    RecordStoreLock lock;
    JavaPtr<StringArray, true> fileNames = new StringArray();
    JavaPtr<StringArray, true> storeNames = new StringArray();
    getFilenamesAndRecordStoreNames(fileNames, storeNames);
    return storeNames;
}

void RecordStore::tidyUp()
{
    RecordStoreLock lock;
    DamagedStoreFiles::forget();
    if (!referencedRecordStores)
        return;
    for (int i = 0; i < numReferencedRecordStores; ++i) {
        if (!referencedRecordStores[i])
            continue;
        (*referencedRecordStores[i])->destroy();
        delete referencedRecordStores[i];
        referencedRecordStores[i] = nullptr;
    }
    free(referencedRecordStores);
    referencedRecordStores = nullptr;
    numReferencedRecordStores = 0;
}

JavaPtr<String, true> RecordStore::damagedCopyOf(JavaPtr<String, true> name)
{
    RecordStoreLock lock;
    return DamagedStoreFiles::copyOf(name);
}

bool RecordStore::dataDirectoryWritable()
{
    // Permission bits do not tell (a read-only mount, or a user who may write anywhere): a file is made, in the
    // folder the program holds, and removed again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        ::java::io::DataFile probe
            = ::java::io::dataDirectoryFile(".write-check-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
        if (probe.name.empty())
            return false;
        int fd = openat(probe.dir, probe.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            unlinkat(probe.dir, probe.name.c_str(), 0);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

JavaPtr<String, true> RecordStore::keepDamagedCopy(JavaPtr<String, true> name)
{
    RecordStoreLock lock;
    JavaPtr<String, true> f;
    int i = recordStoreIsReferenced(name);
    if (i != -1)
        f = (*referencedRecordStores[i])->fileName;
    else
        f = getExistingRecordFilename(name);
    if (!f)
        return nullptr;
    JavaPtr<String, true> copy = DamagedStoreFiles::keepCopy(f);
    if (copy)
        DamagedStoreFiles::note(name, copy);
    return copy;
}

void RecordStore::destroy()
{
    RecordStoreLock lock;
    listeners = nullptr;
}

int RecordStore::recordStoreIsReferenced(JavaPtr<String, true> name)
{
    for (int i = 0; i < numReferencedRecordStores; ++i) {
        if (referencedRecordStores[i] && (*referencedRecordStores[i])->name->equals(name))
            return i;
    }
    return -1;
}

JavaPtr<String, true> RecordStore::getExistingRecordFilename(JavaPtr<String, true> name)
{
    JavaPtr<StringArray, true> fileNames = new StringArray();
    JavaPtr<StringArray, true> storeNames = new StringArray();
    getFilenamesAndRecordStoreNames(fileNames, storeNames);
    for (int i = 0; i < storeNames->length; ++i) {
        if ((*storeNames)[i]->equals(name))
            return (*fileNames)[i];
    }
    return nullptr;
}

void RecordStore::getFilenamesAndRecordStoreNames(
    JavaPtr<JArray<JavaPtr<String, true>>, true> fileNames, JavaPtr<JArray<JavaPtr<String, true>>, true> storeNames)
{
    JavaPtr<StringArray, true> listing = FileSystem::getFileSystem()->listFilenames();
    // Sorted, so the file that wins between two holding the same store name does not depend on the
    // file system's listing order.
    std::vector<JavaPtr<String, true>> names;
    for (int i = 0; listing && i < listing->length; ++i) {
        if ((*listing)[i])
            names.push_back((*listing)[i]);
    }
    std::sort(names.begin(), names.end(), unitsBefore);
    for (int pass = 0; pass < 2; ++pass) {
        const char* prefix = pass == 0 ? "rs_" : "rs_tmp";
        for (JavaPtr<String, true>& file : names) {
            if (!isNumberedName(*file, prefix))
                continue;
            JavaPtr<String, true> s = getRecordStoreName(file);
            // A store file is listed under the name its open finds it by, damage or not.
            if (pass == 0)
                s = DamagedStoreFiles::storeNameOf(file, s);
            if (s->length() == 0)
                continue;
            if (pass == 1) {
                bool known = false;
                for (int k = 0; k < storeNames->length && !known; ++k)
                    known = (*storeNames)[k]->equals(s);
                if (known)
                    continue;
            }
            fileNames->append(file);
            storeNames->append(s);
        }
    }
}

void RecordStore::removeStaleTemporaries(JavaPtr<String, true> name, JavaPtr<String, true> keep)
{
    JavaPtr<StringArray, true> listing = FileSystem::getFileSystem()->listFilenames();
    for (int i = 0; listing && i < listing->length; ++i) {
        JavaPtr<String, true> file = (*listing)[i];
        if (!file || !isNumberedName(*file, "rs_tmp") || (keep && file->equals(keep)))
            continue;
        // A temporary that cannot be removed is only untidy for the caller, not an error.
        TemporaryStoreFile::removeLeftover(file, [&] { return getRecordStoreName(file)->equals(name); });
    }
}

void RecordStore::removeCutShortTemporaries()
{
    JavaPtr<StringArray, true> listing = FileSystem::getFileSystem()->listFilenames();
    for (int i = 0; listing && i < listing->length; ++i) {
        JavaPtr<String, true> file = (*listing)[i];
        if (file && isNumberedName(*file, "rs_tmp"))
            TemporaryStoreFile::removeLeftover(file, [&] { return endsInsideHeader(file); });
    }
}

void RecordStore::requireOpen()
{
    if (!isOpen)
        throw RecordStoreNotOpenException();
}

} // namespace javax::microedition::rms
