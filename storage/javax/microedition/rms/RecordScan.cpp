/*
 * Implements the chunk walk. next tests the offset it stands on with intactAt and, on failure,
 * marks damage and asks resumeAfter where to go on. intactAt checks ID, length and, in format 1, a
 * checksum computed piece by piece through the window. plausibleAt is the cheaper test a search
 * applies first: the ID must be above the last intact one and below the limit.
 */
#include "javax/microedition/rms/RecordScan.h"
#include "java/io/DataInputStream.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace javax::microedition::rms {

using ::java::io::DataInputStream;
using ::java::io::FileInputStream;

RecordScan::RecordScan(RecordStore& store, JavaPtr<FileInputStream, true> file, bool boundedByNextID)
    : m_store(store)
    , m_idLimit(boundedByNextID ? store.nextRecordID : INT_MAX)
{
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file));
    // Without the name's terminator the file was cut inside its header.
    if (!m_store.seekToFirstRecord(in))
        m_damaged = true;
    // A file larger than any store is read no further than a store can reach.
    long long length = file->fileLength;
    if (length > StoreFileFormat::MAX_FILE_SIZE) {
        length = StoreFileFormat::MAX_FILE_SIZE;
        m_damaged = true;
    }
    // Clamped, so a header read past the clamped length leaves an empty window rather than a start
    // beyond its end.
    const int base = static_cast<int>(std::min<long long>(file->getReadPos(), length));
    m_window.emplace(file->handle ? fileno(file->handle) : -1, base, static_cast<int>(length));
    m_next = base;
    // Example: 1000 bytes after the header give 8000 + 4194304 bytes of checksumming before a
    // search gives up.
    m_searchBudget = 8LL * (length - base) + (1LL << 22);
}

int RecordScan::intAt(int at)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_window->bytes(at, 4));
    // Missing bytes read as 0, which no test accepts as an ID.
    if (!p)
        return 0;
    return static_cast<int>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

int RecordScan::overhead() const { return StoreFileFormat::chunkOverhead(m_store.formatVersion); }

bool RecordScan::intactAt(int at)
{
    int rest = end() - at;
    if (rest < overhead())
        return false;
    int id = intAt(at);
    int length = intAt(at + 4);
    // The length is checked against the bytes left before any data is read, so a huge length read
    // from damaged bytes costs nothing.
    if (id <= 0 || length < 0 || length > rest - overhead())
        return false;
    if (m_store.formatVersion == 0)
        return true;
    RecordChecksum checksum(id);
    for (int done = 0; done < length;) {
        const int step = std::min(length - done, StoreFileWindow::kSize);
        const signed char* piece = m_window->bytes(at + 8 + done, step);
        if (!piece)
            return false;
        checksum.add(piece, step);
        done += step;
    }
    // The file may have ended early under the reader, taking the stored checksum with it.
    return at + 8 + length + 4 <= end() && intAt(at + 8 + length) == checksum.value();
}

bool RecordScan::plausibleAt(int at)
{
    if (end() - at < overhead())
        return false;
    int id = intAt(at);
    int length = intAt(at + 4);
    return id > m_lastID && id < m_idLimit && length >= 0 && length <= end() - at - overhead();
}

int RecordScan::resumeAfter(int at)
{
    // Format 0 has nothing to tell a chunk from other bytes.
    if (m_store.formatVersion == 0)
        return -1;
    if (end() - at >= 8) {
        int length = intAt(at + 4);
        if (length >= 0 && length <= end() - at - overhead()) {
            int following = at + overhead() + length;
            // A damaged chunk whose length ends exactly at the end of the file leaves nothing to
            // search.
            if (following == end())
                return following;
            if (plausibleAt(following) && intactAt(following))
                return following;
        }
    }
    for (int q = at + 1; q <= end() - overhead(); ++q) {
        if (!plausibleAt(q))
            continue;
        // Each candidate is charged its claimed length before its checksum is computed, so many
        // plausible candidates cannot make the search unbounded.
        m_searchBudget -= intAt(q + 4);
        if (m_searchBudget < 0)
            return -1;
        if (intactAt(q))
            return q;
    }
    return -1;
}

bool RecordScan::next()
{
    while (m_next < end()) {
        int at = m_next;
        if (intactAt(at)) {
            m_chunk = at;
            m_id = intAt(at);
            m_length = intAt(at + 4);
            m_next = at + overhead() + m_length;
            // Later searches past damage accept only IDs above this one.
            m_lastID = m_id;
            if (m_id > m_highest)
                m_highest = m_id;
            return true;
        }
        m_damaged = true;
        int resume = resumeAfter(at);
        // With no resume point the walk ends here; the skipped bytes are already counted as
        // damage.
        m_next = resume < 0 ? end() : resume;
    }
    return false;
}

JavaPtr<JArray<signed char>, true> RecordScan::copyOf(int at, int count)
{
    JavaPtr<JArray<signed char>, true> a = new JArray<signed char>(count);
    // An empty record reads nothing from the file.
    if (count > 0 && !m_window->copy(at, count, a->data))
        return nullptr;
    return a;
}

JavaPtr<JArray<signed char>, true> RecordScan::data() { return copyOf(m_chunk + 8, m_length); }

JavaPtr<JArray<signed char>, true> RecordScan::chunk() { return copyOf(m_chunk, overhead() + m_length); }

} // namespace javax::microedition::rms
