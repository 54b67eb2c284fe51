/*
 * Exercises String equality, case-insensitive equality, ordering, region and prefix matching, and
 * the literal-aware == operator. It then covers searches by unit and by substring, and the strings
 * made by substring, replace, case conversion, trim and concat. Most checks run through tables of
 * inputs and expected answers, so a failing row reports its own operands. A helper builds a string
 * with no storage at all, from a byte range whose offset lies past the end. Several checks pin how
 * that form answers where an ordinary empty string would answer differently.
 */
#include "StringTestSupport.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/Integer.h"
#include <gtest/gtest.h>

using namespace java::lang;

namespace {

// A string without storage: the byte constructor with an offset past the end.
JavaPtr<String> noStorage() { return new String(bytesOf({}), 1, 0); }

} // namespace

TEST(StringCompare, EqualsAndIgnoringCase)
{
    JavaPtr<String> abc = jstr("abc");
    EXPECT_TRUE(abc->equals(jstr("abc")));
    EXPECT_FALSE(abc->equals(jstr("abcd")));
    // A null String, a non-String object and a null Object are all unequal, while an Object
    // holding a String is compared by text.
    EXPECT_FALSE(abc->equals(JavaPtr<String>()));
    EXPECT_TRUE(abc->equals(JavaPtr<Object>(jstr("abc"))));
    EXPECT_FALSE(abc->equals(JavaPtr<Object>(jnew<Integer>(1))));
    EXPECT_FALSE(abc->equals(JavaPtr<Object>()));

    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // ß is one unit against the two of SS, so no unit-by-unit folding can make that row match.
    const Case cases[] = {
        { "Hello", "hELLO", true },
        { "\\u00e9t\\u00e9", "\\u00c9T\\u00c9", true }, // Latin-1 letters fold
        { "\\u00df", "SS", false },
        { "\\u00ff", "\\u0178", false }, // no case beyond Latin-1
        { "\\u00d7", "\\u00f7", false }, // the two gaps are not letters
        { "a", "ab", false },
        { "", "", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(jstr(c.a)->equalsIgnoreCase(jstr(c.b)), c.equal) << c.a << " " << c.b;
    // A null argument gives false rather than throwing.
    EXPECT_FALSE(abc->equalsIgnoreCase(nullptr));
}

TEST(StringCompare, CompareToOrdersByUnitThenLength)
{
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // The answer is the difference of the first differing units, or the length difference when one
    // text is a prefix of the other. For example, b against abc gives 'b' - 'a' = 1, and ab
    // against abcd gives 2 - 4 = -2.
    const Case cases[] = {
        { "abc", "abc", 0 },
        { "abc", "abd", -1 },
        { "b", "abc", 1 },
        { "ab", "abcd", -2 },
        { "\\uffff", "a", 0xFFFF - 'a' }, // units compare without sign
        { "", "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(jstr(c.a)->compareTo(jstr(c.b)), c.result) << c.a << " " << c.b;
}

TEST(StringCompare, RegionMatches)
{
    JavaPtr<String> s = jstr("Hello World");
    struct Case {
        bool ignoreCase;
        int toffset;
        const char* other;
        int ooffset;
        int len;
        bool result;
    };
    // With ignoreCase, WORLD matches World. In the out-of-range rows, toffset 7 plus 5 reaches 12,
    // past the 11 units of Hello World, and He has only 2 units for a length of 3.
    const Case cases[] = {
        { false, 6, "World", 0, 5, true },
        { false, 6, "world", 0, 5, false },
        { true, 6, "xxWORLD", 2, 5, true },
        { false, 0, "x", 5, 0, true }, // nothing to compare
        { false, 99, "x", 99, -1, true },
        // Regions that leave either text do not match and read nothing outside.
        { false, 7, "World", 0, 5, false },
        { false, -1, "World", 0, 1, false },
        { false, 0, "Hello", -1, 1, false },
        { false, 0, "He", 0, 3, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s->regionMatches(c.ignoreCase, c.toffset, jstr(c.other), c.ooffset, c.len), c.result)
            << c.toffset << " " << c.other << " " << c.ooffset << " " << c.len;
    }
}

TEST(StringCompare, PrefixesAndSuffixes)
{
    JavaPtr<String> empty = jstr("");
    JavaPtr<String> abc = jstr("abc");
    // An empty string starts with nothing, not even the empty string; it does end with it.
    EXPECT_FALSE(empty->startsWith(jstr("")));
    EXPECT_TRUE(empty->endsWith(jstr("")));
    // The storage-less string does end with the empty string.
    EXPECT_TRUE(noStorage()->endsWith(jstr("")));
    EXPECT_TRUE(abc->startsWith(jstr("")));
    EXPECT_TRUE(abc->startsWith(jstr("ab")));
    EXPECT_FALSE(abc->startsWith(jstr("abcd")));
    EXPECT_TRUE(abc->endsWith(jstr("bc")));
    EXPECT_FALSE(abc->endsWith(jstr("xabc")));

    struct Case {
        const char* prefix;
        int off;
        bool result;
    };
    // The prefix is compared at offset off. The row with cd at offset 2 would need a unit past the
    // end of abc.
    const Case cases[] = {
        { "bc", 1, true },
        { "c", 2, true },
        { "", 2, true },
        { "", 3, false }, // off at the length is false even for an empty prefix
        { "cd", 2, false },
        { "a", -1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(abc->startsWith(jstr(c.prefix), c.off), c.result) << c.prefix << " " << c.off;
}

TEST(StringCompare, ReferenceComparisonOfLiterals)
{
    JavaPtr<String> a = jstr("quiz");
    JavaPtr<String> b = jstr("quiz");
    // built comes from concatenation, so it is not marked as a literal.
    JavaPtr<String> built = jstr("qu") + JavaPtr<Object>(jstr("iz"));
    // Dereferencing the left side uses the String-to-reference ==. Two distinct strings from the
    // same literal text compare true here, while the final pair of reference comparisons tells
    // them apart.
    EXPECT_TRUE(*a == b);
    EXPECT_TRUE(*a == a);
    EXPECT_FALSE(*built == built); // only literal-built strings compare true, even with themselves
    EXPECT_FALSE(*a == built);
    EXPECT_FALSE(*built == a);
    EXPECT_FALSE(*a == jstr("quit"));
    EXPECT_FALSE(*a == JavaPtr<String>());
    // Comparing two references stays identity.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a);
}

TEST(StringSearch, IndexOfUnit)
{
    // The literal gives the units a, U+00E9, b, A and a at indices 0 to 4.
    JavaPtr<String> s = jstr("a\\u00e9bAa");
    struct Case {
        int ch;
        int from;
        int index;
        int last;
    };
    // Each row gives the unit, the start, and the expected indexOf and lastIndexOf. lastIndexOf of
    // 'a' from 1 finds 0, and from -5 it finds nothing, while indexOf from -5 starts at 0. 0x10041
    // reduces to 0x41, which is 'A' at index 3.
    const Case cases[] = {
        { 'a', 0, 0, 0 },
        { 'a', 1, 4, 0 },
        { -23, 1, 1, 1 }, // a narrow 0xE9 widened with its sign finds U+00E9
        { 0x10041, 3, 3, 3 }, // taken modulo 65536
        { 'a', -5, 0, -1 },
        { 'a', 5, -1, 4 },
        { 'z', 0, -1, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s->indexOf(c.ch, c.from), c.index) << c.ch << " from " << c.from;
        EXPECT_EQ(s->lastIndexOf(c.ch, c.from), c.last) << c.ch << " from " << c.from;
    }
    EXPECT_EQ(s->indexOf('A'), 3);
    EXPECT_EQ(s->lastIndexOf('a'), 4);
    // The storage-less string and the empty string both find nothing.
    EXPECT_EQ(noStorage()->lastIndexOf('a'), -1);
    EXPECT_EQ(jstr("")->indexOf('a'), -1);
}

TEST(StringSearch, IndexOfString)
{
    JavaPtr<String> s = jstr("abcabc");
    struct Case {
        const char* needle;
        int from;
        int index;
    };
    // A negative from searches from 0. The empty needle is found at from itself up to the length
    // 6, and from 7 gives -1. A needle longer than the text finds nothing.
    const Case cases[] = {
        { "bc", 0, 1 },
        { "bc", 2, 4 },
        { "bc", -3, 1 },
        { "", 0, 0 },
        { "", 6, 6 },
        { "", 7, -1 },
        { "abcabcd", 0, -1 },
        { "cab", 0, 2 },
        { "x", 0, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->indexOf(jstr(c.needle), c.from), c.index) << c.needle << " from " << c.from;
    EXPECT_EQ(s->indexOf(jstr("ca")), 2);
    // The storage-less string gives -1 even for the empty needle.
    EXPECT_EQ(noStorage()->indexOf(jstr("")), -1);
}

TEST(StringDerived, Substring)
{
    JavaPtr<String> s = jstr("hello");
    EXPECT_EQ(unitsOf(s->substring(1, 3)), u"el");
    EXPECT_EQ(unitsOf(s->substring(2)), u"llo");
    // A substring starting at the length is empty but still has storage, and substring on the
    // storage-less form gives the same.
    JavaPtr<String> atEnd = s->substring(5);
    EXPECT_EQ(atEnd->length(), 0);
    EXPECT_NE(atEnd->units, nullptr);
    EXPECT_NE(noStorage()->substring(0)->units, nullptr); // the empty string with storage

    // Each pair is a begin and an end: begin after end, a negative begin, an end past the length
    // 5, and begin 6 with end 6.
    const int bad[][2] = { { 2, 1 }, { -1, 2 }, { 0, 6 }, { 6, 6 } };
    for (auto& b : bad)
        EXPECT_THROW(s->substring(b[0], b[1]), IndexOutOfBoundsException) << b[0] << "," << b[1];
}

TEST(StringDerived, ReplaceAndCaseConversions)
{
    // The text mixes ASCII letters, Latin-1 é, ß and ÿ, and U+0101, which lies beyond Latin-1.
    JavaPtr<String> s = jstr("Caf\\u00e9 \\u00df\\u00ff\\u0101");
    EXPECT_EQ(unitsOf(s->replace('a', 'o')), u"Cof\u00e9 \u00df\u00ff\u0101");
    // With no matching unit, replace still returns a new string that is equal to the old one.
    JavaPtr<String> same = s->replace('x', 'y');
    EXPECT_NE(same.get(), s.get());
    EXPECT_TRUE(same->equals(s));

    // Only the ASCII letters and é change case. ß, ÿ and U+0101 are left alone by both
    // conversions.
    EXPECT_EQ(unitsOf(s->toUpperCase()), u"CAF\u00c9 \u00df\u00ff\u0101");
    EXPECT_EQ(unitsOf(s->toLowerCase()), u"caf\u00e9 \u00df\u00ff\u0101");
    JavaPtr<String> upper = jstr("ABC");
    EXPECT_NE(upper->toUpperCase().get(), upper.get()); // a copy even when nothing changes

    // The empty string answers itself.
    JavaPtr<String> empty = jstr("");
    EXPECT_EQ(empty->toUpperCase().get(), empty.get());
    EXPECT_EQ(empty->toLowerCase().get(), empty.get());
    JavaPtr<String> none = noStorage();
    EXPECT_EQ(none->toUpperCase().get(), none.get());
}

TEST(StringDerived, TrimAndConcat)
{
    struct Case {
        std::u16string text;
        std::u16string trimmed;
    };
    // trim drops every unit up to 0x20 from both ends, control units such as 0x0001 included. Each
    // result is a new string with storage, even when it is empty or unchanged.
    const Case cases[] = {
        { u"  hi  ", u"hi" },
        { u"\t\r\n x\u0001", u"x" },
        { u"  ", u"" },
        { u"a b", u"a b" },
        { u"\u00a0a", u"\u00a0a" }, // only units up to 0x20
        { u"", u"" },
    };
    for (const Case& c : cases) {
        JavaPtr<String> s = fromUnits(c.text);
        JavaPtr<String> t = s->trim();
        EXPECT_EQ(unitsOf(t), c.trimmed);
        EXPECT_NE(t.get(), s.get());
        EXPECT_NE(t->units, nullptr);
    }
    // The narrow form follows the trimmed text.
    EXPECT_STREQ(jstr(" x ")->trim()->val(), "x");

    EXPECT_EQ(unitsOf(jstr("ab")->concat(jstr("cd"))), u"abcd");
    // A null argument is appended as the text null.
    EXPECT_EQ(unitsOf(jstr("ab")->concat(nullptr)), u"abnull");
}
