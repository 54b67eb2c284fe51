#include "javax/microedition/rms/RecordScan.h"
#include "java/io/IOException.h"
#include "javax/microedition/rms/RecordStore.h"

namespace javax::microedition::rms {

using ::java::io::DataInputStream;
using ::java::io::FileInputStream;

RecordScan::RecordScan(RecordStore& store, JavaPtr<FileInputStream, true> file)
    : m_store(store)
    , m_file(file)
    , m_in(jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file)))
{
    m_store.seekToFirstRecord(m_in);
}

bool RecordScan::readHeader(int& id, int& length)
{
    if (m_headerAhead) {
        m_headerAhead = false;
        id = m_aheadID;
        length = m_aheadLength;
        return true;
    }
    if (m_in->available() <= 0)
        return false;
    try {
        id = m_in->readInt();
        length = m_in->readInt();
    } catch (::java::io::IOException&) {
        return false;
    }
    return true;
}

bool RecordScan::nextChunkLinesUp()
{
    int rest = m_in->available();
    if (rest <= 0)
        return true;
    int id = 0;
    int length = 0;
    if (!readHeader(id, length))
        return false;
    m_headerAhead = true;
    m_aheadID = id;
    m_aheadLength = length;
    int trailer = m_store.formatVersion == 0 ? 0 : 4;
    return id > m_lastIntactID && id < m_store.nextRecordID && length >= 0 && length <= rest - 8 - trailer;
}

bool RecordScan::next()
{
    while (!m_ended) {
        long long position = m_file->getReadPos() - (m_headerAhead ? 8 : 0);
        int id = 0;
        int length = 0;
        m_ended = true;
        if (!readHeader(id, length))
            return false;
        // The length is untrusted: one that cannot be in the rest of the file ends the records before anything
        // is allocated.
        if (length < 0 || length > m_in->available())
            return false;
        JavaPtr<JArray<signed char>, true> data = new JArray<signed char>(length);
        if (length > 0 && m_in->read(data) != length)
            return false;
        bool intact = true;
        if (m_store.formatVersion != 0) {
            try {
                intact = m_in->readInt() == getRecordChunkCRC(id, data);
            } catch (::java::io::IOException&) {
                return false;
            }
        }
        if (!intact) {
            m_ended = !nextChunkLinesUp();
            continue;
        }
        m_ended = false;
        m_lastIntactID = id;
        m_id = id;
        m_position = static_cast<int>(position);
        m_data = data;
        return true;
    }
    return false;
}

} // namespace javax::microedition::rms
