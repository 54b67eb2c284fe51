/*
 * Declares LocationException as a subclass of java.lang.Exception.
 */
#pragma once
#include "java/lang/Exception.h"

namespace javax::microedition::location {
TOLV_EXCEPTION_CLASS(LocationException, ::java::lang::Exception, "javax.microedition.location.LocationException")
}
