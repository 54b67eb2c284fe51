/*
 * Declares java.io.IOException as a subclass of java.lang.Exception.
 */
#pragma once
#include "java/lang/Exception.h"

namespace java::io {
TOLV_EXCEPTION_CLASS(IOException, ::java::lang::Exception, "java.io.IOException")
}
