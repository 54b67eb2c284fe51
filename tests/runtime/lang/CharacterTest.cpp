/*
 * Checks Character's static digit, classification and case mapping across all 16-bit code units,
 * and the boxed value's equals, hashCode and toString. The tables mark the edges of each range, so
 * a bound off by one shows as a failing case.
 */
#include "java/lang/Character.h"
#include "StringTestSupport.h"
#include "java/lang/Integer.h"
#include <gtest/gtest.h>

using namespace java::lang;

TEST(Character, DigitValuesAndRadix)
{
    struct Case {
        unsigned short ch;
        int radix;
        int value;
    };
    // Letters count as digits 10 to 35 in either case; a digit or letter at or past the radix, a
    // radix of zero or less, code units beyond Latin-1 and the characters just outside each letter
    // range all give -1.
    const Case cases[] = {
        { 'z', 36, 35 },
        { 'Z', 36, 35 },
        { '9', 8, -1 },
        { '7', 8, 7 },
        { 'A', 10, -1 },
        { 'a', 16, 10 },
        { '5', 0, -1 },
        { '0', -3, -1 },
        { 'g', 40, 16 }, // the radix is not checked against its limits
        { ' ', 36, -1 },
        { 0xFF10, 10, -1 },
        { 0x0660, 10, -1 },
        { '@', 36, -1 },
        { '[', 36, -1 },
        { '`', 36, -1 },
        { '{', 36, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Character::digit(c.ch, c.radix), c.value) << c.ch << " radix " << c.radix;
}

TEST(Character, ClassificationCoversAsciiAndLatin1Only)
{
    // Every code unit up to 0xFFFF is checked, and ASSERT stops at the first mismatch so one wrong
    // range does not flood the output.
    for (int ch = 0; ch <= 0xFFFF; ++ch) {
        unsigned short c = static_cast<unsigned short>(ch);
        EXPECT_EQ(Character::isDigit(c), ch >= '0' && ch <= '9') << ch;
        // In Latin-1, lowercase runs 0xDF to 0xFF and uppercase 0xC0 to 0xDE, each skipping one
        // code unit.
        bool lower = (ch >= 'a' && ch <= 'z') || (ch >= 0xDF && ch <= 0xFF && ch != 0xF7);
        bool upper = (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
        ASSERT_EQ(Character::isLowerCase(c), lower) << ch;
        ASSERT_EQ(Character::isUpperCase(c), upper) << ch;
        // Case mapping moves exactly the letters that have a partner in the range.
        unsigned short up = Character::toUpperCase(c);
        unsigned short down = Character::toLowerCase(c);
        ASSERT_EQ(up, lower && ch != 0xDF && ch != 0xFF ? ch - 0x20 : ch) << ch;
        ASSERT_EQ(down, upper ? ch + 0x20 : ch) << ch;
    }
}

TEST(Character, CaseMappingSamples)
{
    struct Case {
        unsigned short ch;
        unsigned short upper;
        unsigned short lower;
    };
    // 0xE9 maps up to 0xC9 by subtracting 0x20; 0xDF and 0xFF have no uppercase partner in the
    // range, and code units from 0x0100 up stay unchanged.
    const Case cases[] = {
        { 0xE9, 0xC9, 0xE9 },
        { 0xC9, 0xC9, 0xE9 },
        { 0xDF, 0xDF, 0xDF },
        { 0xFF, 0xFF, 0xFF },
        { 0xD7, 0xD7, 0xD7 },
        { 0xF7, 0xF7, 0xF7 },
        { 0x0101, 0x0101, 0x0101 },
        { 0x0100, 0x0100, 0x0100 },
        { 'q', 'Q', 'q' },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Character::toUpperCase(c.ch), c.upper) << c.ch;
        EXPECT_EQ(Character::toLowerCase(c.ch), c.lower) << c.ch;
    }
}

TEST(Character, BoxedValue)
{
    JavaPtr<Character> a = jnew<Character>(static_cast<unsigned short>('a'));
    JavaPtr<Character> otherA = jnew<Character>(static_cast<unsigned short>('a'));
    EXPECT_EQ(a->charValue(), 'a');
    EXPECT_TRUE(a->equals(JavaPtr<Object>(otherA)));
    EXPECT_FALSE(a->equals(JavaPtr<Object>(jnew<Character>(static_cast<unsigned short>('b')))));
    // An Integer holding the same number is not equal, because equals needs another Character.
    EXPECT_FALSE(a->equals(JavaPtr<Object>(jnew<Integer>('a'))));
    EXPECT_FALSE(a->equals(JavaPtr<Object>()));
    // The hash is the code unit itself, so 0xFFFF hashes to 65535.
    EXPECT_EQ(jnew<Character>(static_cast<unsigned short>(0xFFFF))->hashCode(), 65535);
    EXPECT_EQ(unitsOf(jnew<Character>(static_cast<unsigned short>(0x20AC))->toString()), u"\u20ac");
    EXPECT_EQ(Character::MIN_RADIX, 2);
    EXPECT_EQ(Character::MAX_RADIX, 36);
    EXPECT_EQ(Character::MAX_VALUE, 0xFFFF);
    EXPECT_STREQ(a->getClassTypeName(), "java.lang.Character");
}
