/*
 * Checks the LCDUI string lookup. Every id from 0 to LCDUI_STRINGS_SOFTKEY_DISMISS gives its
 * English text, ids outside that range give null, and each call returns a distinct String object
 * with equal contents.
 */
#include "LCDUI.h"
#include "platform/BuildConstants.h"
#include <gtest/gtest.h>

namespace {

std::string text(int id)
{
    JavaPtr<java::lang::String> s = LCDUI_stringsGet(id);
    // Null is turned into "<null>", so a missing string shows up as a failed comparison instead of
    // a call to val() through null.
    return s ? s->val() : "<null>";
}

TEST(LcduiStrings, EveryId)
{
    const char* expected[] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
        "Dec", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sun", "Mon", "Tue", "Wed",
        "Thu", "Fri", "Sat", "Date", "Time", "Menu", "Cancel", "Select", "Save", "Dismiss" };
    // Ties the table length to the last id when the test is built. With 45 texts the last id must
    // be 44.
    static_assert(sizeof(expected) / sizeof(expected[0]) == LCDUI_STRINGS_SOFTKEY_DISMISS + 1);
    for (int id = 0; id <= LCDUI_STRINGS_SOFTKEY_DISMISS; ++id)
        EXPECT_EQ(text(id), expected[id]) << "id " << id;
    EXPECT_EQ(text(LCDUI_STRINGS_MONTH_MAY_ABR), "May");
    EXPECT_EQ(text(LCDUI_STRINGS_WEEK_SUNDAY_ABR), "Sun");
}

TEST(LcduiStrings, IdsOutsideTheTableGiveNull)
{
    // 45 is one past the last id. The lowest int is written as -2147483647 - 1 because 2147483648
    // does not fit in an int literal.
    for (int id : { -1, 45, 1000, -2147483647 - 1 })
        EXPECT_EQ(LCDUI_stringsGet(id), nullptr) << id;
}

TEST(LcduiStrings, EachCallGivesANewString)
{
    JavaPtr<java::lang::String> a = LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_MENU);
    JavaPtr<java::lang::String> b = LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_MENU);
    // Compares the pointers: the two calls must give separate objects whose contents are equal.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->equals(b));
}

} // namespace
