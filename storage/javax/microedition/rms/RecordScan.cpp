#include "javax/microedition/rms/RecordScan.h"
#include "java/io/DataInputStream.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <climits>
#include <cstdint>
#include <cstring>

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
    m_base = static_cast<int>(file->getReadPos());
    int rest = file->available();
    m_bytes = new JArray<signed char>(rest);
    for (int got = 0; got < rest;) {
        int n = file->read(m_bytes, got, rest - got);
        if (n <= 0) {
            m_bytes = new JArray<signed char>(got); // the file shrank under the reader: what arrived counts
            m_damaged = true;
            break;
        }
        got += n;
    }
    m_searchBudget = 8LL * m_bytes->length + (1LL << 22);
}

int RecordScan::intAt(int at) const
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_bytes->data + at);
    return static_cast<int>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

int RecordScan::overhead() const { return StoreFileFormat::chunkOverhead(m_store.formatVersion); }

bool RecordScan::intactAt(int at) const
{
    int rest = m_bytes->length - at;
    if (rest < overhead())
        return false;
    int length = intAt(at + 4);
    if (length < 0 || length > rest - overhead())
        return false;
    if (m_store.formatVersion == 0)
        return true;
    return intAt(at + 8 + length) == getRecordChunkCRC(intAt(at), m_bytes->data + at + 8, length);
}

bool RecordScan::plausibleAt(int at) const
{
    if (m_bytes->length - at < overhead())
        return false;
    int id = intAt(at);
    int length = intAt(at + 4);
    return id > m_lastID && id < m_idLimit && length >= 0 && length <= m_bytes->length - at - overhead();
}

int RecordScan::resumeAfter(int at)
{
    // Format 0 has nothing to tell a chunk from other bytes.
    if (m_store.formatVersion == 0)
        return -1;
    if (m_bytes->length - at >= 8) {
        int length = intAt(at + 4);
        if (length >= 0 && length <= m_bytes->length - at - overhead()) {
            int end = at + overhead() + length;
            if (end == m_bytes->length)
                return end;
            if (plausibleAt(end) && intactAt(end))
                return end;
        }
    }
    for (int q = at + 1; q + overhead() <= m_bytes->length; ++q) {
        if (!plausibleAt(q))
            continue;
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
    while (m_next < m_bytes->length) {
        int at = m_next;
        if (intactAt(at)) {
            m_chunk = at;
            m_id = intAt(at);
            m_next = at + overhead() + intAt(at + 4);
            m_lastID = m_id;
            if (m_id > m_highest)
                m_highest = m_id;
            return true;
        }
        m_damaged = true;
        int resume = resumeAfter(at);
        m_next = resume < 0 ? m_bytes->length : resume;
    }
    return false;
}

JavaPtr<JArray<signed char>, true> RecordScan::data() const
{
    int length = intAt(m_chunk + 4);
    JavaPtr<JArray<signed char>, true> a = new JArray<signed char>(length);
    if (length > 0)
        memcpy(a->data, m_bytes->data + m_chunk + 8, size_t(length));
    return a;
}

JavaPtr<JArray<signed char>, true> RecordScan::chunk() const
{
    int length = overhead() + intAt(m_chunk + 4);
    JavaPtr<JArray<signed char>, true> a = new JArray<signed char>(length);
    memcpy(a->data, m_bytes->data + m_chunk, size_t(length));
    return a;
}

} // namespace javax::microedition::rms
