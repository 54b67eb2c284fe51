/*
 * Checks the runtime's JArray: zero- or null-filled creation, checked indexing through JavaPtr,
 * append and reSize, class names and dimension counts, casts and instanceof on arrays by type ID,
 * the order elements are released when an array dies, and aligned_malloc. Each test builds small
 * arrays and compares them against literal expectations.
 */
#include "Casts.h"
#include "JArray.h"
#include "java/lang/Class.h"
#include "java/lang/Runnable.h"
#include "java/lang/String.h"
#include <gtest/gtest.h>
#include <vector>

using namespace java::lang;

TEST(Arrays, CreationFillsWithZeroAndNull)
{
    // A zero length gives an empty array; a negative length is taken as zero with no storage
    // rather than throwing.
    EXPECT_EQ(JavaPtr<JArray<int>>(new JArray<int>(0))->length, 0);
    JavaPtr<JArray<int>> negative = new JArray<int>(-3);
    EXPECT_EQ(negative->length, 0);
    EXPECT_EQ(negative->data, nullptr);
    JavaPtr<JArray<int>> five = new JArray<int>(5);
    // Indexing through JavaPtr goes through the checked operator, and every int element starts at
    // 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(five[i], 0);
    JavaPtr<JArray<bool>> flags = new JArray<bool>(3);
    EXPECT_FALSE(flags[2]);
    JavaPtr<JArray<JavaPtr<String>>> strings = new JArray<JavaPtr<String>>(4);
    EXPECT_FALSE(strings[3]);
}

TEST(Arrays, ElementAccessIsChecked)
{
    JavaPtr<JArray<int>> a = new JArray<int>(2);
    a[1] = 7;
    EXPECT_EQ(a->data[1], 7);
    // Index 2 equals the length, so it throws just as -1 does; throwArrayException raises the same
    // type directly.
    EXPECT_THROW(a[2], ArrayIndexOutOfBoundsException);
    EXPECT_THROW(a[-1], ArrayIndexOutOfBoundsException);
    EXPECT_THROW(throwArrayException(1, 2), ArrayIndexOutOfBoundsException);
}

TEST(Arrays, AppendAndResize)
{
    // append grows the array by one element each time and keeps the earlier ones.
    JavaPtr<JArray<int>> a = new JArray<int>();
    a->append(7);
    ASSERT_EQ(a->length, 1);
    EXPECT_EQ(a[0], 7);
    a->append(8);
    a->append(9);
    EXPECT_EQ(std::vector<int>(a->data, a->data + 3), (std::vector<int> { 7, 8, 9 }));

    JavaPtr<JArray<int>> r = new JArray<int>(3);
    r[0] = 1, r[1] = 2, r[2] = 3;
    // reSize returns the new length, keeps the leading elements and fills growth with zero: 1, 2
    // grown to 5 gives 1, 2, 0, 0, 0.
    EXPECT_EQ(r->reSize(2), 2);
    EXPECT_EQ(std::vector<int>(r->data, r->data + 2), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(r->reSize(5), 5);
    EXPECT_EQ(std::vector<int>(r->data, r->data + 5), (std::vector<int> { 1, 2, 0, 0, 0 }));
    EXPECT_EQ(r->reSize(0), 0);
    EXPECT_EQ(r->length, 0);

    JavaPtr<JArray<JavaPtr<String>>> s = new JArray<JavaPtr<String>>(1);
    // The existing null element stays at index 0 and the appended string lands at index 1.
    s->append(jstr("x"));
    EXPECT_EQ(s->length, 2);
    EXPECT_STREQ(s[1]->val(), "x");
}

TEST(Arrays, ClassNamesAndDimensions)
{
    using IntGrid = JArray<JavaPtr<JArray<int>>>;
    using ByteCube = JArray<JavaPtr<JArray<JavaPtr<JArray<signed char>>>>>;
    JavaPtr<JArray<int>> ints = new JArray<int>(1);
    JavaPtr<IntGrid> grid = new IntGrid(1);
    JavaPtr<ByteCube> cube = new ByteCube(1);
    JavaPtr<JArray<JavaPtr<String>>> strings = new JArray<JavaPtr<String>>(1);
    JavaPtr<JArray<unsigned char>> ubytes = new JArray<unsigned char>(1);

    struct Case {
        Object* array;
        const char* name;
        int dims;
    } cases[] = {
        { ints.get(), "[I", 1 },
        { grid.get(), "[[I", 2 },
        { cube.get(), "[[[B", 3 },
        { strings.get(), "[Ljava.lang.String;", 1 },
        { ubytes.get(), "[UB", 1 },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.array->getClass()->getName()->val(), c.name);
        EXPECT_EQ(c.array->arrayDimensions, c.dims) << c.name;
    }
    // The int array and the grid both accept ID 5 in castAsTypeID below, so a cast by ID alone
    // does not tell their dimensions apart; instanceofArray does.
    EXPECT_EQ(IntGrid::TOLVclassTypeID, 5);
    EXPECT_EQ(ByteCube::dimensionCount, 3);
}

