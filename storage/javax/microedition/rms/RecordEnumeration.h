/*
 * Declares the enumeration of a record store's records: moving forward or back over record IDs or
 * their data, counting them, and rebuild, reset, keepUpdated and destroy to refresh, rewind,
 * configure or detach it.
 */
#pragma once
#include "JArray.h"

namespace javax::microedition::rms {

class RecordEnumeration : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(RecordEnumeration, "javax.microedition.rms.RecordEnumeration", ::java::lang::Smart)
    virtual void destroy() = 0;
    virtual bool hasNextElement() = 0;
    virtual bool hasPreviousElement() = 0;
    virtual bool isKeptUpdated() = 0;
    virtual void keepUpdated(bool keepUpdated) = 0;
    virtual JavaPtr<JArray<signed char>, true> nextRecord() = 0;
    virtual int nextRecordId() = 0;
    virtual int numRecords() = 0;
    virtual JavaPtr<JArray<signed char>, true> previousRecord() = 0;
    virtual int previousRecordId() = 0;
    virtual void rebuild() = 0;
    virtual void reset() = 0;
    ~RecordEnumeration() override = default;
};

} // namespace javax::microedition::rms
