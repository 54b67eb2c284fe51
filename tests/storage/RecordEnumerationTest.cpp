/*
 * The enumeration a store hands out is checked here: stepping both ways over records in file
 * order, rebuilding after the store adds or deletes, ignoring the filter and comparator given to
 * enumerateRecords, leaving out damaged records, detaching its listener, and class identity. The
 * fixture writes a store file whose records carry IDs 3, 5 and 9. It opens that store and an
 * enumeration kept updated, which registers itself as the store's one listener. The listeners()
 * helper lets tests see that registration come and go.
 */
#include "StoreTestSupport.h"
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include "javax/microedition/rms/RecordEnumerationImpl.h"
#include "javax/microedition/rms/RecordEnumerationListenerImpl.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"

using namespace javax::microedition::rms;

namespace {

// A store whose records carry the IDs 3, 5 and 9, in that file order.
class RecordEnumerations : public StoreDirectory {
protected:
    void SetUp() override
    {
        StoreDirectory::SetUp();
        writeFile("rs_1",
            StoreFileBuilder().header("e", 0, 0, 10).record(3, "three").record(5, "five").record(9, "nine").bytes);
        store = RecordStore::openRecordStore(jstr("e"), false);
        e = store->enumerateRecords(nullptr, nullptr, true);
    }
    // Returns -1 when the store has no listener array at all, as after tidyUp, so tests can tell
    // "no list" apart from an empty one.
    int listeners() const { return store->listeners ? store->listeners->length : -1; }

    JavaPtr<RecordStore> store;
    JavaPtr<RecordEnumeration> e;
};

// Keeps only four-byte records, so of "three", "five" and "nine" it picks IDs 5 and 9.
class PickyFilter : public java::lang::Object, public RecordFilter {
public:
    TOLV_CLASS(PickyFilter, "test.PickyFilter", Object, RecordFilter)
    bool matches(JavaPtr<JArray<signed char>> data) override { return data->length == 4; }
};

// Fails the test if it is ever called, which shows that no comparator reaches the enumeration.
class NeverCompares : public java::lang::Object, public RecordComparator {
public:
    TOLV_CLASS(NeverCompares, "test.NeverCompares", Object, RecordComparator)
    int compare(JavaPtr<JArray<signed char>>, JavaPtr<JArray<signed char>>) override
    {
        ADD_FAILURE() << "comparators are never called";
        return 0;
    }
};

} // namespace

TEST_F(RecordEnumerations, EmptyStoresHaveNothingEitherWay)
{
    JavaPtr<RecordStore> empty = RecordStore::openRecordStore(jstr("empty"), true);
    JavaPtr<RecordEnumeration> none = empty->enumerateRecords(nullptr, nullptr, false);
    EXPECT_EQ(none->numRecords(), 0);
    EXPECT_FALSE(none->hasNextElement());
    EXPECT_FALSE(none->hasPreviousElement());
    // With no records, both directions throw instead of returning an ID.
    EXPECT_THROW(none->nextRecordId(), InvalidRecordIDException);
    EXPECT_THROW(none->previousRecordId(), InvalidRecordIDException);
}

TEST_F(RecordEnumerations, SteppingForwardAndBack)
{
    EXPECT_EQ(e->numRecords(), 3);
    EXPECT_EQ(e->nextRecordId(), 3);
    EXPECT_EQ(e->nextRecordId(), 5);
    EXPECT_EQ(textOf(e->nextRecord()), "nine");
    EXPECT_FALSE(e->hasNextElement());
    EXPECT_THROW(e->nextRecordId(), InvalidRecordIDException);
    // Past the end the index stands outside the list; stepping back from there reads nothing.
    EXPECT_TRUE(e->hasPreviousElement());
    // Three nextRecordId calls leave the index past the end. hasPreviousElement is then true, but
    // no ID stands at that index, so previousRecordId throws.
    EXPECT_THROW(e->previousRecordId(), InvalidRecordIDException);

    e->reset();
    // After reset, previousRecordId returns the ID at the start, 3, and steps before the start, so
    // neither direction has more.
    EXPECT_EQ(e->previousRecordId(), 3);
    EXPECT_FALSE(e->hasNextElement());
    EXPECT_FALSE(e->hasPreviousElement());
    e->reset();
    EXPECT_EQ(e->nextRecordId(), 3);
    EXPECT_EQ(e->previousRecordId(), 5); // the ID at the index, then one step back
    EXPECT_EQ(e->nextRecordId(), 3);
    // Trace: next gives 3 and moves the index to 1; previous gives 5 and moves to 0; next gives 3
    // and moves to 1; previousRecord reads "five" at index 1, then "three" at index 0, which ends
    // before the start.
    EXPECT_EQ(textOf(e->previousRecord()), "five");
    EXPECT_EQ(textOf(e->previousRecord()), "three");
    EXPECT_FALSE(e->hasPreviousElement());
}

