/*
 * Checks the String concatenation operators against exact UTF-16 results for each kind of operand,
 * including null strings on either side, and confirms that the left operand is never changed and
 * that += binds a new string. It also covers String::valueOf for each overload. Finally it checks
 * that print_native writes the narrow form of its argument to standard output and that
 * printStackTrace prints one line.
 */
#include "PrintNative.h"
#include "StringTestSupport.h"
#include "java/lang/Exception.h"
#include "java/lang/Integer.h"
#include <gtest/gtest.h>

using namespace java::lang;

TEST(StringConcat, EveryOperandKind)
{
    JavaPtr<String> s = jstr("x");
    JavaPtr<Object> obj = jnew<Integer>(42);
    Exception withMessage(jstr("boom"));
    struct Case {
        JavaPtr<String> made;
        std::u16string units;
    };
    // Each row pairs an operand with the units it must add. A signed char adds digits, while a
    // char or unsigned short adds one character. A Throwable adds a colon and its message. The
    // float 2.2f prints all the digits of its exact value.
    const Case cases[] = {
        { s + JavaPtr<Object>(jstr("y")), u"xy" },
        { s + obj, u"x42" },
        { s + JavaPtr<Object>(), u"xnull" },
        { s + static_cast<Throwable*>(nullptr), u"xnull" },
        { s + &withMessage, u"x:boom" },
        { s + -9223372036854775807LL, u"x-9223372036854775807" },
        { s + -5, u"x-5" },
        { s + static_cast<short>(-300), u"x-300" },
        { s + static_cast<signed char>(65), u"x65" }, // a number, never a character
        { s + static_cast<unsigned short>(0xE9), u"x\u00e9" },
        { s + static_cast<char>(0xE9), u"x\uffe9" }, // widened with its sign
        { s + 'A', u"xA" },
        { s + 0.5f, u"x0.5" },
        { s + 2.2f, u"x2.20000004768371582" },
        { s + -2.5, u"x-2.5" },
        { s + 1.0 / 3.0, u"x0.33333333333333330" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitsOf(c.made), c.units);
    EXPECT_EQ(unitsOf(s), u"x"); // the left operand is never changed
}

TEST(StringConcat, NullLeftOperandReadsAsNull)
{
    // A null String on the left reads as the text null, for + as well as for +=.
    JavaPtr<String> none;
    EXPECT_EQ(unitsOf(none + 1), u"null1");
    EXPECT_EQ(unitsOf(none + JavaPtr<Object>()), u"nullnull");

    JavaPtr<String> a;
    a += jstr("x");
    EXPECT_EQ(unitsOf(a), u"nullx");
    // Appending nullptr adds the text null rather than failing.
    a += nullptr;
    EXPECT_EQ(unitsOf(a), u"nullxnull");

    JavaPtr<String> before = jstr("a");
    JavaPtr<String> b = before;
    b += jstr("b");
    EXPECT_EQ(unitsOf(b), u"ab");
    EXPECT_EQ(unitsOf(before), u"a"); // += makes a new string
    // The string built by += is not marked as a literal.
    EXPECT_FALSE(b->fromLiteral);
}

TEST(StringConcat, ChainsBuildNewStringsWithTheirOwnNarrowForm)
{
    JavaPtr<String> left = jstr("abc");
    const char* leftNarrow = left->val();
    // The Object concatenation builds a fresh string, and 7 is then added to that one. The narrow
    // form that left cached through val() keeps its address afterwards.
    JavaPtr<String> joined = left + JavaPtr<Object>(jstr("def")) + 7;
    EXPECT_STREQ(joined->val(), "abcdef7");
    EXPECT_STREQ(left->val(), "abc");
    EXPECT_EQ(left->val(), leftNarrow);
}

TEST(StringValueOf, EveryKind)
{
    // A null object and a boolean both give literal-marked text, while a String passed as an
    // Object comes back as the same instance.
    JavaPtr<String> nullText = String::valueOf(JavaPtr<Object>());
    EXPECT_EQ(unitsOf(nullText), u"null");
    EXPECT_TRUE(nullText->fromLiteral);
    JavaPtr<String> trueText = String::valueOf(true);
    EXPECT_EQ(unitsOf(trueText), u"true");
    EXPECT_TRUE(trueText->fromLiteral);
    EXPECT_EQ(unitsOf(String::valueOf(false)), u"false");

    JavaPtr<String> s = jstr("same");
    EXPECT_EQ(String::valueOf(JavaPtr<Object>(s)).get(), s.get());
    EXPECT_EQ(unitsOf(String::valueOf(JavaPtr<Object>(jnew<Integer>(-3)))), u"-3");
    // An unsigned short is taken as one character, not as a number.
    EXPECT_EQ(unitsOf(String::valueOf(static_cast<unsigned short>(0x20AC))), u"\u20ac");
    EXPECT_EQ(unitsOf(String::valueOf(-7)), u"-7");
    EXPECT_EQ(unitsOf(String::valueOf(1LL << 40)), u"1099511627776");
    EXPECT_EQ(unitsOf(String::valueOf(0.1f)), u"0.1");
    EXPECT_EQ(unitsOf(String::valueOf(100.25)), u"100.25");
    JavaPtr<JArray<unsigned short>> chars = charsOf(u"chars");
    EXPECT_EQ(unitsOf(String::valueOf(chars)), u"chars");
    EXPECT_EQ(unitsOf(String::valueOf(chars, 1, 3)), u"har");
}

TEST(PrintNative, WritesNarrowTextToStandardOutput)
{
    // Stdout is captured so the exact bytes can be compared. A String prints the low byte of each
    // unit followed by a newline: 0x0141 gives 0x41 and 0x00E9 gives 0xE9. A char pointer prints
    // without a newline, and a null char pointer prints nothing.
    testing::internal::CaptureStdout();
    print_native("abc");
    print_native("def");
    print_native(jstr("line"));
    print_native(jstr("\\u0141\\u00e9"));
    print_native(static_cast<const char*>(nullptr));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "abcdefline\n\x41\xE9\n");
}

TEST(PrintNative, PrintStackTraceIsOneLine)
{
    testing::internal::CaptureStdout();
    // With a message the line is a colon and the message; without one, only the newline is
    // printed.
    Exception(jstr("bad")).printStackTrace();
    Exception().printStackTrace();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ":bad\n\n");
}
