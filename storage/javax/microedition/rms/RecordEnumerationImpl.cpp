/*
 * Implements the enumeration over one store's record IDs. The constructor registers a listener
 * with the store and builds the ID list. rebuild reads the store's IDs, keeps those the filter
 * accepts and puts the index back on the ID it stood on. The next and previous calls share step,
 * which reads the ID at the index and then moves it, and recordOf, which fetches that record's
 * data from the store.
 */
#include "javax/microedition/rms/RecordEnumerationImpl.h"
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include "javax/microedition/rms/RecordEnumerationListenerImpl.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreLock.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"

namespace javax::microedition::rms {

RecordEnumerationImpl::RecordEnumerationImpl(
    JavaPtr<RecordStore, true> store, JavaPtr<RecordFilter, true> filter, JavaPtr<RecordComparator, true> comparator)
    : m_store(store)
    , m_filter(filter)
    , m_comparator(comparator)
{
    RecordStoreLock lock;
    m_recordIds = new JArray<int>();
    m_keptUpdated = false;
    m_index = -1;
    m_listener = new RecordEnumerationListenerImpl(this);
    m_store->addRecordListener(m_listener);
    try {
        rebuild();
    } catch (...) {
        // The enumeration is never made, so the store must not keep its listener.
        m_listener->m_enumeration = nullptr;
        m_store->removeRecordListener(m_listener);
        throw;
    }
    m_index = numRecords() > 0 ? 0 : -1;
}

// A second destroy adds nothing, because the first has already cleared the store and the listener.
RecordEnumerationImpl::~RecordEnumerationImpl() { destroy(); }

void RecordEnumerationImpl::destroy()
{
    RecordStoreLock lock;
    // The back pointer is cleared first, so a listener the store still calls afterwards rebuilds
    // nothing.
    if (m_listener)
        m_listener->m_enumeration = nullptr;
    if (m_store)
        m_store->removeRecordListener(m_listener);
    m_store = nullptr;
    m_filter = nullptr;
    m_comparator = nullptr;
    m_listener = nullptr;
}

int RecordEnumerationImpl::numRecords()
{
    RecordStoreLock lock;
    return m_recordIds->length;
}

bool RecordEnumerationImpl::hasNextElement()
{
    RecordStoreLock lock;
    return m_index != -1 && m_index < numRecords();
}

bool RecordEnumerationImpl::hasPreviousElement()
{
    RecordStoreLock lock;
    return m_index >= 0;
}

// The ID at the index, then the index moves by direction. Nothing moves when no element stands there (after
// reading forward past the end, the index stands one past the last element).
int RecordEnumerationImpl::step(int direction)
{
    // Example: with IDs [4, 7, 9] and the index at 1, nextRecordId returns 7 and leaves the index
    // at 2, while previousRecordId returns 7 and leaves it at 0; an index of -1 or 3 throws.
    if (m_index < 0 || m_index >= numRecords())
        throw InvalidRecordIDException();
    int id = (*m_recordIds)[m_index];
    m_index += direction;
    return id;
}

JavaPtr<JArray<signed char>, true> RecordEnumerationImpl::recordOf(int recordID)
{
    // destroy sets the store to null, so data can no longer be read afterwards even though the ID
    // list can still be walked.
    if (!m_store)
        throw RecordStoreNotOpenException();
    return m_store->getRecord(recordID);
}

int RecordEnumerationImpl::nextRecordId()
{
    RecordStoreLock lock;
    return step(1);
}

JavaPtr<JArray<signed char>, true> RecordEnumerationImpl::nextRecord()
{
    RecordStoreLock lock;
    return recordOf(step(1));
}

int RecordEnumerationImpl::previousRecordId()
{
    RecordStoreLock lock;
    return step(-1);
}

JavaPtr<JArray<signed char>, true> RecordEnumerationImpl::previousRecord()
{
    RecordStoreLock lock;
    return recordOf(step(-1));
}

void RecordEnumerationImpl::reset()
{
    RecordStoreLock lock;
    m_index = numRecords() > 0 ? 0 : -1;
}

void RecordEnumerationImpl::rebuild()
{
    RecordStoreLock lock;
    if (!m_store)
        return;
    // The ID to stay on, or -1 when the index stands on no element.
    int standingOn = hasNextElement() ? (*m_recordIds)[m_index] : -1;
    JavaPtr<JArray<int>, true> ids = m_store->getRecordIDs();
    // Built aside, so a filter's failing read leaves the old list and index in place.
    JavaPtr<JArray<int>, true> list = new JArray<int>();
    for (int i = 0; i < ids->length; ++i) {
        int id = (*ids)[i];
        // With a filter, each record's data is read once per rebuild to test it.
        if (!m_filter || m_filter->matches(m_store->getRecord(id)))
            list->append(id);
    }
    m_recordIds = list;
    // Example: standing on ID 7 in [4, 7, 9], deleting 4 gives [7, 9] and the index moves to 0,
    // still on 7; deleting 7 instead sends the index back to the first element.
    if (standingOn != -1) {
        for (int i = 0; i < list->length; ++i) {
            if ((*list)[i] == standingOn) {
                m_index = i;
                return;
            }
        }
    }
    reset();
}

void RecordEnumerationImpl::keepUpdated(bool keepUpdated)
{
    RecordStoreLock lock;
    m_keptUpdated = keepUpdated;
}

bool RecordEnumerationImpl::isKeptUpdated()
{
    RecordStoreLock lock;
    return m_keptUpdated;
}

} // namespace javax::microedition::rms
