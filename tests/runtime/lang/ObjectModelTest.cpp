/*
 * Exercises the reference-counted object model. JavaPtr copies and assignments adjust refCount,
 * and an object is destroyed when its last reference goes. Weak references are cleared when their
 * target dies. Casts walk a class's ancestors and interfaces by type identifier. Object's equals,
 * hashCode and toString are checked, as are Class objects for an array type. Probe and SelfCopier
 * count destructions in static fields that each test resets first. The interfaces derive virtually
 * from Smart, so Both has a single Smart base.
 */
#include "java/lang/Class.h"
#include "java/lang/ClassNotFoundException.h"
#include "java/lang/InstantiationException.h"
#include "java/lang/String.h"
#include "java/lang/ref/Reference.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace java::lang;

namespace {

// Counts destructor runs in a static shared by all instances.
struct Probe : Object {
    TOLV_CLASS(Probe, "test.Probe", Object)
    static inline int destroyed = 0;
    ~Probe() override { ++destroyed; }
};

// A destructor that makes and drops a counted reference to its own object.
struct SelfCopier : Object {
    TOLV_CLASS(SelfCopier, "test.SelfCopier", Object)
    static inline int destroyed = 0;
    static inline int countInDestructor = 0;
    // During its own destruction, this destructor wraps this in a JavaPtr and drops it, then
    // records the count it sees.
    ~SelfCopier() override
    {
        ++destroyed;
        {
            JavaPtr<SelfCopier> again(this);
        }
        countInDestructor = refCount.load();
    }
};

struct Greeter : virtual Smart {
    TOLV_INTERFACE(Greeter, "test.Greeter", Smart)
    virtual int greet() = 0;
};
struct Named : virtual Smart {
    TOLV_INTERFACE(Named, "test.Named", Smart)
    virtual int name() = 0;
};
// Both implements two interfaces, and Derived adds nothing, so a cast from Derived to either
// interface must find it through Both.
struct Both : Object, Greeter, Named {
    TOLV_CLASS(Both, "test.Both", Object, Greeter, Named)
    int greet() override { return 1; }
    int name() override { return 2; }
};
struct Derived : Both {
    TOLV_CLASS(Derived, "test.Derived", Both)
};

} // namespace

// Each identifier is the fixed value of typeIdOf for that name. The static TOLVclassTypeID fields
// are checked against the same numbers.
TEST(ObjectModel, TypeIdentifiersComeFromTheNameHash)
{
    struct Case {
        const char* name;
        uint32_t id;
    };
    const Case cases[] = {
        { "java.lang.Object", 0x3f697993 },
        { "java.lang.Smart", 0xe140a4f5 },
        { "java.lang.String", 0x473e3665 },
        { "java.lang.Class", 0xe05eb8a4 },
        { "java.lang.Runnable", 0x36fc6471 },
        { "java.lang.Thread", 0x4849e45e },
        { "java.lang.ref.Reference", 0x186c02dc },
        { "HookCanvas", 0x9d108c7b },
    };
    for (const Case& c : cases)
        EXPECT_EQ(uint32_t(tolv::typeIdOf(c.name)), c.id) << c.name;
    EXPECT_EQ(uint32_t(Object::TOLVclassTypeID), 0x3f697993u);
    EXPECT_EQ(uint32_t(String::TOLVclassTypeID), 0x473e3665u);
    EXPECT_EQ(uint32_t(ref::Reference::TOLVclassTypeID), 0x186c02dcu);
}

