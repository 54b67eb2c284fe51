/*
 * Declares RecordStoreNotOpenException, a RecordStoreException subclass named by its Java class.
 */
#pragma once
#include "javax/microedition/rms/RecordStoreException.h"

namespace javax::microedition::rms {
TOLV_EXCEPTION_CLASS(
    RecordStoreNotOpenException, RecordStoreException, "javax.microedition.rms.RecordStoreNotOpenException")
}
