/*
 * Converts between runtime strings and std::u16string by reading or copying the 16-bit units as
 * they are, and builds byte and char arrays from literal lists, so tests can write inputs and
 * expected units briefly.
 */
#pragma once
// Helpers for the text tests: a string's units as a u16string, and strings from unit lists.
#include "JArray.h"
#include "java/lang/String.h"
#include <initializer_list>
#include <string>

inline std::u16string unitsOf(const JavaPtr<java::lang::String>& s)
{
    // A null string and a string with no unit buffer both read as empty.
    if (!s || !s->units)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(s->units), size_t(s->count));
}

inline JavaPtr<java::lang::String> fromUnits(const std::u16string& u)
{
    return new java::lang::String(reinterpret_cast<const unsigned short*>(u.data()), int(u.size()));
}

inline JavaPtr<JArray<signed char>> bytesOf(std::initializer_list<int> values)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(values.size()));
    int i = 0;
    // Each int wraps to signed char, so a test can write 200 and the array holds -56.
    for (int v : values)
        (*a)[i++] = static_cast<signed char>(v);
    return a;
}

inline JavaPtr<JArray<unsigned short>> charsOf(const std::u16string& u)
{
    JavaPtr<JArray<unsigned short>> a = new JArray<unsigned short>(int(u.size()));
    for (size_t i = 0; i < u.size(); ++i)
        (*a)[int(i)] = u[i];
    return a;
}