TEST(ObjectModel, CountsCopiesAndAssignments)
{
    Probe::destroyed = 0;
    {
        JavaPtr<Probe> a = new Probe();
        JavaPtr<Probe> b = a;
        EXPECT_EQ(a->refCount.load(), 2);
        // Assigning a pointer that already holds the same object, or assigning a pointer to
        // itself, must leave the count at 2.
        b = a;
        EXPECT_EQ(a->refCount.load(), 2);
        a = a;
        EXPECT_EQ(a->refCount.load(), 2);
        JavaPtr<Probe> none(static_cast<Probe*>(nullptr));
        EXPECT_EQ(none.smart, nullptr);
    }
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST(ObjectModel, AssignmentReplacingTheLastReferenceDestroysTheOldObject)
{
    Probe::destroyed = 0;
    JavaPtr<Probe> a = new Probe();
    JavaPtr<Probe> b = new Probe();
    // a held the only reference to the first Probe, so the assignment destroys it. b's Probe then
    // has two holders.
    a = b;
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(b->refCount.load(), 2);
}

namespace {
struct Node : Object {
    TOLV_CLASS(Node, "test.Node", Object)
    JavaPtr<Node> next;
};
} // namespace

TEST(ObjectModel, AssigningAFieldOfTheReleasedObjectIsSafe)
{
    JavaPtr<Node> head = new Node();
    head->next = new Node();
    head->next->next = new Node();
    // The new value must be taken before the old head is released. Otherwise, freeing the old head
    // would free the node being assigned, and head would be left dangling.
    head = head->next; // the old head holds the only reference to the new one
    ASSERT_TRUE(head);
    EXPECT_EQ(head->refCount.load(), 1);
    EXPECT_TRUE(head->next);
}

TEST(ObjectModel, ReleaseToZeroHappensOnceWhenTheDestructorCopiesThis)
{
    SelfCopier::destroyed = 0;
    {
        JavaPtr<SelfCopier> p = new SelfCopier();
    }
    EXPECT_EQ(SelfCopier::destroyed, 1);
    // The count the destructor records is negative. The temporary copy's release therefore does
    // not reach zero again, and the object is destroyed once.
    EXPECT_LT(SelfCopier::countInDestructor, 0);
}

TEST(ObjectModel, WeakReferencesAreClearedOnDeath)
{
    JavaPtr<ref::Reference> w1 = new ref::Reference();
    JavaPtr<ref::Reference> w2 = new ref::Reference();
    JavaPtr<ref::Reference> w3 = new ref::Reference();
    {
        JavaPtr<Object> target = new Object();
        w1->enqueueOn(target.get());
        w2->enqueueOn(target.get());
        w3->enqueueOn(target.get());
        w2 = nullptr; // a weak reference that dies first leaves the list
        EXPECT_EQ(w1->get().get(), target.get());
    }
    // When the target dies, every remaining weak reference reads null. clear() on one that is
    // already cleared leaves it null.
    EXPECT_FALSE(w1->get());
    EXPECT_FALSE(w3->get());
    w1->clear();
    EXPECT_FALSE(w1->get());
}

TEST(ObjectModel, CastsWalkTheAncestors)
{
    JavaPtr<Derived> d = new Derived();
    JavaPtr<Object> o = d;
    EXPECT_EQ(java_cast<Derived>(o).get(), d.get());
    EXPECT_EQ(java_cast<Both>(o).get(), static_cast<Both*>(d.get()));
    JavaPtr<Named> n = java_cast<Named>(o);
    ASSERT_TRUE(n);
    EXPECT_EQ(n.get(), static_cast<Named*>(d.get()));
    EXPECT_EQ(n->name(), 2);
    EXPECT_EQ(java_cast<Greeter>(n)->greet(), 1);
    EXPECT_FALSE(java_cast<String>(o));
    EXPECT_FALSE(java_cast<Object>(JavaPtr<Object>()));
    EXPECT_EQ(d->castAsTypeID(Smart::TOLVclassTypeID), static_cast<Smart*>(d.get()));
    EXPECT_EQ(o->refCount.load(), 3); // d, o and n

    // A null pointer tells whether the identifier is the class's own.
    EXPECT_EQ(Derived::castAsTypeIDS(nullptr, Named::TOLVclassTypeID), nullptr);
    // With a null pointer, the result is nullptr when the identifier is accepted and all bits set
    // when it is not.
    EXPECT_EQ(Derived::castAsTypeIDS(nullptr, String::TOLVclassTypeID), reinterpret_cast<void*>(~uintptr_t(0)));
    // An interface accepts Object's identifier as well as Smart's: whatever implements it is an Object.
    EXPECT_EQ(Named::castAsTypeIDS(nullptr, Object::TOLVclassTypeID), nullptr);
    EXPECT_EQ(Named::castAsTypeIDS(nullptr, Smart::TOLVclassTypeID), nullptr);
    EXPECT_EQ(Named::castAsTypeIDS(nullptr, Greeter::TOLVclassTypeID), reinterpret_cast<void*>(~uintptr_t(0)));
    Named* asNamed = n.get();
    // With a real pointer, Object's identifier returns the Named pointer unchanged, while Smart's
    // identifier returns the object's Smart base.
    EXPECT_EQ(Named::castAsTypeIDS(asNamed, Object::TOLVclassTypeID), asNamed);
    EXPECT_EQ(Named::castAsTypeIDS(asNamed, Smart::TOLVclassTypeID), static_cast<Smart*>(d.get()));
    EXPECT_STREQ(o->getClassTypeName(), "test.Derived");
}

TEST(ObjectModel, ObjectIdentityAndText)
{
    JavaPtr<Object> a = new Object();
    JavaPtr<Object> b = new Object();
    EXPECT_TRUE(a->equals(a));
    EXPECT_FALSE(a->equals(b));
    // equals compares identity only, so a distinct Object and a null argument are both unequal.
    EXPECT_FALSE(a->equals(nullptr));
    EXPECT_EQ(a->hashCode(), a->hashCode());
    char expected[64];
    // The expected text is the class name, '@', then the hash code in unpadded lower-case hex.
    snprintf(expected, sizeof expected, "java.lang.Object@%x", unsigned(a->hashCode()));
    EXPECT_STREQ(a->toString()->val(), expected);
}

TEST(ThreadsObjectModel, FourThreadsCopyingOneObjectLeaveItsCountExact)
{
    JavaPtr<Probe> shared = new Probe();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            // Four threads each make 1,000,000 copies and widenings that are dropped at once. If
            // the increments and decrements were not atomic, lost updates would leave a count
            // other than 1.
            for (int i = 0; i < 1000000; ++i) {
                JavaPtr<Probe> copy = shared;
                JavaPtr<Object> widened = copy;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->refCount.load(), 1);
}

TEST(ObjectModel, ClassObjects)
{
    JavaPtr<Object> o = new Object();
    EXPECT_STREQ(o->getClass()->getName()->val(), "java.lang.Object");
    EXPECT_FALSE(o->getClass()->equals(o->getClass()));
    // "[I" is the name of an int array. forName accepts it, and the Class reports itself as an
    // array, not an interface.
    JavaPtr<Class> ia = Class::forName(jstr("[I"));
    EXPECT_STREQ(ia->getName()->val(), "[I");
    EXPECT_TRUE(ia->isArray());
    EXPECT_FALSE(ia->isInterface());
    EXPECT_STREQ(ia->toString()->val(), "class [I");
    EXPECT_FALSE(ia->isInstance(o));
    EXPECT_FALSE(ia->isAssignableFrom(ia));
    // forName throws ClassNotFoundException for this name and for a null name, and newInstance on
    // the array class throws InstantiationException.
    EXPECT_THROW(Class::forName(jstr("java.lang.String")), ClassNotFoundException);
    EXPECT_THROW(Class::forName(nullptr), ClassNotFoundException);
    EXPECT_THROW(ia->newInstance(), InstantiationException);
    // A default-constructed Class prints as "void".
    EXPECT_STREQ(JavaPtr<Class>(new Class())->toString()->val(), "void");
}
