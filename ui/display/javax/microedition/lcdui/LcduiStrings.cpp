/*
 * Serves fixed English interface strings by id: 0-11 months, 12-23 their first three letters,
 * 24-30 weekdays, 31-37 their first three letters, and 38-44 command and field words; any other id
 * gives null.
 */
#include "LCDUI.h"

namespace {

// Ids 12-23 and 31-37 are cut from these, so only the full forms are written out.
const char* const fullTexts[] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December" };
const char* const dayTexts[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
const char* const wordTexts[] = { "Date", "Time", "Menu", "Cancel", "Select", "Save", "Dismiss" };

JavaPtr<java::lang::String> firstThree(JavaPtr<java::lang::String> s)
{
    return JavaPtr<java::lang::String>(new java::lang::String(s->units, 3));
}

} // namespace

JavaPtr<java::lang::String> LCDUI_stringsGet(int id)
{
    if (id >= 0 && id <= 11)
        return jstr(fullTexts[id]);
    // Example: id 14 maps to id 2, March, and gives Mar.
    if (id >= 12 && id <= 23)
        return firstThree(LCDUI_stringsGet(id - 12));
    if (id >= 24 && id <= 30)
        return jstr(dayTexts[id - 24]);
    // Example: id 33 maps to id 26, Tuesday, and gives Tue.
    if (id >= 31 && id <= 37)
        return firstThree(LCDUI_stringsGet(id - 7));
    if (id >= 38 && id <= 44)
        return jstr(wordTexts[id - 38]);
    return nullptr;
}
