/*
 * Checks Integer and Long text conversion against fixed strings across radixes, including radixes
 * outside 2 to 36. Also checks the parsers' longest-prefix reading, their wrapping and their
 * 32-bit range check, and the boxed types' narrowing conversions, equality and hashes.
 * Object::toString is compared with the class name plus toHexString of the hash code. Each case
 * table is walked by one loop that reports the input and radix on failure.
 */
#include "StringTestSupport.h"
#include "java/lang/Integer.h"
#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"
#include <gtest/gtest.h>

using namespace java::lang;

namespace {

// Reads the String's narrow text through val() for comparison with std::string literals.
std::string narrow(const JavaPtr<String>& s) { return s->val(); }

} // namespace

TEST(NumberFormat, LongToStringInEveryRadix)
{
    struct Case {
        long long v;
        int radix;
        const char* text;
    };
    const Case cases[] = {
        { 0, 10, "0" },
        { -9223372036854775807LL - 1, 10, "-9223372036854775808" },
        { 9223372036854775807LL, 10, "9223372036854775807" },
        { 9223372036854775807LL, 16, "7fffffffffffffff" },
        { -9223372036854775807LL - 1, 2, "-1000000000000000000000000000000000000000000000000000000000000000" },
        { -1, 36, "-1" },
        { 35, 36, "z" },
        { 36, 36, "10" },
        { -255, 16, "-ff" },
        { 10, 1, "10" }, // a radix outside 2 to 36 means 10
        { 10, 37, "10" },
        { 10, -16, "10" },
        { 999999999999999999LL, 10, "999999999999999999" },
        { 1000000000000000000LL, 10, "1000000000000000000" },
        { 4294967295LL, 10, "4294967295" }, // the largest magnitude of the 32-bit decimal loop
        { 4294967296LL, 10, "4294967296" },
        { -4294967296LL, 10, "-4294967296" },
        { -9223372036854775807LL, 36, "-1y2p0ij32e8e7" },
    };
    // The cases at 35 and 36 in radix 36 cover the step from the last single digit 'z' to "10".
    for (const Case& c : cases)
        EXPECT_EQ(narrow(Long::toString(c.v, c.radix)), c.text) << c.v << " radix " << c.radix;
    // The one-argument form uses radix 10.
    EXPECT_EQ(narrow(Long::toString(-42)), "-42");
}

TEST(NumberFormat, IntegerTexts)
{
    EXPECT_EQ(narrow(Integer::toString(Integer::MIN_VALUE)), "-2147483648");
    EXPECT_EQ(narrow(Integer::toString(0)), "0");
    EXPECT_EQ(narrow(Integer::toString(-255, 16)), "-ff");
    EXPECT_EQ(narrow(Integer::toString(35, 36)), "z");
    EXPECT_EQ(narrow(Integer::toString(10, 1)), "10");
    // toHexString, toOctalString and toBinaryString print the 32 bits with no sign. For -1, the
    // octal form needs 11 digits, and its top digit 3 holds the two leftover bits.
    EXPECT_EQ(narrow(Integer::toHexString(-1)), "ffffffff");
    EXPECT_EQ(narrow(Integer::toHexString(255)), "ff");
    EXPECT_EQ(narrow(Integer::toHexString(0)), "0");
    EXPECT_EQ(narrow(Integer::toOctalString(-1)), "37777777777");
    EXPECT_EQ(narrow(Integer::toBinaryString(-1)), std::string(32, '1'));
    EXPECT_EQ(narrow(Integer::toBinaryString(5)), "101");
    EXPECT_EQ(narrow(jnew<Integer>(-12)->toString()), "-12");
}

TEST(NumberFormat, ObjectToStringUsesTheHexIdentity)
{
    JavaPtr<Object> o = jnew<Object>();
    // The expected text is built from toHexString of the same hashCode, so it matches only if
    // toString uses that same unpadded lower-case hex.
    std::string expected = "java.lang.Object@" + narrow(Integer::toHexString(o->hashCode()));
    EXPECT_EQ(narrow(o->toString()), expected);
}

TEST(NumberParse, LongestAcceptedPrefix)
{
    struct Case {
        const char* text;
        int radix;
        long long value;
    };
    const Case cases[] = {
        { "123", 10, 123 },
        { "-123", 10, -123 },
        { "ff", 16, 255 },
        { "FF", 16, 255 },
        { "z", 36, 35 },
        { "12x", 10, 12 },
        { "5-3", 10, 5 },
        { "+5", 10, 0 },
        { " 5", 10, 0 },
        { "abc", 10, 0 },
        { "", 10, 0 },
        { "-", 10, 0 },
        { "19", 8, 1 },
        { "101", 2, 5 },
        { "--5", 10, 0 },
        { "5\\u00e9", 10, 5 }, // a letter (upper-cased or not) ends a decimal parse
        { "\\u0661", 10, 0 }, // only ASCII digits count
        { "7a", 40, 7 }, // a radix outside 2 to 36 means 10
        { "12\\3", 10, 12 }, // a backslash after the first character only ends the parse
        { "\\u00ff", 36, 0 }, // U+00FF upper-cases to itself: not a digit
        { "9223372036854775807", 10, 9223372036854775807LL },
        { "9223372036854775808", 10, -9223372036854775807LL - 1 }, // wraps
        { "-9223372036854775808", 10, -9223372036854775807LL - 1 },
    };
    // In these cases, a leading '+', a leading space, a second '-' and a digit too large for the
    // radix (such as '9' in octal) all end the parse. "--5" reads the sign and then stops, giving
    // -0 = 0. "9223372036854775808" accumulates 2^63, which lands on MIN_VALUE.
    for (const Case& c : cases)
        EXPECT_EQ(Long::parseLong(jstr(c.text), c.radix), c.value) << c.text << " radix " << c.radix;
    // The one-argument form uses radix 10.
    EXPECT_EQ(Long::parseLong(jstr("77")), 77);
}

