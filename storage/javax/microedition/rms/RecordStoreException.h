/*
 * Declares RecordStoreException, the record store error type, derived from java.lang.Exception.
 */
#pragma once
#include "java/lang/Exception.h"

namespace javax::microedition::rms {
TOLV_EXCEPTION_CLASS(RecordStoreException, ::java::lang::Exception, "javax.microedition.rms.RecordStoreException")
}
