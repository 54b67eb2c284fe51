/*
 * Declares NullPointerException, a RuntimeException named java.lang.NullPointerException.
 */
#pragma once
#include "java/lang/RuntimeException.h"

namespace java::lang {
TOLV_EXCEPTION_CLASS(NullPointerException, RuntimeException, "java.lang.NullPointerException")
}
