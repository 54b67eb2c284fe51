/*
 * Holds the registered string-table hook in an atomic, so that a hook set on one thread is read
 * whole on another. stringTableGet uses the hook when one is set and otherwise the built-in
 * English abbreviations.
 */
#include "java/util/DateText.h"
#include "java/lang/String.h"
#include <atomic>

namespace java::util {

static std::atomic<StringTableHook> s_hook { nullptr };

void setStringTableHook(StringTableHook hook) { s_hook.store(hook); }

static JavaPtr<::java::lang::String> englishAbbreviation(int id)
{
    static const char* const months[12]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    static const char* const days[7] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    if (id >= 12 && id <= 23)
        return jstr(months[id - 12]);
    // For example, id 35 gives days[4], "Thu", and any id outside both ranges gives null.
    if (id >= 31 && id <= 37)
        return jstr(days[id - 31]);
    return nullptr;
}

JavaPtr<::java::lang::String> stringTableGet(int id)
{
    StringTableHook hook = s_hook.load();
    return hook ? hook(id) : englishAbbreviation(id);
}

} // namespace java::util
