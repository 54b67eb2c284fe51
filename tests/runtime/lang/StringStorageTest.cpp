// Short text lives inside the string object and longer text in a block of its own; a thread reuses the blocks
// of strings it freed. These cases cross both limits and check that no string sees another's text.
#include "StringTestSupport.h"
#include "java/lang/Long.h"
#include "java/lang/StringBuffer.h"
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace java::lang;

namespace {

// n units ending in one that is not narrow, so a copy that drops the high byte shows.
std::u16string textOf(int n)
{
    std::u16string t;
    for (int i = 0; i < n; ++i)
        t += char16_t(i == n - 1 ? 0x20AC : 'a' + i % 26);
    return t;
}

std::u16string decimal(long long v)
{
    const std::string digits = std::to_string(v);
    return std::u16string(digits.begin(), digits.end());
}

void expectWhole(const JavaPtr<String>& s, const std::u16string& text)
{
    ASSERT_TRUE(s);
    ASSERT_NE(s->units, nullptr);
    EXPECT_EQ(unitsOf(s), text);
    EXPECT_EQ(s->units[s->count], 0) << "terminator";
    EXPECT_EQ(s->hashCode(), fromUnits(text)->hashCode());
}

} // namespace

// Every way of making a string, at lengths on both sides of the inline limit.
TEST(StringStorage, EveryMakerAroundTheInlineLimit)
{
    struct Maker {
        const char* what;
        std::function<JavaPtr<String>(const std::u16string&)> make;
    };
    const Maker makers[] = {
        { "units", [](const std::u16string& t) { return fromUnits(t); } },
        { "copy", [](const std::u16string& t) { return JavaPtr<String>(new String(fromUnits(t))); } },
        { "chars", [](const std::u16string& t) { return JavaPtr<String>(new String(charsOf(t))); } },
        { "char range",
            [](const std::u16string& t) { return JavaPtr<String>(new String(charsOf(u"<" + t), 1, int(t.size()))); } },
        { "concat",
            [](const std::u16string& t) {
                size_t half = t.size() / 2;
                return fromUnits(t.substr(0, half)) + JavaPtr<Object>(fromUnits(t.substr(half)));
            } },
        { "substring",
            [](const std::u16string& t) { return fromUnits(u"[" + t + u"]")->substring(1, int(t.size()) + 1); } },
        { "trim", [](const std::u16string& t) { return fromUnits(u"  " + t + u" \t")->trim(); } },
        { "buffer", [](const std::u16string& t) { return jnew<StringBuffer>(fromUnits(t))->toString(); } },
        { "from buffer",
            [](const std::u16string& t) { return JavaPtr<String>(new String(jnew<StringBuffer>(fromUnits(t)))); } },
    };
    const int limit = String::INLINE_UNITS - 1;
    for (int n : { 1, limit - 1, limit, limit + 1, limit + 2, 3 * limit }) {
        const std::u16string text = textOf(n);
        for (const Maker& m : makers) {
            SCOPED_TRACE(std::string(m.what) + " of " + std::to_string(n) + " units");
            expectWhole(m.make(text), text);
        }
    }
    // Narrow literals and numbers, at the limit and one past it.
    for (const char* literal :
        { "abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklm\\u20ACop" }) {
        JavaPtr<String> s = jstr(literal);
        EXPECT_EQ(s->units[s->count], 0) << literal;
        EXPECT_TRUE(s->equals(JavaPtr<String>(new String(s)))) << literal;
    }
    for (long long v :
        { 999999999999999LL, -999999999999999LL, 1000000000000000LL, -1000000000000000LL, 10000000000000000LL }) {
        const std::u16string text = decimal(v);
        expectWhole(Long::toString(v), text);
        expectWhole(JavaPtr<String>(new String(v)), text);
        EXPECT_EQ(Long::parseLong(fromUnits(text)), v);
    }
}

// The in-place steps on a string an operation is building, crossing the limit in both directions.
TEST(StringStorage, InPlaceStepsCrossTheInlineLimit)
{
    const int limit = String::INLINE_UNITS - 1;
    for (int n : { 0, 3, limit - 1, limit, limit + 1 }) {
        for (int added : { 1, limit + 4 }) {
            SCOPED_TRACE(std::to_string(n) + " units joined by " + std::to_string(added));
            JavaPtr<String> s = fromUnits(textOf(n));
            const char* narrow = s->val();
            ASSERT_NE(narrow, nullptr);
            const std::u16string more = textOf(added);
            s->_setToConcat(reinterpret_cast<const unsigned short*>(more.data()), added);
            expectWhole(s, textOf(n) + more);
            EXPECT_EQ(std::string(s->val()).size(), size_t(n + added)) << "a fresh narrow form";
        }
    }
    for (int n : { 2, limit - 3, limit, limit + 1, 2 * limit }) {
        SCOPED_TRACE(std::to_string(n) + " units between blanks");
        JavaPtr<String> s = fromUnits(u"   " + textOf(n) + u"  ");
        s->_rtrim();
        s->_ltrim();
        expectWhole(s, textOf(n));
        JavaPtr<String> blanks = fromUnits(std::u16string(size_t(n), u' '));
        blanks->_ltrim();
        expectWhole(blanks, u"");
    }
}

// Taking another string's storage, inline or not: the taker keeps the text, the other is left without storage.
TEST(StringStorage, TakingStorageLeavesTheOtherWithout)
{
    for (int n : { 0, 5, String::INLINE_UNITS - 1, String::INLINE_UNITS, 40 }) {
        SCOPED_TRACE(n);
        JavaPtr<String> taker = fromUnits(textOf(7));
        taker->val();
        JavaPtr<String> from = fromUnits(textOf(n));
        from->val();
        taker->takeStorage(from.get());
        expectWhole(taker, textOf(n));
        EXPECT_EQ(std::string(taker->val()).size(), size_t(n));
        EXPECT_EQ(from->units, nullptr);
        EXPECT_EQ(from->length(), 0);
        EXPECT_EQ(from->val(), nullptr);
    }
}

// Freed strings' blocks serve the next strings: kept strings must never share a block with new ones.
TEST(StringStorage, ReusedBlocksNeverShareText)
{
    std::vector<JavaPtr<String>> kept;
    for (int round = 0; round < 4; ++round) {
        std::vector<JavaPtr<String>> dropped;
        for (int i = 0; i < 150; ++i) {
            JavaPtr<String> s = Long::toString(round * 1000 + i);
            (i % 3 == 0 ? kept : dropped).push_back(s);
        }
    }
    size_t k = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 150; i += 3)
            EXPECT_EQ(Long::parseLong(kept[k++]), round * 1000 + i);
    }
}

// A string made on one thread and freed on another, and a thread that ends while it keeps freed blocks.
TEST(ThreadsStringStorage, FreedOnAnotherThreadAndByEndingThreads)
{
    std::vector<JavaPtr<String>> made;
    std::thread maker([&made] {
        for (int i = 0; i < 300; ++i)
            made.push_back(Long::toString(i));
        std::vector<JavaPtr<String>> dropped;
        for (int i = 0; i < 300; ++i)
            dropped.push_back(fromUnits(textOf(i % 40)));
    });
    maker.join();
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Long::parseLong(made[size_t(i)]), i);
    std::thread freer([&made] {
        made.clear();
        for (int i = 0; i < 100; ++i)
            expectWhole(fromUnits(textOf(i % 40)), textOf(i % 40));
    });
    freer.join();
    for (int i = 0; i < 100; ++i)
        expectWhole(Long::toString(i), decimal(i));
}
