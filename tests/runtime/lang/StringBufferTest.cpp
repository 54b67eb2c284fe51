/*
 * Checks StringBuffer's growth rules, append and insert of every value kind, length changes,
 * deletion, reversal, index checks and snapshots. Text is compared as UTF-16 through unitsOf.
 * Capacity is checked exactly: 16 by default, a given size, text length plus 16, ensureCapacity's
 * growth, and exact fits when an append or insert overruns. Every bad index is expected to throw
 * StringIndexOutOfBoundsException or NullPointerException and leave the text unchanged. toString's
 * result must not change when the buffer is edited afterwards.
 */
#include "java/lang/StringBuffer.h"
#include "StringTestSupport.h"
#include "java/lang/Integer.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <gtest/gtest.h>

using namespace java::lang;

namespace {

// Copies the buffer's text through toString into a std::u16string.
std::u16string textOf(const JavaPtr<StringBuffer>& b) { return unitsOf(b->toString()); }

JavaPtr<StringBuffer> bufferOf(const char* text) { return jnew<StringBuffer>(jstr(text)); }

} // namespace

TEST(StringBuffer, ConstructorsSetLengthAndCapacity)
{
    JavaPtr<StringBuffer> plain = jnew<StringBuffer>();
    EXPECT_EQ(plain->length(), 0);
    EXPECT_EQ(plain->capacity(), 16);
    JavaPtr<StringBuffer> sized = jnew<StringBuffer>(5);
    EXPECT_EQ(sized->capacity(), 5);
    JavaPtr<StringBuffer> abc = bufferOf("abc");
    EXPECT_EQ(abc->length(), 3);
    // Capacity is the initial text's length plus 16: 3 + 16 = 19.
    EXPECT_EQ(abc->capacity(), 19);
    EXPECT_EQ(textOf(abc), u"abc");
    // A C++-constructed buffer lets the Java-level constructors be called directly, so their
    // checks on a negative capacity and a null String can be seen.
    StringBuffer unborn;
    EXPECT_THROW(unborn.TOLVinvokeconstructor(-1), StringIndexOutOfBoundsException);
    EXPECT_THROW(unborn.TOLVinvokeconstructor(JavaPtr<String>()), NullPointerException);
}

TEST(StringBuffer, EnsureCapacityDoubles)
{
    struct Case {
        int min;
        int capacity;
    };
    // Asking for 17 on a capacity of 16 gives 34. Asking for 100 gives 100 exactly. Requests of 10
    // and 16 already fit, so the capacity stays 16.
    const Case cases[] = { { 17, 34 }, { 100, 100 }, { 10, 16 }, { 16, 16 } };
    for (const Case& c : cases) {
        JavaPtr<StringBuffer> b = jnew<StringBuffer>();
        b->append(jstr("keep"));
        b->ensureCapacity(c.min);
        EXPECT_EQ(b->capacity(), c.capacity) << c.min;
        EXPECT_EQ(textOf(b), u"keep");
    }
}

TEST(StringBuffer, AppendGrowsExactly)
{
    JavaPtr<StringBuffer> b = jnew<StringBuffer>();
    std::u16string expected;
    std::vector<int> capacities;
    for (int i = 0; i < 20; ++i) {
        b->append(static_cast<unsigned short>('a' + i));
        expected += char16_t('a' + i);
        capacities.push_back(b->capacity());
    }
    EXPECT_EQ(textOf(b), expected);
    // Storage is replaced at the 17th, 18th, 19th and 20th append, each time to exactly the text.
    EXPECT_EQ(capacities[15], 16);
    // Past the default 16, each append grows storage to exactly the new length, not by doubling.
    EXPECT_EQ(capacities[16], 17);
    EXPECT_EQ(capacities[19], 20);
}

TEST(StringBuffer, AppendEveryKind)
{
    JavaPtr<StringBuffer> b = jnew<StringBuffer>();
    // Every append returns the same buffer, so calls chain. Null String and null Object both add
    // "null". The char -23 becomes unit 256 - 23 = 233, which is U+00E9. The last call takes one
    // unit from offset 1 of "xyz", which is 'y'.
    JavaPtr<StringBuffer> same = b->append(jstr("s"))
                                     ->append(JavaPtr<String>())
                                     ->append(JavaPtr<Object>())
                                     ->append(JavaPtr<Object>(jnew<Integer>(9)))
                                     ->append(true)
                                     ->append(static_cast<unsigned short>(0x20AC))
                                     ->append(static_cast<char>(-23))
                                     ->append(-4)
                                     ->append(5000000000LL)
                                     ->append(0.5f)
                                     ->append(-2.5)
                                     ->append(charsOf(u"ab"))
                                     ->append(charsOf(u"xyz"), 1, 1);
    EXPECT_EQ(same.get(), b.get());
    // The narrow character maps into 0x00-0xFF here, unlike String's operator+.
    EXPECT_EQ(textOf(b), u"snullnull9true\u20ac\u00e9-450000000000.5-2.5aby");
    // Offset 1 plus count 2 passes the end of the two-unit array.
    EXPECT_THROW(b->append(charsOf(u"ab"), 1, 2), StringIndexOutOfBoundsException);
}

