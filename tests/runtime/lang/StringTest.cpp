/*
 * Covers how strings are made and read. It checks the decoding of backslash-u escapes in narrow
 * literals, the fromLiteral mark, and construction from characters, numbers, buffers, char arrays
 * and byte arrays. It also checks UTF-8 decoding and encoding against ISO-8859-1, hashing, bounds
 * checks on access and copying, and the narrow form from val(). Expected text is compared as raw
 * UTF-16 units, so the sign handling of chars and bytes shows. The storage-less string from an
 * out-of-range byte offset gets its own checks, since several calls answer it differently from an
 * empty string with storage. The last case reads one shared string's narrow form from eight
 * threads at once.
 */
#include "StringTestSupport.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringBuffer.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace java::lang;

TEST(StringLiteral, DecodesBackslashUEscapes)
{
    struct Case {
        const char* literal;
        std::u16string units;
    };
    // An escape is a backslash, a u and four more characters. Four non-hex characters still make
    // one unit, 0 in this row. A tail too short for an escape, a backslash before any letter but
    // lowercase u, and an uppercase U are all copied as they are.
    const Case cases[] = {
        { "A\\u00e9B", u"A\u00e9B" },
        { "\\u20AC", u"\u20ac" },
        { "\\uZZZZ", std::u16string(1, u'\0') },
        { "\\u00e", u"\\u00e" }, // fewer than six characters left: copied as they are
        { "ab\\u00", u"ab\\u00" },
        { "\\x\\n", u"\\x\\n" },
        { "\\\\u0041", u"\\A" }, // a doubled backslash does not protect the u
        { "\\U0041", u"\\U0041" },
        { "\xE9\xFF", u"\u00e9\u00ff" }, // narrow bytes are taken without sign
        { "", u"" },
    };
    for (const Case& c : cases) {
        JavaPtr<String> s = jstr(c.literal);
        EXPECT_EQ(unitsOf(s), c.units) << c.literal;
        EXPECT_TRUE(s->fromLiteral) << c.literal;
        // Every literal, the empty one included, has storage and a zero unit after its last unit.
        ASSERT_NE(s->units, nullptr);
        EXPECT_EQ(s->units[s->count], 0) << c.literal;
    }
}

TEST(StringLiteral, OnlyNonNullNarrowLiteralsAreMarked)
{
    // A null pointer gives the text null without the literal mark. Copies, substrings and
    // concatenations are not marked either.
    JavaPtr<String> fromNull = jstr(nullptr);
    EXPECT_EQ(unitsOf(fromNull), u"null");
    EXPECT_FALSE(fromNull->fromLiteral);
    EXPECT_FALSE(JavaPtr<String>(new String())->fromLiteral);
    EXPECT_FALSE(JavaPtr<String>(new String(jstr("x")))->fromLiteral);
    EXPECT_FALSE(jstr("x")->substring(0)->fromLiteral);
    EXPECT_FALSE((jstr("x") + 1)->fromLiteral);
}

