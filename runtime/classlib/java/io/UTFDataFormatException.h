/*
 * Declares java.io.UTFDataFormatException as a subclass of IOException.
 */
#pragma once
#include "java/io/IOException.h"

namespace java::io {
TOLV_EXCEPTION_CLASS(UTFDataFormatException, IOException, "java.io.UTFDataFormatException")
}
