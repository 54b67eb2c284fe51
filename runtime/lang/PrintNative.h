#pragma once
// The console writer: every line the runtime prints reaches standard output here. No buffering of its own and
// no flush.
#include "java/lang/String.h"

// Writes the bytes unchanged; no line end is added.
void print_native(const char* text);
// Writes the narrow form of s followed by a line feed; characters above 0xFF come out as their low byte.
void print_native(JavaPtr<java::lang::String, true> s);
