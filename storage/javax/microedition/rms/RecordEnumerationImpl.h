#pragma once
#include "javax/microedition/rms/RecordComparator.h"
#include "javax/microedition/rms/RecordEnumeration.h"
#include "javax/microedition/rms/RecordFilter.h"

namespace javax::microedition::rms {

class RecordStore;
class RecordEnumerationListenerImpl;

// The record IDs of one store in file order, with an index that walks them either way. A listener registered
// with the store rebuilds the list after every change, so the enumeration always follows its store.
class RecordEnumerationImpl : public ::java::lang::Object, public RecordEnumeration {
public:
    JavaPtr<RecordEnumerationListenerImpl, true> m_listener;
    JavaPtr<RecordStore, true> m_store;
    JavaPtr<RecordFilter, true> m_filter;
    JavaPtr<RecordComparator, true> m_comparator;
    JavaPtr<JArray<int>, true> m_recordIds;
    int m_index = -1;
    bool m_keptUpdated = false;

    RecordEnumerationImpl(JavaPtr<RecordStore, true> store, JavaPtr<RecordFilter, true> filter,
        JavaPtr<RecordComparator, true> comparator);
    ~RecordEnumerationImpl() override;
    TOLV_CLASS_WITH_ID(
        RecordEnumerationImpl, "javax.microedition.rms.RecordEnumerationImpl", 0x0e207908, Object, RecordEnumeration)

    void destroy() override;
    bool hasNextElement() override;
    bool hasPreviousElement() override;
    bool isKeptUpdated() override;
    void keepUpdated(bool keepUpdated) override;
    JavaPtr<JArray<signed char>, true> nextRecord() override;
    int nextRecordId() override;
    int numRecords() override;
    JavaPtr<JArray<signed char>, true> previousRecord() override;
    int previousRecordId() override;
    void rebuild() override;
    void reset() override;

private:
    int step(int direction);
    JavaPtr<JArray<signed char>, true> recordOf(int recordID);
};

} // namespace javax::microedition::rms
