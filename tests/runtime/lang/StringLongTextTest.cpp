// Search, comparison and buffer growth on texts longer than the blocks the implementation scans at a time, with
// the answers checked against plain searches of the same units in std::u16string.
#include "StringTestSupport.h"
#include "java/lang/StringBuffer.h"
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

using namespace java::lang;

namespace {

// 161 units: a repeated run with units above 0x7FFF, needles planted across block edges and in the tail.
std::u16string longText()
{
    // The 7-unit run repeated 23 times gives 161 units, and 0xFFE9 puts a unit with the top bit
    // set into every run.
    std::u16string t;
    for (int i = 0; i < 23; ++i)
        t += u"ab\u00e9\uffe9xyz";
    // Each pair overwrites two units, so qw sits at 7-8, 15-16, 63-64, 127-128 and 159-160; the
    // last pair ends on the final unit 160.
    for (int at : { 7, 15, 63, 127, 159 }) {
        t[size_t(at)] = u'q';
        t[size_t(at) + 1] = u'w';
    }
    return t;
}

// Maps std::u16string::npos to the -1 that indexOf and lastIndexOf give for no match.
int javaIndex(size_t i) { return i == std::u16string::npos ? -1 : int(i); }

} // namespace

TEST(StringLongText, SearchesAgreeWithPlainSearch)
{
    const std::u16string text = longText();
    JavaPtr<String> s = fromUnits(text);
    const int n = int(text.size());
    const std::u16string needles[] = { u"q", u"qw", u"\uffe9", u"\u00e9\uffe9x", u"ab\u00e9\uffe9xyza", u"za", u"zb",
        u"a\u00e9", u"yzq", u"xyzab\u00e9\uffe9xyzab", u"qa", u"" };
    for (const std::u16string& needle : needles) {
        JavaPtr<String> p = fromUnits(needle);
        // from runs from two below zero to two past the end. A negative from searches from 0. Past
        // the end, every needle gives -1, and the empty needle is found at n only when from is
        // exactly n.
        for (int from = -2; from <= n + 2; ++from) {
            size_t start = size_t(from < 0 ? 0 : from);
            EXPECT_EQ(s->indexOf(p, from), javaIndex(text.find(needle, start)))
                << "needle " << needle.size() << " units from " << from;
        }
    }
    const char16_t units[] = { u'q', u'w', u'a', u'\uffe9', u'z', u'm' };
    for (char16_t u : units) {
        for (int from = -2; from <= n + 2; ++from) {
            size_t start = size_t(from < 0 ? 0 : from);
            EXPECT_EQ(s->indexOf(u, from), javaIndex(text.find(u, start))) << int(u) << " from " << from;
            // A negative from must give -1. Because rfind clamps a start past the end, lastIndexOf
            // from beyond the text searches all of it.
            int last = from < 0 ? -1 : javaIndex(text.rfind(u, size_t(from)));
            EXPECT_EQ(s->lastIndexOf(u, from), last) << int(u) << " from " << from;
        }
    }
}

TEST(StringLongText, CompareToAnswersTheFirstDifferingUnit)
{
    const std::u16string text = longText();
    JavaPtr<String> s = fromUnits(text);
    for (size_t i = 0; i < text.size(); ++i) {
        for (char16_t other : { u'\0', u'\uffff' }) {
            std::u16string changed = text;
            changed[i] = other;
            // The expected value is computed from unsigned units: 0xFFE9 against 0 gives 65513,
            // and against 0xFFFF it gives -22.
            int expected = int(text[i]) - int(other);
            EXPECT_EQ(s->compareTo(fromUnits(changed)), expected) << i;
            EXPECT_EQ(fromUnits(changed)->compareTo(s), -expected) << i;
        }
        // A proper prefix orders by length.
        EXPECT_EQ(s->compareTo(fromUnits(text.substr(0, i))), int(text.size() - i)) << i;
    }
    EXPECT_EQ(s->compareTo(s), 0);
    EXPECT_EQ(s->compareTo(fromUnits(text)), 0);
}

