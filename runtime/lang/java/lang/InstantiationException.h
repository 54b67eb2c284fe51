/*
 * Declares java.lang.InstantiationException as a subclass of Exception through the shared
 * exception macro.
 */
#pragma once
#include "java/lang/Exception.h"

namespace java::lang {
TOLV_EXCEPTION_CLASS(InstantiationException, Exception, "java.lang.InstantiationException")
}
