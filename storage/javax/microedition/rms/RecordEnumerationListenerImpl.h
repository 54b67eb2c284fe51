#pragma once
#include "java/lang/Object.h"
#include "javax/microedition/rms/RecordListener.h"

namespace javax::microedition::rms {

class RecordEnumeration;

// Rebuilds its enumeration after every change of the store. The pointer back is not counted, so the store,
// the listener and the enumeration form no cycle; the enumeration clears it when it detaches.
class RecordEnumerationListenerImpl : public ::java::lang::Object, public RecordListener {
public:
    RecordEnumeration* m_enumeration = nullptr;

    explicit RecordEnumerationListenerImpl(RecordEnumeration* enumeration)
        : m_enumeration(enumeration)
    {
    }
    ~RecordEnumerationListenerImpl() override;
    TOLV_CLASS_WITH_ID(RecordEnumerationListenerImpl, "javax.microedition.rms.RecordEnumerationListenerImpl",
        0x3cd219dc, Object, RecordListener)

    void recordAdded(JavaPtr<RecordStore, true> recordStore, int recordId) override;
    void recordChanged(JavaPtr<RecordStore, true> recordStore, int recordId) override;
    void recordDeleted(JavaPtr<RecordStore, true> recordStore, int recordId) override;
};

} // namespace javax::microedition::rms
