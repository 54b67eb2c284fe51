/*
 * Declares RecordStoreFullException, a RecordStoreException subtype, under its Java class name.
 */
#pragma once
#include "javax/microedition/rms/RecordStoreException.h"

namespace javax::microedition::rms {
TOLV_EXCEPTION_CLASS(RecordStoreFullException, RecordStoreException, "javax.microedition.rms.RecordStoreFullException")
}