TEST(NumberParse, IntegerRangeAndFailures)
{
    EXPECT_EQ(Integer::parseInt(jstr("-2147483648")), Integer::MIN_VALUE);
    EXPECT_EQ(Integer::parseInt(jstr("2147483647")), Integer::MAX_VALUE);
    EXPECT_EQ(Integer::parseInt(jstr("ff"), 16), 255);
    // MAX_VALUE + 1 and MIN_VALUE - 1 are the nearest values that must be rejected.
    EXPECT_THROW(Integer::parseInt(jstr("2147483648")), NumberFormatException);
    EXPECT_THROW(Integer::parseInt(jstr("-2147483649")), NumberFormatException);
    EXPECT_THROW(Integer::parseInt(JavaPtr<String>()), NumberFormatException);
    EXPECT_THROW(Long::parseLong(JavaPtr<String>()), NumberFormatException);
    EXPECT_THROW(Long::parseLong(jstr("\\5")), NumberFormatException);
    EXPECT_THROW(Integer::parseInt(jstr("\\")), NumberFormatException);
    // Catches the exception directly, rather than using EXPECT_THROW, so its message can be
    // inspected; FAIL() marks the case where nothing was thrown.
    try {
        Integer::parseInt(jstr("99999999999"));
        FAIL();
    } catch (NumberFormatException& e) {
        EXPECT_FALSE(e.getMessage()); // no message, ever
    }

    JavaPtr<Integer> boxed = Integer::valueOf(jstr("-7"));
    EXPECT_EQ(boxed->intValue(), -7);
    EXPECT_EQ(Integer::valueOf(jstr("z"), 36)->intValue(), 35);
    // 4294967296 is 2^32. Its low 32 bits are zero, but the full 64-bit value is checked, so it
    // throws instead of giving 0.
    EXPECT_THROW(Integer::valueOf(jstr("4294967296")), NumberFormatException);
}

TEST(NumberBoxes, ValuesEqualityAndHashes)
{
    JavaPtr<Integer> i = jnew<Integer>(300);
    // Narrowing keeps the low bits. 300 = 256 + 44 gives 44, -129 + 256 gives 127, and 40000 -
    // 65536 gives -25536.
    EXPECT_EQ(i->byteValue(), 44);
    EXPECT_EQ(jnew<Integer>(-129)->byteValue(), 127);
    EXPECT_EQ(jnew<Integer>(40000)->shortValue(), -25536);
    EXPECT_EQ(jnew<Integer>(-1)->longValue(), -1LL);
    // 16777217 = 2^24 + 1 has no exact float and rounds to 2^24, while double holds it exactly.
    EXPECT_EQ(jnew<Integer>(16777217)->floatValue(), 16777216.0f);
    EXPECT_EQ(jnew<Integer>(16777217)->doubleValue(), 16777217.0);
    EXPECT_EQ(i->hashCode(), 300);
    EXPECT_TRUE(i->equals(JavaPtr<Object>(jnew<Integer>(300))));
    EXPECT_FALSE(i->equals(JavaPtr<Object>(jnew<Integer>(301))));
    // Equality also requires the same box type, so an Integer 5 and a Long 5 are unequal either
    // way round.
    EXPECT_FALSE(jnew<Integer>(5)->equals(JavaPtr<Object>(jnew<Long>(5LL))));
    EXPECT_FALSE(jnew<Long>(5LL)->equals(JavaPtr<Object>(jnew<Integer>(5))));
    EXPECT_FALSE(i->equals(JavaPtr<Object>()));

    JavaPtr<Long> l = jnew<Long>((1LL << 32) + 1);
    EXPECT_EQ(l->hashCode(), 1); // the low 32 bits only
    EXPECT_EQ(jnew<Long>(-1LL)->hashCode(), -1);
    EXPECT_TRUE(l->equals(JavaPtr<Object>(jnew<Long>((1LL << 32) + 1))));
    EXPECT_EQ(l->longValue(), (1LL << 32) + 1);
    // 2^53 + 1 has no exact double and rounds to 2^53.
    EXPECT_EQ(jnew<Long>(9007199254740993LL)->doubleValue(), 9007199254740992.0);
    EXPECT_EQ(narrow(l->toString()), "4294967297");
    EXPECT_EQ(Long::MIN_VALUE, -9223372036854775807LL - 1);
    EXPECT_STREQ(l->getClassTypeName(), "java.lang.Long");
    // The class type identifier matches the String hashCode of the class's dotted name.
    EXPECT_EQ(uint32_t(Integer::TOLVclassTypeID), uint32_t(jstr("java.lang.Integer")->hashCode()));
}
