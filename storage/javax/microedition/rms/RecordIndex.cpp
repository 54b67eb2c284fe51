/*
 * Keeps the positions of a store's intact records from one scan of its file and reads single
 * records by them. refresh compares the file's current stat data with the identity taken from the
 * descriptor of the last walk, and walks again only when they differ. read opens the file anew,
 * checks the chunk's head and checksum against the entry and returns null on any mismatch.
 */
#include "javax/microedition/rms/RecordIndex.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/rms/RecordScan.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include "javax/microedition/rms/StoreFileWindow.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>

namespace javax::microedition::rms {

using ::java::io::File;
using ::java::io::FileInputStream;

namespace {

    int intFrom(const signed char* at)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(at);
        // The four bytes are read big-endian: 00 00 01 02 gives 258.
        return static_cast<int>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
    }

    bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool RecordIndex::Identity::operator==(const Identity& other) const
{
    if (present != other.present)
        return false;
    // Two absent files count as the same, so a store whose file stays missing is not walked again.
    return !present
        || (info.st_dev == other.info.st_dev && info.st_ino == other.info.st_ino && info.st_size == other.info.st_size
            && sameTime(info.st_mtim, other.info.st_mtim) && sameTime(info.st_ctim, other.info.st_ctim));
}

RecordIndex::Identity RecordIndex::identityOf(RecordStore& store)
{
    Identity identity;
    ::java::io::DataFile file = ::java::io::dataDirectoryFile(::java::io::narrowBytes(store.fileName.get()));
    // An empty name from dataDirectoryFile counts as absent, like a failed stat.
    identity.present = !file.name.empty() && fstatat(file.dir, file.name.c_str(), &identity.info, 0) == 0;
    return identity;
}

void RecordIndex::refresh(RecordStore& store, bool boundedByNextID)
{
    if (m_walked && identityOf(store) == m_identity)
        return;
    m_entries.clear();
    m_highest = 0;
    JavaPtr<FileInputStream, true> file = jnew<FileInputStream>(jnew<File>(store.fileName));
    // Known by the descriptor walked, so a file that takes the name after this walk is walked again.
    m_identity = Identity();
    // A file that could not be opened gets an absent identity, which matches a name that still has
    // no file.
    m_identity.present = file->handle && fstat(fileno(file->handle), &m_identity.info) == 0;
    RecordScan scan(store, file, boundedByNextID);
    while (scan.next())
        m_entries.push_back({ scan.id(), scan.position(), scan.length() });
    file->close();
    m_damaged = scan.damaged();
    m_highest = scan.highestID();
    m_walked = true;
}

const RecordIndex::Entry* RecordIndex::find(int id) const
{
    for (const Entry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

JavaPtr<JArray<signed char>, true> RecordIndex::read(RecordStore& store, const Entry& entry)
{
    JavaPtr<FileInputStream, true> file = jnew<FileInputStream>(jnew<File>(store.fileName));
    if (!file->handle)
        return nullptr;
    const int overhead = StoreFileFormat::chunkOverhead(store.formatVersion);
    const long long length = std::min<long long>(file->fileLength, StoreFileFormat::MAX_FILE_SIZE);
    // The check is written as a subtraction so position, overhead and length are never summed and
    // cannot overflow; the chunk must end within the file.
    if (entry.position < 0 || entry.length < 0 || entry.position > length - overhead - entry.length)
        return nullptr;
    // The window is opened at the chunk rather than at the start of the file.
    StoreFileWindow window(fileno(file->handle), entry.position, static_cast<int>(length));
    const signed char* head = window.bytes(entry.position, 8);
    // The ID and length at the position must still be the entry's; a file rewritten since the walk
    // fails here.
    if (!head || intFrom(head) != entry.id || intFrom(head + 4) != entry.length)
        return nullptr;
    JavaPtr<JArray<signed char>, true> data = new JArray<signed char>(entry.length);
    if (entry.length > 0 && !window.copy(entry.position + 8, entry.length, data->data))
        return nullptr;
    // Format 0 stores no checksum, so its record is accepted on ID and length alone.
    if (store.formatVersion > 0) {
        const signed char* stored = window.bytes(entry.position + 8 + entry.length, 4);
        if (!stored || intFrom(stored) != getRecordChunkCRC(entry.id, data))
            return nullptr;
    }
    return data;
}

} // namespace javax::microedition::rms
