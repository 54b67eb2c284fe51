/*
 * Declares EOFException, an IOException subclass registered under its Java class name.
 */
#pragma once
#include "java/io/IOException.h"

namespace java::io {
TOLV_EXCEPTION_CLASS(EOFException, IOException, "java.io.EOFException")
}
