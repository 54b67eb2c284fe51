/*
 * Tests System and Runtime. It covers the clock, arraycopy's overlap, bounds and null rules over
 * many element types, the property table and its device and locale sources, the identity hash, and
 * the single Runtime object. Property tests share installed device hooks, which the
 * SystemProperties fixture clears after each test. Locale cases change process environment
 * variables, which SavedEnvironment puts back when it goes out of scope. The first-reading clock
 * test runs in a child process, so its reading comes before any other in that process.
 */
#include "java/lang/System.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/Runtime.h"
#include <climits>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace java::lang;

namespace {

template <class T> JavaPtr<JArray<T>> arrayOf(const std::vector<T>& values)
{
    // Appending to an empty array makes its length exactly values.size().
    JavaPtr<JArray<T>> a = jnew<JArray<T>>();
    for (const T& v : values)
        a->append(v);
    return a;
}

template <class T> std::vector<T> contents(const JavaPtr<JArray<T>>& a)
{
    // Copies length elements from the array's span, so EXPECT_EQ can compare and print whole
    // arrays.
    return std::vector<T>(a->span(), a->span() + a->length);
}

std::optional<std::string> property(const char* key)
{
    // A null key goes through as nullptr, not an empty string, so the table's null case is the
    // real null. An absent answer becomes nullopt, apart from an empty string.
    JavaPtr<String> value = System::getProperty(key ? jstr(key) : nullptr);
    if (!value)
        return std::nullopt;
    return std::string(value->val());
}

// Restores the environment variables a locale test changes.
class SavedEnvironment {
public:
    SavedEnvironment()
    {
        // Keeps nullopt for an unset variable, so the destructor can tell unset from set-to-empty
        // and unset it again.
        for (const char* name : names) {
            const char* v = getenv(name);
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~SavedEnvironment()
    {
        // m_saved is filled in names order, so index i always pairs a saved value with its own
        // variable.
        for (size_t i = 0; i < std::size(names); ++i) {
            if (m_saved[i])
                setenv(names[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    // The locale test sets these by position, in the order LC_ALL, LC_MESSAGES, LANG.
    static constexpr const char* names[] = { "LC_ALL", "LC_MESSAGES", "LANG" };

private:
    std::vector<std::optional<std::string>> m_saved;
};

class SystemProperties : public ::testing::Test {
protected:
    // Empty hooks after every test, so device answers installed by one test never reach the next.
    void TearDown() override { setSystemDeviceHooks({}); }
};

} // namespace

TEST(System, TheFirstClockReadingIsAWholeSecond)
{
    // A fresh process, so this is its first reading.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_EXIT runs the block in a child process. Exit code 0 means that process's first
    // reading was a multiple of 1000 ms.
    EXPECT_EXIT(
        {
            long long first = System::currentTimeMillis();
            std::exit(first % 1000 == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(System, TheClockFollowsTheWallClock)
{
    long long a = System::currentTimeMillis();
    // time() gives whole seconds, scaled here to ms. The 2000 ms margin covers that truncation and
    // a reading rounded to a whole second.
    long long wall = static_cast<long long>(time(nullptr)) * 1000;
    EXPECT_LT(std::llabs(a - wall), 2000);
    // A later reading is never earlier than a former one.
    EXPECT_GE(System::currentTimeMillis(), a);
}

TEST(System, ArraycopyWithinOneArrayMovesEveryElementBeforeOverwritingIt)
{
    struct Case {
        int srcPos, dstPos, length;
        std::vector<int> expected;
    };
    // Each case runs on a fresh 0..5 array. For {0,1,4}, elements 0..3 land on 1..4, giving
    // 0,0,1,2,3,5; copying upward element by element would smear 0 across them. The last case has
    // zero length, so nothing changes.
    const Case cases[] = {
        { 0, 1, 4, { 0, 0, 1, 2, 3, 5 } }, // overlapping, copied from the top down
        { 1, 0, 4, { 1, 2, 3, 4, 4, 5 } }, // overlapping, copied from the bottom up
        { 2, 2, 3, { 0, 1, 2, 3, 4, 5 } }, // onto itself
        { 0, 3, 3, { 0, 1, 2, 0, 1, 2 } }, // adjacent ranges: one block
        { 3, 0, 3, { 3, 4, 5, 3, 4, 5 } },
        { 4, 0, 0, { 0, 1, 2, 3, 4, 5 } },
    };
    for (const Case& c : cases) {
        JavaPtr<JArray<int>> a = arrayOf<int>({ 0, 1, 2, 3, 4, 5 });
        System::arraycopy(a, c.srcPos, a, c.dstPos, c.length);
        EXPECT_EQ(contents(a), c.expected) << c.srcPos << " -> " << c.dstPos << " x " << c.length;
    }
}

template <class T> class SystemArraycopy : public ::testing::Test {
};
using ElementTypes = ::testing::Types<bool, signed char, short, unsigned short, int, long long, float, double>;
TYPED_TEST_SUITE(SystemArraycopy, ElementTypes);

TYPED_TEST(SystemArraycopy, CopiesARangeBetweenArrays)
{
    using T = TypeParam;
    std::vector<T> source;
    for (int i = 0; i < 5; ++i)
        source.push_back(static_cast<T>(i % 3 == 0 ? 0 : i * 7 + 1));
    JavaPtr<JArray<T>> src = arrayOf(source);
    JavaPtr<JArray<T>> dst = arrayOf(std::vector<T>(6, static_cast<T>(0)));
    System::arraycopy(src, 1, dst, 2, 4);
    std::vector<T> expected(6, static_cast<T>(0));
    for (int i = 0; i < 4; ++i)
        expected[2 + i] = source[1 + i];
    EXPECT_EQ(contents(dst), expected);
}

TEST(System, ArraycopyRejectsNullArraysAndBadRanges)
{
    JavaPtr<JArray<int>> src = arrayOf<int>({ 1, 2, 3, 4 });
    JavaPtr<JArray<int>> dst = arrayOf<int>({ 0, 0, 0 });
    JavaPtr<JArray<int>> none;
    // Null arrays throw before any range check, even for a zero-length copy between two nulls.
    EXPECT_THROW(System::arraycopy(none, 0, dst, 0, 1), NullPointerException);
    EXPECT_THROW(System::arraycopy(src, 0, none, 0, 1), NullPointerException);
    EXPECT_THROW(System::arraycopy(none, 0, none, 0, 0), NullPointerException);

    struct Case {
        int srcPos, dstPos, length;
    };
    // Each case passes a negative value or runs past the 4-long source or 3-long destination. The
    // INT_MAX cases overflow an int sum of position and length. {5,0,0} shows that a start past
    // the end fails even with zero length.
    const Case cases[] = {
        { -1, 0, 1 },
        { 0, -1, 1 },
        { 0, 0, -1 },
        { 2, 0, 3 },
        { 0, 1, 3 },
        { INT_MAX, 0, 1 },
        { 0, 3, INT_MAX },
        { 5, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_THROW(System::arraycopy(src, c.srcPos, dst, c.dstPos, c.length), ArrayIndexOutOfBoundsException)
            << c.srcPos << " -> " << c.dstPos << " x " << c.length;
        // dst stays all zeros after every rejected call, so nothing is written before the check
        // fails.
        EXPECT_EQ(contents(dst), std::vector<int>({ 0, 0, 0 }));
    }
    // A start equal to the length with zero length is allowed, at the end of both arrays.
    System::arraycopy(src, 4, dst, 3, 0);
    EXPECT_EQ(contents(dst), std::vector<int>({ 0, 0, 0 }));
}

TEST_F(SystemProperties, AnswerTheFixedTable)
{
    // Keys match exactly: a different case, a trailing space, an unknown key, an empty key and a
    // null key all answer null.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        { "microedition.encoding", "ISO8859-1" },
        { "microedition.configuration", "CLDC-1.1" },
        { "microedition.profiles", "MIDP-2.0" },
        { "microedition.location.version", "1.0" },
        { "microedition.platform", "iPhone" },
        { "ios.retina", "false" },
        { "MICROEDITION.ENCODING", std::nullopt },
        { "microedition.encoding ", std::nullopt },
        { "java.version", std::nullopt },
        { "", std::nullopt },
        { nullptr, std::nullopt },
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(property(key), value) << (key ? key : "null key");

    JavaPtr<String> a = System::getProperty(jstr("microedition.encoding"));
    JavaPtr<String> b = System::getProperty(jstr("microedition.encoding"));
    // Compares object pointers, not text.
    EXPECT_NE(a.smart, b.smart) << "every answer is a new string";
}

TEST_F(SystemProperties, AskTheDeviceAtEveryCall)
{
    struct Device {
        bool iPhone, iPad, retina;
        const char* platform;
        const char* retinaValue;
    };
    // Static, so the lambdas below can read it without capturing. Each loop turn changes it, and
    // the next lookup must see the change.
    static Device current;
    const Device devices[] = {
        { true, false, false, "iPhone", "false" },
        { true, false, true, "iPhone", "true" },
        { false, true, true, "iPad", "true" },
        { false, false, false, "iPod", "false" },
    };
    SystemDeviceHooks hooks;
    hooks.isIPhone = [] { return current.iPhone; };
    hooks.isIPad = [] { return current.iPad; };
    hooks.isRetinaDisplay = [] { return current.retina; };
    // The hook answers with an underscore, and the property gives it back hyphenated as de-AT.
    hooks.getLocale = [] { return std::string("de_AT"); };
    setSystemDeviceHooks(hooks);
    for (const Device& d : devices) {
        current = d;
        EXPECT_EQ(property("microedition.platform"), d.platform);
        EXPECT_EQ(property("ios.retina"), d.retinaValue);
    }
    EXPECT_EQ(property("microedition.locale"), "de-AT");
}

TEST_F(SystemProperties, TheDefaultLocaleComesFromTheEnvironment)
{
    SavedEnvironment saved;
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty LC_ALL counts as unset. The
    // codeset after '.' and the modifier after '@' are dropped. The C locale and no variables at
    // all both give en-US.
    const Case cases[] = {
        { "fr_CH.UTF-8@euro", "de_DE", "it_IT", "fr-CH" },
        { nullptr, "pt_BR.UTF-8", "it_IT", "pt-BR" },
        { "", nullptr, "en_GB.UTF-8", "en-GB" },
        { nullptr, nullptr, "C.UTF-8", "en-US" },
        { nullptr, nullptr, nullptr, "en-US" },
    };
    for (const Case& c : cases) {
        const char* values[] = { c.all, c.messages, c.lang };
        for (size_t i = 0; i < 3; ++i) {
            if (values[i])
                setenv(SavedEnvironment::names[i], values[i], 1);
            else
                unsetenv(SavedEnvironment::names[i]);
        }
        EXPECT_EQ(property("microedition.locale"), c.expected);
    }
}

TEST(System, IdentityHashCodeIsTheRootAddress)
{
    JavaPtr<Object> o = jnew<Object>();
    EXPECT_EQ(System::identityHashCode(nullptr), 0);
    EXPECT_EQ(System::identityHashCode(o), System::identityHashCode(o));
    // The hash is the object's address cut to 32 bits, and null hashes to 0.
    EXPECT_EQ(System::identityHashCode(o), static_cast<int32_t>(reinterpret_cast<uintptr_t>(o.smart)));
}

TEST(Runtime, IsOneObjectWithFixedFiguresAndExitReturns)
{
    JavaPtr<Runtime> r = Runtime::getRuntime();
    ASSERT_TRUE(r);
    EXPECT_EQ(Runtime::getRuntime().smart, r.smart);
    // Fixed figures: 1 MiB free and 2 MiB total.
    EXPECT_EQ(r->freeMemory(), 1048576);
    EXPECT_EQ(r->totalMemory(), 2097152);
    // exit(0) returns here instead of ending the process. The gc calls are only checked to return.
    System::exit(0);
    System::gc();
    r->gc();
    SUCCEED() << "exit returned and the program goes on";
}
