/*
 * Exercises the runtime's Vector through its public operations and, in places, its storage:
 * capacity growth by the increment, slots past the size, identity against equals in searches,
 * index checks, enumeration snapshots and the reference counts of stored objects. Small helpers
 * build vectors from C strings and record each capacity a run of additions passes through.
 * RecordingVector logs which virtual operations a plain addElement reaches. The last test writes
 * elementData directly to show that appending releases what the storage held past the elements.
 */
#include "java/util/Vector.h"
#include "ClasslibTestSupport.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/util/NoSuchElementException.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace java::util;
using classlibtest::text;
using java::lang::ArrayIndexOutOfBoundsException;
using java::lang::Object;

namespace {

JavaPtr<Object> str(const char* s) { return jstr(s); }

// Appends in order with addElement, so the vector starts from the default capacity; up to ten
// items fit the first storage of 10, as the tests assert.
JavaPtr<Vector> vectorOf(std::initializer_list<const char*> items)
{
    JavaPtr<Vector> v = jnew<Vector>();
    for (const char* s : items)
        v->addElement(str(s));
    return v;
}

// Returns the starting capacity followed by each new capacity seen after each of adds appends,
// without repeats; for a default vector and 21 adds that gives 0, 10, 20, 30.
std::vector<int> capacities(JavaPtr<Vector> v, int adds)
{
    std::vector<int> seen { v->capacity() };
    for (int i = 0; i < adds; ++i) {
        // Null elements suffice, since only the capacity is measured.
        v->addElement(nullptr);
        if (v->capacity() != seen.back())
            seen.push_back(v->capacity());
    }
    return seen;
}

// Records the insertions and growth requests that reach it through the virtual operations.
class RecordingVector : public Vector {
public:
    // Calls in the order they arrived, as "insert <index>" or "ensure <minCapacity>".
    std::vector<std::string> calls;

    // Records first, then defers to the base, so the insertion itself behaves as in Vector.
    void insertElementAt(JavaPtr<Object> o, int index) override
    {
        calls.push_back("insert " + std::to_string(index));
        Vector::insertElementAt(std::move(o), index);
    }
    void ensureCapacity(int minCapacity) override
    {
        calls.push_back("ensure " + std::to_string(minCapacity));
        Vector::ensureCapacity(minCapacity);
    }
};

} // namespace

// A default vector starts at 0 and grows in steps of 10, Vector(5) also steps by 10, and an
// explicit increment of 5 takes 3 to 8.
TEST(Vector, GrowsByTheIncrementOnlyWhenFull)
{
    EXPECT_EQ(capacities(jnew<Vector>(), 21), (std::vector<int> { 0, 10, 20, 30 }));
    EXPECT_EQ(capacities(jnew<Vector>(5), 16), (std::vector<int> { 5, 15, 25 }));
    EXPECT_EQ(capacities(jnew<Vector>(3, 5), 4), (std::vector<int> { 3, 8 }));
    // A negative initial capacity gives capacity 0 rather than throwing.
    EXPECT_EQ(capacities(jnew<Vector>(-4), 0), (std::vector<int> { 0 }));
    // An increment of zero or less still makes room for the new element.
    EXPECT_EQ(capacities(jnew<Vector>(1, 0), 4), (std::vector<int> { 1, 2, 3, 4 }));
    // With no initial storage and a negative increment, each append still grows the capacity by
    // exactly one.
    EXPECT_EQ(capacities(jnew<Vector>(0, -3), 2), (std::vector<int> { 0, 1, 2 }));
}

