/*
 * Each store notification rebuilds the whole enumeration, whatever the record ID. Once the
 * enumeration has detached and cleared its pointer, notifications do nothing.
 */
#include "javax/microedition/rms/RecordEnumerationListenerImpl.h"
#include "javax/microedition/rms/RecordEnumeration.h"

namespace javax::microedition::rms {

RecordEnumerationListenerImpl::~RecordEnumerationListenerImpl() = default;

// The store and ID arguments are unused, because a full rebuild covers every kind of change.
void RecordEnumerationListenerImpl::recordAdded(JavaPtr<RecordStore, true>, int)
{
    if (m_enumeration)
        m_enumeration->rebuild();
}

void RecordEnumerationListenerImpl::recordChanged(JavaPtr<RecordStore, true>, int)
{
    if (m_enumeration)
        m_enumeration->rebuild();
}

void RecordEnumerationListenerImpl::recordDeleted(JavaPtr<RecordStore, true>, int)
{
    if (m_enumeration)
        m_enumeration->rebuild();
}

} // namespace javax::microedition::rms
