#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::location {

// The textual address of a fix. No fix carries one here.
class LocationAddress : public ::java::lang::Object {
public:
    TOLV_CLASS(LocationAddress, "javax.microedition.location.LocationAddress", ::java::lang::Object)
};

} // namespace javax::microedition::location
