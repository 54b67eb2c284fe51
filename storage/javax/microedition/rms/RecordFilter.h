/*
 * Declares the test an enumeration applies to each record's data; only records for which matches
 * returns true are listed.
 */
#pragma once
#include "JArray.h"

namespace javax::microedition::rms {

class RecordFilter : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(RecordFilter, "javax.microedition.rms.RecordFilter", ::java::lang::Smart)
    virtual bool matches(JavaPtr<JArray<signed char>, true> candidate) = 0;
    ~RecordFilter() override = default;
};

} // namespace javax::microedition::rms