TEST(StringLongText, RegionMatchesComparesTheRegionOnly)
{
    const std::u16string text = longText();
    JavaPtr<String> s = fromUnits(text);
    // shifted holds text units 10 to 49 at offsets 2 to 41, and the unit at offset 41 is then
    // replaced.
    std::u16string shifted = u"__" + text.substr(10, 40);
    shifted[shifted.size() - 1] = u'!'; // just past a 39-unit region, inside a 40-unit one
    JavaPtr<String> other = fromUnits(shifted);
    EXPECT_TRUE(s->regionMatches(false, 10, other, 2, 39));
    EXPECT_FALSE(s->regionMatches(false, 10, other, 2, 40));
    // Moving either offset by one pairs text[11] with text[10], or text[10] with text[11], so the
    // first units already differ.
    EXPECT_FALSE(s->regionMatches(false, 11, other, 2, 39));
    EXPECT_FALSE(s->regionMatches(false, 10, other, 3, 39));
}

TEST(StringLongText, BufferCapacityGrowsExactlyThroughMixedAppends)
{
    // A new buffer starts at capacity 16, and each append that overflows grows it to exactly the
    // length needed. The capacity therefore stays at max(16, length) after every round.
    JavaPtr<StringBuffer> b = jnew<StringBuffer>();
    JavaPtr<String> item = jstr("item");
    std::u16string expected;
    for (int i = 0; i < 300; ++i) {
        // The int goes from -900 upward in steps of 37, so the decimals differ in sign and width.
        b->append(item)->append(i * 37 - 900)->append(static_cast<unsigned short>(','));
        expected += u"item";
        for (char c : std::to_string(i * 37 - 900))
            expected += char16_t(c);
        expected += u',';
        ASSERT_EQ(b->capacity(), expected.size() > 16 ? int(expected.size()) : 16) << i;
    }
    EXPECT_EQ(unitsOf(b->toString()), expected);

    // Doubling by ensureCapacity, then appends that fit leave the capacity alone until they overflow it.
    const int length = b->length();
    // The capacity equals the length L before this call. Asking for L+1 is expected to give
    // (L+1)*2, so an L of 3000 would give 6002.
    b->ensureCapacity(length + 1);
    EXPECT_EQ(b->capacity(), (length + 1) * 2);
    // L+2 more units bring the length to 2L+2, which fills the new capacity exactly without
    // changing it.
    for (int i = 0; i < length + 2; ++i)
        b->append('.');
    EXPECT_EQ(b->capacity(), (length + 1) * 2);
    // One more unit overflows by one, and the capacity grows to exactly the new length 2L+3.
    b->append('.');
    EXPECT_EQ(b->capacity(), 2 * length + 3);
    EXPECT_EQ(b->length(), 2 * length + 3);
}

TEST(StringLongText, ChainedAnswersCountWhenKept)
{
    JavaPtr<StringBuffer> kept;
    JavaPtr<StringBuffer> copied;
    {
        JavaPtr<StringBuffer> b = jnew<StringBuffer>();
        // append returns the buffer it was called on, so kept refers to b. reverse also returns a
        // JavaPtr to that same buffer, as the static_assert and the identity checks require.
        kept = b->append(1)->append('x');
        auto copy = b->reverse();
        static_assert(std::is_same_v<decltype(copy), JavaPtr<StringBuffer>>);
        copied = copy;
        EXPECT_EQ(kept.get(), b.get());
    }
    // The buffer outlives the reference it was made with.
    EXPECT_EQ(unitsOf(kept->toString()), u"x1");
    EXPECT_EQ(copied.get(), kept.get());
    // The temporary from jnew is gone at the end of this statement, so only the reference returned
    // by append holds the buffer.
    JavaPtr<StringBuffer> fromTemporary = jnew<StringBuffer>()->append(jstr("t"))->append(true);
    EXPECT_EQ(unitsOf(fromTemporary->toString()), u"ttrue");
}