TEST(StringConstruct, FromCharactersAndNumbers)
{
    struct Case {
        JavaPtr<String> made;
        std::u16string units;
    };
    // Unsigned short 0xE9 stays U+00E9. Int, long and double arguments become decimal text, down
    // to the most negative long. A null String argument gives null.
    const Case cases[] = {
        { new String(static_cast<unsigned short>(0xE9)), u"\u00e9" },
        { new String(static_cast<char>(0xE9)), u"\uffe9" }, // widened with its sign
        { new String('A'), u"A" },
        { new String(-7), u"-7" },
        { new String(-9223372036854775807LL - 1), u"-9223372036854775808" },
        { new String(0.5), u"0.5" },
        { new String(2.2f), u"2.20000004768371582" },
        { new String(jstr(nullptr)), u"null" },
        { new String(JavaPtr<String>()), u"null" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitsOf(c.made), c.units);
}

TEST(StringConstruct, FromBufferTakesTheTextAndStaysIndependent)
{
    JavaPtr<StringBuffer> b = jnew<StringBuffer>(jstr("ab"));
    JavaPtr<String> s = new String(b);
    // Changing the buffer afterwards leaves the string as it was, and a null buffer throws
    // NullPointerException.
    b->setCharAt(0, 'x');
    EXPECT_EQ(unitsOf(s), u"ab");
    EXPECT_THROW(String(JavaPtr<StringBuffer>()), NullPointerException);
}

TEST(StringConstruct, FromCharArrays)
{
    JavaPtr<JArray<unsigned short>> abc = charsOf(u"abc");
    EXPECT_EQ(unitsOf(new String(abc)), u"abc");
    EXPECT_EQ(unitsOf(new String(abc, 1, 2)), u"bc");
    // An offset equal to the length with count 0 is allowed and gives an empty string.
    EXPECT_EQ(JavaPtr<String>(new String(abc, 3, 0))->length(), 0);

    // An array without element storage gives a string without storage.
    JavaPtr<String> none = new String(JavaPtr<JArray<unsigned short>>(new JArray<unsigned short>(0)));
    EXPECT_EQ(none->units, nullptr);
    EXPECT_EQ(none->length(), 0);

    // Each pair is an offset and a count. A negative value, a range ending past the 3 units, an
    // offset of 4, and a count of 0x7FFFFFFF, where 1 + 0x7FFFFFFF overflows int, all throw.
    const int badRanges[][2] = { { -1, 1 }, { 0, -1 }, { 2, 2 }, { 4, 0 }, { 1, 0x7FFFFFFF } };
    for (auto& r : badRanges)
        EXPECT_THROW(String(abc, r[0], r[1]), IndexOutOfBoundsException) << r[0] << "," << r[1];
}

TEST(StringBytes, DecodesUtf8OnlyForTheExactName)
{
    struct Case {
        std::initializer_list<int> bytes;
        const char* encoding;
        std::u16string units;
    };
    // Only the exact name UTF-8 decodes; any other name, or none, maps each byte to the unit of
    // the same value. The four-byte sequence is not joined into one character: it yields 0x70,
    // 0x1F, 0x18 and 0x00, the low seven bits of each byte. C0 80 gives a zero unit.
    const Case cases[] = {
        { { 0xC3, 0xA9 }, "UTF-8", u"\u00e9" },
        { { 0xE2, 0x82, 0xAC }, "UTF-8", u"\u20ac" },
        { { 0xF0, 0x9F, 0x98, 0x80 }, "UTF-8", std::u16string { 0x70, 0x1F, 0x18, 0x00 } },
        { { 0xC0, 0x80 }, "UTF-8", std::u16string(1, u'\0') },
        { { 0x41, 0x80, 0x42 }, "UTF-8", std::u16string(u"A\0B", 3) },
        { { 0xC3, 0xA9 }, "utf-8", u"\u00c3\u00a9" },
        { { 0xC3, 0xA9 }, "UTF8", u"\u00c3\u00a9" },
        { { 0xC3, 0xA9 }, nullptr, u"\u00c3\u00a9" },
        // A sequence cut off by the end of the range ends the text instead of reading past it.
        { { 0x41, 0xE2, 0x82 }, "UTF-8", u"A" },
        { { 0x41, 0xC3 }, "UTF-8", u"A" },
    };
    for (const Case& c : cases) {
        JavaPtr<JArray<signed char>> b = bytesOf(c.bytes);
        // Without an encoding, the plain byte constructor reads each byte as an unsigned unit.
        JavaPtr<String> s = c.encoding ? new String(b, jstr(c.encoding)) : new String(b);
        EXPECT_EQ(unitsOf(s), c.units) << (c.encoding ? c.encoding : "(none)");
    }
    // 0x80 alone is a stray continuation byte: its low seven bits.
    EXPECT_EQ(unitsOf(new String(bytesOf({ 0x80 }), jstr("UTF-8"))), std::u16string(1, u'\0'));
}

TEST(StringBytes, RangesAndBothEmptyForms)
{
    JavaPtr<JArray<signed char>> b = bytesOf({ 'a', 'b', 'c' });
    // A count that runs past the end is cut to the bytes left rather than throwing.
    EXPECT_EQ(unitsOf(new String(b, 1, 100)), u"bc"); // only the bytes left
    EXPECT_EQ(unitsOf(new String(b, 1, 1, jstr("UTF-8"))), u"b");

    // Offset 3 is exactly the end, so the result is empty but has storage. Its val() is an empty
    // narrow string and charAt(0) throws.
    JavaPtr<String> withStorage = new String(b, 3, 5);
    EXPECT_NE(withStorage->units, nullptr);
    EXPECT_STREQ(withStorage->val(), "");
    EXPECT_THROW(withStorage->charAt(0), IndexOutOfBoundsException);

    // An offset past the end gives the string without storage, which answers differently.
    JavaPtr<String> none = new String(b, 4, 1);
    EXPECT_EQ(none->units, nullptr);
    EXPECT_EQ(none->length(), 0);
    EXPECT_EQ(none->val(), nullptr);
    // Here charAt answers 0 at any index instead of throwing.
    EXPECT_EQ(none->charAt(0), 0);
    EXPECT_EQ(none->charAt(-5), 0);
    EXPECT_FALSE(none->startsWith(jstr("")));
    EXPECT_EQ(none->indexOf('a'), -1);
    EXPECT_EQ(none->toCharArray()->length, 0);
    EXPECT_EQ(JavaPtr<String>(new String(none))->units, nullptr); // a copy keeps the form
    // It still equals a default-constructed String.
    EXPECT_TRUE(none->equals(JavaPtr<String>(new String())));

    EXPECT_THROW(String(b, -1, 1), IndexOutOfBoundsException);
    EXPECT_THROW(String(b, 0, -1), IndexOutOfBoundsException);
    EXPECT_THROW(String(JavaPtr<JArray<signed char>>()), NullPointerException);
}

TEST(StringBytes, EncodesUtf8OrIso88591)
{
    struct Case {
        std::u16string units;
        std::vector<int> utf8;
        std::vector<int> latin1;
    };
    // ISO-8859-1 keeps each unit's low byte, so U+20AC becomes 0xAC and U+0800 becomes 0x00. UTF-8
    // uses one byte up to 0x7F, two up to 0x7FF and three above that. The zero unit stays a single
    // 0x00.
    const Case cases[] = {
        { u"\u20ac", { 0xE2, 0x82, 0xAC }, { 0xAC } }, { std::u16string(1, u'\0'), { 0x00 }, { 0x00 } },
        { u"A\u007f", { 0x41, 0x7F }, { 0x41, 0x7F } }, { u"\u0080\u07ff", { 0xC2, 0x80, 0xDF, 0xBF }, { 0x80, 0xFF } },
        { u"\u0800", { 0xE0, 0xA0, 0x80 }, { 0x00 } },
        { std::u16string { 0xD83D, 0xDE00 }, { 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80 },
            { 0x3D, 0x00 } }, // surrogates one by one
    };
    for (const Case& c : cases) {
        JavaPtr<String> s = fromUnits(c.units);
        JavaPtr<JArray<signed char>> utf8 = s->getBytes(jstr("UTF-8"));
        // Without a name, getBytes gives the ISO-8859-1 form.
        JavaPtr<JArray<signed char>> latin1 = s->getBytes();
        ASSERT_EQ(utf8->length, int(c.utf8.size()));
        ASSERT_EQ(latin1->length, int(c.latin1.size()));
        for (int i = 0; i < utf8->length; ++i)
            EXPECT_EQ(utf8[i], static_cast<signed char>(c.utf8[i]));
        for (int i = 0; i < latin1->length; ++i)
            EXPECT_EQ(latin1[i], static_cast<signed char>(c.latin1[i]));
        // UTF-8 texts decode back to the same units.
        EXPECT_EQ(unitsOf(new String(utf8, jstr("UTF-8"))), c.units);
    }
    // A lowercase name is not taken as UTF-8, so U+00E9 encodes as one byte.
    EXPECT_EQ(jstr("\\u00e9")->getBytes(jstr("utf-8"))->length, 1);
}

TEST(StringAccess, HashLengthAndCharAt)
{
    EXPECT_EQ(jstr("")->hashCode(), 0);
    // The hash multiplies by 31 and adds each unit in turn: for abc, 97*961 + 98*31 + 99 = 96354.
    EXPECT_EQ(jstr("abc")->hashCode(), 96354);
    EXPECT_EQ(uint32_t(jstr("java.lang.Object")->hashCode()), 0x3f697993u);
    EXPECT_EQ(uint32_t(jstr("java.lang.String")->hashCode()), 0x473e3665u);
    EXPECT_EQ(jstr("\\uffff\\uffff")->hashCode(), 0xFFFF * 31 + 0xFFFF); // units count without sign

    JavaPtr<String> s = jstr("ab");
    EXPECT_EQ(s->length(), 2);
    EXPECT_EQ(s->charAt(1), 'b');
    EXPECT_THROW(s->charAt(2), IndexOutOfBoundsException);
    EXPECT_THROW(s->charAt(-1), IndexOutOfBoundsException);
    // toString and intern answer the same object. An equal string from another literal is not
    // interned to it.
    EXPECT_EQ(s->toString().get(), s.get());
    EXPECT_EQ(s->intern().get(), s.get());
    EXPECT_NE(jstr("ab")->intern().get(), s.get());
}

TEST(StringAccess, ToCharArrayAndGetChars)
{
    JavaPtr<String> s = jstr("hello");
    JavaPtr<JArray<unsigned short>> a = s->toCharArray();
    ASSERT_EQ(a->length, 5);
    EXPECT_EQ(a[4], 'o');

    JavaPtr<JArray<unsigned short>> dst = charsOf(u"......");
    // Copies units 1 to 3, ell, into dst starting at index 2.
    s->getChars(1, 4, dst, 2);
    EXPECT_EQ(unitsOf(new String(dst)), u"..ell.");
    s->getChars(2, 2, dst, 6); // an empty range at the very end is fine

    // Each triple is a begin, an end and a destination offset. Begin after end, a negative begin,
    // an end past 5, a negative destination, and a destination of 5 that has room for only one of
    // the two units all throw.
    const int bad[][3] = { { 3, 2, 0 }, { -1, 2, 0 }, { 0, 6, 0 }, { 0, 2, -1 }, { 0, 2, 5 } };
    for (auto& b : bad) {
        EXPECT_THROW(s->getChars(b[0], b[1], dst, b[2]), IndexOutOfBoundsException) << b[0] << b[1] << b[2];
    }
    EXPECT_EQ(unitsOf(new String(dst)), u"..ell."); // nothing copied on failure
    EXPECT_THROW(s->getChars(0, 1, nullptr, 0), NullPointerException);
}

TEST(StringNarrow, LowBytesAndOneFormForTheStringsLife)
{
    // val() keeps only the low byte of each unit: U+0101 gives 0x01 and U+20AC gives 0xAC.
    JavaPtr<String> s = jstr("A\\u0101\\u20AC");
    const char* narrow = s->val();
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 0x41);
    EXPECT_EQ(static_cast<unsigned char>(narrow[1]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(narrow[2]), 0xAC);
    EXPECT_EQ(narrow[3], 0);
    // The narrow form is kept: a second call answers the same, still valid, block.
    EXPECT_EQ(s->val(), narrow);
    // An embedded zero unit ends the narrow string early.
    EXPECT_STREQ(jstr("a\\u0000b")->val(), "a");
}

TEST(StringNarrow, SharedStringFromManyThreads)
{
    JavaPtr<String> shared = jstr("/path/to/a/shared/file.png");
    std::vector<const char*> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Each thread reads val() up to 1000 times and stops early if the text looks wrong. All
        // eight must finish holding the same pointer with the full path, so concurrent first calls
        // agree on one narrow form.
        threads.emplace_back([&, t] {
            const char* p = nullptr;
            for (int i = 0; i < 1000; ++i) {
                p = shared->val();
                if (p[1] != 'p')
                    break;
            }
            seen[t] = p;
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (const char* p : seen) {
        EXPECT_EQ(p, seen[0]);
        EXPECT_STREQ(p, "/path/to/a/shared/file.png");
    }
}