TEST(StringBuffer, InsertGrowthCountsTheOffset)
{
    JavaPtr<StringBuffer> b = jnew<StringBuffer>();
    b->append(jstr("0123456789"));
    b->insert(5, jstr("abc"));
    // 13 units would fit in 16, but offset + count + n is 18.
    EXPECT_EQ(b->capacity(), 13);
    EXPECT_EQ(textOf(b), u"01234abc56789");

    JavaPtr<StringBuffer> small = bufferOf("abc");
    small->insert(1, jstr("xy"));
    EXPECT_EQ(textOf(small), u"axybc");
    // "abc" starts with capacity 19, and five units fit, so no new storage is made.
    EXPECT_EQ(small->capacity(), 19); // fitted in place
    // An empty insert leaves the text unchanged.
    small->insert(2, jstr(""));
    EXPECT_EQ(textOf(small), u"axybc");
}

TEST(StringBuffer, InsertEveryKind)
{
    JavaPtr<StringBuffer> b = bufferOf("|");
    b->insert(0, JavaPtr<Object>());
    b->insert(0, JavaPtr<String>(jstr("s")));
    b->insert(b->length(), false);
    b->insert(b->length(), static_cast<unsigned short>('c'));
    b->insert(b->length(), 12);
    b->insert(b->length(), -1LL);
    b->insert(b->length(), 0.25f);
    b->insert(b->length(), 1.5);
    b->insert(b->length(), charsOf(u"z"));
    EXPECT_EQ(textOf(b), u"snull|falsec12-10.251.5z");
    // Inserting at length() appends, but -1 and length() + 1 are out of range.
    EXPECT_THROW(b->insert(-1, jstr("x")), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->insert(b->length() + 1, jstr("x")), StringIndexOutOfBoundsException);
}

TEST(StringBuffer, SetLengthDeleteReverse)
{
    JavaPtr<StringBuffer> b = bufferOf("ab");
    // Lengthening pads with zero units. Shortening keeps the capacity of 2 + 16 = 18. Growing past
    // the capacity to 30 makes the capacity exactly 30.
    b->setLength(5);
    EXPECT_EQ(textOf(b), std::u16string(u"ab\0\0\0", 5));
    b->setLength(1);
    EXPECT_EQ(textOf(b), u"a");
    EXPECT_EQ(b->capacity(), 18);
    b->setLength(30);
    EXPECT_EQ(b->capacity(), 30);
    EXPECT_EQ(b->length(), 30);

    struct Case {
        const char* text;
        int start;
        int end;
        std::u16string result;
    };
    const Case deletes[] = {
        { "abcde", 1, 3, u"ade" }, { "abcde", 0, 5, u"" }, { "abcde", 2, 2, u"abcde" },
        { "abcde", 3, 99, u"abc" }, // the end stops at the text's end
    };
    for (const Case& c : deletes)
        EXPECT_EQ(textOf(bufferOf(c.text)->deleteJ(c.start, c.end)), c.result) << c.start << "," << c.end;
    EXPECT_EQ(textOf(bufferOf("abc")->deleteCharAt(0)), u"bc");
    EXPECT_EQ(textOf(bufferOf("abc")->deleteCharAt(2)), u"ab");
    EXPECT_EQ(textOf(bufferOf("ab")->reverse()), u"ba");
    EXPECT_EQ(textOf(bufferOf("abc")->reverse()), u"cba");
    EXPECT_EQ(textOf(bufferOf("a")->reverse()), u"a");
    EXPECT_EQ(textOf(bufferOf("")->reverse()), u"");
}

TEST(StringBuffer, BadIndexesThrowInsteadOfTouchingStorage)
{
    JavaPtr<StringBuffer> b = bufferOf("abc");
    EXPECT_THROW(b->charAt(3), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->charAt(-1), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->setCharAt(3, 'x'), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->setLength(-1), StringIndexOutOfBoundsException);
    // The start index is negative, after the end, and past the length, respectively.
    EXPECT_THROW(b->deleteJ(-1, 2), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->deleteJ(2, 1), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->deleteJ(4, 5), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->deleteCharAt(3), StringIndexOutOfBoundsException);
    JavaPtr<JArray<unsigned short>> dst = new JArray<unsigned short>(2);
    // In order, these pass a destination too small for 3 units, a begin after the end, an end past
    // the length, a negative destination offset, and a null destination.
    EXPECT_THROW(b->getChars(0, 3, dst, 0), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->getChars(2, 1, dst, 0), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->getChars(0, 4, dst, 0), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->getChars(0, 1, dst, -1), StringIndexOutOfBoundsException);
    EXPECT_THROW(b->getChars(0, 1, nullptr, 0), NullPointerException);
    EXPECT_EQ(textOf(b), u"abc");
}

TEST(StringBuffer, AccessAndIndependentSnapshots)
{
    JavaPtr<StringBuffer> b = bufferOf("abc");
    EXPECT_EQ(b->charAt(1), 'b');
    b->setCharAt(1, 0x0101);
    JavaPtr<JArray<unsigned short>> dst = charsOf(u"....");
    // Copies units 1 and 2 into dst from index 1, so the outer dots remain.
    b->getChars(1, 3, dst, 1);
    EXPECT_EQ(unitsOf(new String(dst)), u".\u0101c.");

    JavaPtr<String> snapshot = b->toString();
    b->append(jstr("d"));
    b->setCharAt(0, 'z');
    EXPECT_EQ(unitsOf(snapshot), u"a\u0101c");
    // The narrow text shows U+0101 as the byte 0x01. The literal is split so that 'c' is not read
    // as part of the hex escape \x01.
    EXPECT_STREQ(b->val(),
        "z\x01"
        "cd");
    // equals and hashCode are identity, as for any object.
    EXPECT_FALSE(b->equals(JavaPtr<Object>(bufferOf("z\\u0101cd"))));
}