TEST_F(RecordEnumerations, RebuildsFollowTheStore)
{
    // Read to the end, then add: back to the first record, with the new one in the list.
    while (e->hasNextElement())
        e->nextRecordId();
    int added = store->addRecord(jbytes("ten"), 0, 3);
    EXPECT_EQ(e->numRecords(), 4);
    // Deleting the added record leaves the index just after 3, so the next ID is 5.
    EXPECT_EQ(e->nextRecordId(), 3);

    // Standing on 5: deleting 9 keeps the place, deleting 5 goes back to the first record.
    e->keepUpdated(false);
    EXPECT_FALSE(e->isKeptUpdated());
    store->deleteRecord(added);
    EXPECT_EQ(e->numRecords(), 3);
    // Even with keepUpdated(false), the deletion still shows up in numRecords and the place is
    // kept.
    EXPECT_EQ(e->nextRecordId(), 5);
    e->reset();
    e->nextRecordId();
    store->deleteRecord(9);
    EXPECT_EQ(e->nextRecordId(), 5);
    e->reset();
    e->nextRecordId();
    store->deleteRecord(5);
    EXPECT_EQ(e->numRecords(), 1);
    // Deleting the record the index stands on sends the enumeration back to the start; 9 is also
    // gone, so only 3 is left.
    EXPECT_EQ(e->nextRecordId(), 3);
}

TEST_F(RecordEnumerations, FilterAndComparatorAreNotPassedOn)
{
    // Neither the filter nor the comparator is passed on, so all three IDs come back in file
    // order.
    JavaPtr<RecordEnumeration> all = store->enumerateRecords(new PickyFilter(), new NeverCompares(), false);
    EXPECT_EQ(all->numRecords(), 3);
    EXPECT_EQ(all->nextRecordId(), 3);
    // Given straight to an enumeration, the filter chooses.
    JavaPtr<RecordEnumerationImpl> picky = new RecordEnumerationImpl(store, new PickyFilter(), nullptr);
    EXPECT_EQ(picky->numRecords(), 2);
    EXPECT_EQ(picky->nextRecordId(), 5);
    EXPECT_EQ(picky->nextRecordId(), 9);
}

TEST_F(RecordEnumerations, ADamagedRecordIsLeftOut)
{
    RecordStore::tidyUp();
    // Record 3 is built with an extra argument of 7, which marks it as the damaged one, so only
    // "five" is enumerated.
    writeFile("rs_1", StoreFileBuilder().header("e", 0, 0, 10).record(3, "three", 7).record(5, "five").bytes);
    store = RecordStore::openRecordStore(jstr("e"), false);
    JavaPtr<RecordEnumeration> damaged = store->enumerateRecords(nullptr, nullptr, false);
    EXPECT_EQ(damaged->numRecords(), 1);
    EXPECT_EQ(textOf(damaged->nextRecord()), "five");
    EXPECT_FALSE(damaged->hasNextElement());
    // A filter reads every record; when that fails the enumeration is not made, and its listener is not left
    // behind.
    store->closeRecordStore();
    // A closed store makes the filter's read throw. The listener count must be the same
    // afterwards, so the failed constructor registered nothing.
    int before = listeners();
    EXPECT_THROW(RecordEnumerationImpl(store, new PickyFilter(), nullptr), RecordStoreNotOpenException);
    EXPECT_EQ(listeners(), before);
}

TEST_F(RecordEnumerations, DestroyDetachesFromTheStore)
{
    EXPECT_EQ(listeners(), 1);
    e->nextRecordId();
    e->destroy();
    EXPECT_EQ(listeners(), 0);
    // After destroy the built list remains and IDs still step, but reading record data throws
    // RecordStoreNotOpenException.
    EXPECT_EQ(e->numRecords(), 3);
    EXPECT_EQ(e->nextRecordId(), 5);
    EXPECT_THROW(e->nextRecord(), RecordStoreNotOpenException);
    e->rebuild();
    EXPECT_EQ(e->numRecords(), 3);
    e->destroy();

    // Dropping the last reference detaches as well; after tidyUp the store has no list to detach from.
    store->enumerateRecords(nullptr, nullptr, false);
    EXPECT_EQ(listeners(), 0);
    JavaPtr<RecordEnumeration> late = store->enumerateRecords(nullptr, nullptr, false);
    RecordStore::tidyUp();
    late = nullptr;
    // tidyUp drops the store's listener list, so releasing late finds nothing to detach from and
    // listeners() reports -1.
    EXPECT_EQ(listeners(), -1);
}

TEST_F(RecordEnumerations, ClassIdentity)
{
    JavaPtr<RecordEnumerationImpl> impl = java_cast<RecordEnumerationImpl>(e);
    ASSERT_TRUE(impl);
    // The type IDs are pinned to fixed constants and, for RecordStore, to typeIdOf of its dotted
    // class name.
    EXPECT_EQ(uint32_t(RecordEnumerationImpl::TOLVclassTypeID), 0x0e207908u);
    EXPECT_EQ(uint32_t(RecordEnumerationListenerImpl::TOLVclassTypeID), 0x3cd219dcu);
    EXPECT_STREQ(impl->getClassTypeName(), "javax.microedition.rms.RecordEnumerationImpl");
    EXPECT_TRUE(java_cast<RecordListener>(impl->m_listener));
    // The enumeration holds its listener as a separate object, so the enumeration itself does not
    // cast to the listener class.
    EXPECT_EQ(java_cast<RecordEnumerationListenerImpl>(e), nullptr);
    EXPECT_EQ(uint32_t(RecordStore::TOLVclassTypeID), uint32_t(tolv::typeIdOf("javax.microedition.rms.RecordStore")));
}
