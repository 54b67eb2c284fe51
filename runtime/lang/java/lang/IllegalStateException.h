/*
 * Declares java.lang.IllegalStateException as a RuntimeException subclass through the shared
 * exception macro.
 */
#pragma once
#include "java/lang/RuntimeException.h"

namespace java::lang {
TOLV_EXCEPTION_CLASS(IllegalStateException, RuntimeException, "java.lang.IllegalStateException")
}
