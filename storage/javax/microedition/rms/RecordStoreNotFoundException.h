/*
 * Declares RecordStoreNotFoundException, a RecordStoreException subclass named by its Java class.
 */
#pragma once
#include "javax/microedition/rms/RecordStoreException.h"

namespace javax::microedition::rms {
TOLV_EXCEPTION_CLASS(
    RecordStoreNotFoundException, RecordStoreException, "javax.microedition.rms.RecordStoreNotFoundException")
}
