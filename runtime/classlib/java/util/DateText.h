#pragma once
// Date::toString names months and weekdays from the user-interface string table (ids 12-23 for the months'
// abbreviations, 31-37 for the weekdays'). The table belongs to the display layer above this library, which
// registers it here at start-up; until then the English abbreviations that table holds stand in.
#include "JavaPtr.h"

namespace java::lang {
class String;
}

namespace java::util {

using StringTableHook = JavaPtr<::java::lang::String> (*)(int id);
void setStringTableHook(StringTableHook hook);

// The table's text for an id; null for an id it does not hold.
JavaPtr<::java::lang::String> stringTableGet(int id);

} // namespace java::util
