/*
 * Declares NumberFormatException, an IllegalArgumentException named
 * java.lang.NumberFormatException.
 */
#pragma once
#include "java/lang/IllegalArgumentException.h"

namespace java::lang {
TOLV_EXCEPTION_CLASS(NumberFormatException, IllegalArgumentException, "java.lang.NumberFormatException")
}