TEST(Arrays, CastsAndInstanceTests)
{
    using IntGrid = JArray<JavaPtr<JArray<int>>>;
    JavaPtr<JArray<int>> ints = new JArray<int>(1);
    JavaPtr<IntGrid> grid = new IntGrid(1);
    JavaPtr<JArray<JavaPtr<String>>> strings = new JArray<JavaPtr<String>>(1);
    JavaPtr<JArray<JavaPtr<Runnable>>> runnables = new JArray<JavaPtr<Runnable>>(1);
    JavaPtr<String> text = jstr("abc");
    const int objectId = Object::TOLVclassTypeID;

    // An int array is neither an Object nor a Smart by ID, while a String array casts to String,
    // Object and Smart.
    EXPECT_NE(ints->castAsTypeID(5), nullptr);
    EXPECT_EQ(ints->castAsTypeID(objectId), nullptr);
    EXPECT_EQ(ints->castAsTypeID(Smart::TOLVclassTypeID), nullptr);
    EXPECT_NE(strings->castAsTypeID(String::TOLVclassTypeID), nullptr);
    EXPECT_NE(strings->castAsTypeID(objectId), nullptr);
    EXPECT_NE(strings->castAsTypeID(Smart::TOLVclassTypeID), nullptr);
    EXPECT_NE(grid->castAsTypeID(5), nullptr);

    // instanceofArray takes an element type ID and a dimension count: a grid of int arrays is a
    // one-dimensional Object array and a two-dimensional int array, but an int array is no Object
    // array, and a lone String or null is no array.
    struct Case {
        Smart* s;
        int element;
        int dims;
        bool expected;
    } cases[] = {
        { grid.get(), objectId, 1, true },
        { grid.get(), 5, 2, true },
        { grid.get(), 5, 1, false },
        { ints.get(), objectId, 1, false },
        { strings.get(), objectId, 1, true },
        // An array of an interface is an Object[] too, and of its interface, but not a String[].
        { runnables.get(), objectId, 1, true },
        { runnables.get(), Runnable::TOLVclassTypeID, 1, true },
        { runnables.get(), String::TOLVclassTypeID, 1, false },
        { text.get(), String::TOLVclassTypeID, 1, false },
        { nullptr, 5, 1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(instanceofArray(c.s, c.element, c.dims), c.expected);

    // java_cast to an array type returns the same object when it is one and null otherwise.
    JavaPtr<Object> asObject = strings;
    EXPECT_EQ(java_cast<JArray<JavaPtr<String>>>(asObject).get(), strings.get());
    EXPECT_FALSE(java_cast<JArray<JavaPtr<String>>>(JavaPtr<Object>(text)));
    // recastObj to the Object ID gives the same address static_cast gives.
    EXPECT_EQ(recastObj(text.get(), objectId), static_cast<Object*>(text.get()));
    EXPECT_TRUE(instanceofObj(text.get(), String::TOLVclassTypeID));
    EXPECT_FALSE(instanceofObj(nullptr, String::TOLVclassTypeID));
}

namespace {
// Logs its id when destroyed, so a test can read the order in which destructors ran.
struct Order : Object {
    TOLV_CLASS(Order, "test.Order", Object)
    static inline std::vector<int> log;
    int id = 0;
    ~Order() override { log.push_back(id); }
};
} // namespace

// Destroying the array releases its elements from the last index to the first, so ids are logged
// 2, 1, 0.
TEST(Arrays, DestroyingAnArrayReleasesElementsLastFirst)
{
    Order::log.clear();
    {
        JavaPtr<JArray<JavaPtr<Order>>> a = new JArray<JavaPtr<Order>>(3);
        for (int i = 0; i < 3; ++i) {
            a[i] = new Order();
            a[i]->id = i;
        }
    }
    EXPECT_EQ(Order::log, (std::vector<int> { 2, 1, 0 }));
}

TEST(Arrays, AlignedAllocation)
{
    // Each alignment from 1 to 128 yields a pointer divisible by it, freed again with
    // aligned_free.
    for (int alignment : { 1, 2, 16, 128 }) {
        void* p = aligned_malloc(100, alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
        aligned_free(p);
    }
}
