/*
 * Declares java.lang.Exception as a subclass of Throwable through the shared exception macro.
 */
#pragma once
#include "java/lang/Throwable.h"

namespace java::lang {
TOLV_EXCEPTION_CLASS(Exception, Throwable, "java.lang.Exception")
}
