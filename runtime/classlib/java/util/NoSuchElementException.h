/*
 * Thrown by nextElement and lastElement when no element is left.
 */
#pragma once
#include "java/lang/RuntimeException.h"

namespace java::util {
TOLV_EXCEPTION_CLASS(NoSuchElementException, ::java::lang::RuntimeException, "java.util.NoSuchElementException")
}
