/*
 * Declares callbacks for a record being added, changed or deleted, each given the store and the
 * record's ID; enumerations implement it to rebuild their lists.
 */
#pragma once
#include "JavaPtr.h"

namespace javax::microedition::rms {

class RecordStore;

class RecordListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(RecordListener, "javax.microedition.rms.RecordListener", ::java::lang::Smart)
    virtual void recordAdded(JavaPtr<RecordStore, true> recordStore, int recordId) = 0;
    virtual void recordChanged(JavaPtr<RecordStore, true> recordStore, int recordId) = 0;
    virtual void recordDeleted(JavaPtr<RecordStore, true> recordStore, int recordId) = 0;
    ~RecordListener() override = default;
};

} // namespace javax::microedition::rms