// elementAt checks against the capacity, not the size, so slots 3 to 9 of a three-element vector
// with capacity 10 answer null.
TEST(Vector, SlotsBeyondTheSizeReadAsNull)
{
    JavaPtr<Vector> v = vectorOf({ "a", "b", "c" });
    ASSERT_EQ(v->capacity(), 10);
    for (int i = 3; i < 10; ++i)
        EXPECT_FALSE(v->elementAt(i)) << i;
    // Removing shifts c down and clears the slot it left, so index 2 reads null.
    v->removeElementAt(1);
    EXPECT_EQ(text(v->toString()), "[a, c]");
    EXPECT_FALSE(v->elementAt(2));
    // Growing with setSize fills the new elements with null; shrinking back to 1 clears the
    // dropped slots.
    v->setSize(5);
    EXPECT_EQ(v->size(), 5);
    EXPECT_FALSE(v->elementAt(4));
    v->setSize(1);
    EXPECT_FALSE(v->elementAt(1));
    v->removeAllElements();
    EXPECT_FALSE(v->firstElement()) << "an empty vector with storage answers null";
    EXPECT_EQ(v->capacity(), 10);

    // Index 10 equals the capacity, so it is out of range even though slots up to 9 read; a vector
    // with no storage throws even for firstElement.
    EXPECT_THROW(v->elementAt(10), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(v->elementAt(-1), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(jnew<Vector>()->firstElement(), ArrayIndexOutOfBoundsException);
    // lastElement of an empty vector throws NoSuchElementException carrying no message.
    try {
        v->lastElement();
        FAIL() << "lastElement of an empty vector";
    } catch (NoSuchElementException& e) {
        EXPECT_FALSE(e.getMessage());
    }
}

// contains, lastIndexOf and removeElement find only the very object stored, while indexOf matches
// twin, a distinct String with the same text, through equals.
TEST(Vector, SearchesCompareIdentityExceptIndexOf)
{
    JavaPtr<Object> stored = str("x");
    JavaPtr<Object> twin = str("x");
    JavaPtr<Vector> v = jnew<Vector>();
    v->addElement(str("a"));
    v->addElement(stored);
    v->addElement(nullptr);
    EXPECT_TRUE(v->contains(stored));
    EXPECT_FALSE(v->contains(twin));
    EXPECT_EQ(v->lastIndexOf(twin), -1);
    EXPECT_EQ(v->lastIndexOf(stored), 1);
    EXPECT_EQ(v->indexOf(twin), 1) << "indexOf asks equals";
    EXPECT_FALSE(v->removeElement(twin));
    // A null element is found by both indexOf and contains.
    EXPECT_EQ(v->indexOf(nullptr), 2);
    EXPECT_TRUE(v->contains(nullptr));
    // A start of 3 equals the size, so indexOf searches nothing; a backward search from -1
    // likewise finds nothing.
    EXPECT_EQ(v->indexOf(stored, 3), -1);
    EXPECT_EQ(v->lastIndexOf(stored, -1), -1);
    // Removing by identity takes stored out, leaving "a" and the null.
    EXPECT_TRUE(v->removeElement(stored));
    EXPECT_EQ(v->size(), 2);
}

TEST(Vector, InsertRemoveSetAndTrim)
{
    JavaPtr<Vector> v = vectorOf({ "a", "b" });
    v->insertElementAt(str("x"), 0);
    EXPECT_EQ(text(v->toString()), "[x, a, b]");
    // Index 5 lies past the size 3 but within capacity 10: it throws nothing and leaves the three
    // printed elements as they were.
    v->setElementAt(str("y"), 5);
    v->setElementAt(str("y"), 2);
    EXPECT_EQ(text(v->toString()), "[x, a, y]");
    EXPECT_EQ(text(v->lastElement()->toString()), "y");
    // setSize grows the capacity to exactly 12, not by the increment to 20.
    v->setSize(12);
    EXPECT_EQ(v->capacity(), 12);
    v->setSize(3);
    v->trimToSize();
    EXPECT_EQ(v->capacity(), 3);
    JavaPtr<JArray<JavaPtr<Object>>> copy = new JArray<JavaPtr<Object>>(3);
    v->copyInto(copy);
    EXPECT_EQ(text(copy->data[2]->toString()), "y");
    // copyInto needs a target at least as long as the size.
    EXPECT_THROW(v->copyInto(new JArray<JavaPtr<Object>>(2)), ArrayIndexOutOfBoundsException);

    JavaPtr<Vector> empty = jnew<Vector>();
    // Trimming a vector with no storage leaves capacity 0.
    empty->trimToSize();
    EXPECT_EQ(empty->capacity(), 0);
    EXPECT_EQ(text(empty->toString()), "[]");
    EXPECT_TRUE(empty->isEmpty());

    // Indices outside the elements never reach the storage.
    EXPECT_THROW(v->insertElementAt(str("z"), 4), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(v->insertElementAt(str("z"), -1), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(v->removeElementAt(3), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(empty->removeElementAt(0), ArrayIndexOutOfBoundsException);
    // Searching backward from 3, which equals the size, throws, whereas indexOf from the size
    // answered -1 in the search test.
    EXPECT_THROW(v->lastIndexOf(str("x"), 3), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(v->indexOf(str("x"), -1), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(v->setSize(-1), ArrayIndexOutOfBoundsException);
    // None of the failed calls changed the elements.
    EXPECT_EQ(text(v->toString()), "[x, a, y]");
}

// elements() walks a copy taken when it was called, so clearing and refilling the vector afterward
// still leaves a and b to enumerate, then NoSuchElementException.
TEST(Vector, EnumerationWalksACopy)
{
    JavaPtr<Vector> v = vectorOf({ "a", "b" });
    JavaPtr<Enumeration> e = v->elements();
    v->removeAllElements();
    v->addElement(str("c"));
    ASSERT_TRUE(e->hasMoreElements());
    EXPECT_EQ(text(e->nextElement()->toString()), "a");
    EXPECT_EQ(text(e->nextElement()->toString()), "b");
    EXPECT_FALSE(e->hasMoreElements());
    EXPECT_THROW(e->nextElement(), NoSuchElementException);
}

// Each case inserts into a full vector of capacity 10: at the end, in the middle and at the front.
TEST(Vector, InsertAndRemoveAtTheEndsAndInTheMiddleAcrossGrowth)
{
    const char* full = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9]";
    struct Case {
        int index;
        const char* after;
    };
    const Case cases[] = {
        { 10, "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, m]" },
        { 5, "[0, 1, 2, 3, 4, m, 5, 6, 7, 8, 9]" },
        { 0, "[m, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9]" },
    };
    for (const Case& c : cases) {
        JavaPtr<Vector> v = vectorOf({ "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" });
        ASSERT_EQ(v->capacity(), 10);
        JavaPtr<Object> mark = str("m");
        // The baseline includes mark's own reference, so the vector's hold shows as exactly one
        // more.
        int32_t counted = mark->refCount.load();
        v->insertElementAt(mark, c.index);
        EXPECT_EQ(text(v->toString()), c.after) << c.index;
        // Growth goes from 10 to 20, and the slots past the eleven elements read null.
        EXPECT_EQ(v->capacity(), 20) << c.index;
        EXPECT_EQ(mark->refCount.load(), counted + 1) << "the vector holds one count, " << c.index;
        for (int i = 11; i < 20; ++i)
            EXPECT_FALSE(v->elementAt(i)) << c.index << " slot " << i;
        // Removing at the same index restores the ten elements, drops the vector's count on mark
        // and clears slot 10.
        v->removeElementAt(c.index);
        EXPECT_EQ(text(v->toString()), full) << c.index;
        EXPECT_EQ(mark->refCount.load(), counted) << "removal releases it, " << c.index;
        EXPECT_FALSE(v->elementAt(10)) << c.index;
    }

    // Removing from the end until empty keeps the capacity and leaves every slot null, and the
    // vector still appends normally.
    JavaPtr<Vector> v = vectorOf({ "a", "b", "c" });
    while (!v->isEmpty())
        v->removeElementAt(v->size() - 1);
    EXPECT_EQ(v->capacity(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(v->elementAt(i)) << i;
    v->addElement(str("d"));
    EXPECT_EQ(text(v->toString()), "[d]");
}

// addElement reaches the virtual insertElementAt with the size as index; the first insertion grows
// storage through the virtual ensureCapacity, logged with 10, and the second fits without it.
TEST(Vector, ASubclassSeesAddElementAsAnInsertionAtTheEnd)
{
    JavaPtr<RecordingVector> v = jnew<RecordingVector>();
    v->addElement(str("a"));
    v->addElement(str("b"));
    EXPECT_EQ(v->calls, (std::vector<std::string> { "insert 0", "ensure 10", "insert 1" }));
    EXPECT_EQ(text(v->toString()), "[a, b]");
}

// stale sits in slot 0 of storage handed to an empty vector; appending a writes slot 0 and
// releases stale, so its count returns to the baseline taken before the vector saw it.
TEST(Vector, AppendingReleasesWhatStorageSetFromOutsideHeldBeyondTheElements)
{
    JavaPtr<Object> stale = str("stale");
    int32_t counted = stale->refCount.load();
    JavaPtr<Vector> v = jnew<Vector>();
    JavaPtr<JArray<JavaPtr<Object>>> storage = new JArray<JavaPtr<Object>>(2);
    storage->data[0] = stale;
    v->elementData = std::move(storage);
    v->addElement(str("a"));
    EXPECT_EQ(text(v->toString()), "[a]");
    EXPECT_EQ(stale->refCount.load(), counted);
}
