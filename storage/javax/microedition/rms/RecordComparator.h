#pragma once
#include "JArray.h"

namespace javax::microedition::rms {

// Accepted by enumerateRecords for the platform API's sake; enumerations keep file order and never call it.
class RecordComparator : public virtual ::java::lang::Smart {
public:
    static constexpr int EQUIVALENT = 0;
    static constexpr int FOLLOWS = 1;
    static constexpr int PRECEDES = -1;

    TOLV_INTERFACE(RecordComparator, "javax.microedition.rms.RecordComparator", ::java::lang::Smart)
    virtual int compare(JavaPtr<JArray<signed char>, true> rec1, JavaPtr<JArray<signed char>, true> rec2) = 0;
    ~RecordComparator() override = default;
};

} // namespace javax::microedition::rms
