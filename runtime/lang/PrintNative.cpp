/*
 * Console output through stdio: raw text as given, or a String with a line feed appended.
 */
#include "PrintNative.h"
#include <cstdio>

void print_native(const char* text)
{
    if (text)
        fputs(text, stdout);
}

void print_native(JavaPtr<java::lang::String, true> s)
{
    JavaPtr<java::lang::String, true> line = s + JavaPtr<java::lang::Object, true>(jstr("\n"));
    print_native(line->val());
}
