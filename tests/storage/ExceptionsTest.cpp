/*
 * The record store exceptions are all caught as RecordStoreException. They carry a message only
 * when one is passed to them, and they report their dotted class name. The tolv type IDs place
 * each exception under RecordStoreException and Exception, and each ID equals typeIdOf of its
 * dotted class name.
 */
#include "javax/microedition/rms/InvalidRecordIDException.h"
#include "javax/microedition/rms/RecordStoreFullException.h"
#include "javax/microedition/rms/RecordStoreNotFoundException.h"
#include "javax/microedition/rms/RecordStoreNotOpenException.h"
#include <gtest/gtest.h>

using namespace javax::microedition::rms;
using java::lang::Exception;

TEST(RecordStoreExceptions, FormATreeUnderRecordStoreException)
{
    int caught = 0;
    try {
        throw RecordStoreNotOpenException();
    } catch (RecordStoreException& e) {
        EXPECT_FALSE(e.getMessage());
        EXPECT_STREQ(e.getClassTypeName(), "javax.microedition.rms.RecordStoreNotOpenException");
        caught = 1;
    }
    EXPECT_EQ(caught, 1);

    RecordStoreFullException withMessage(jstr("full"));
    EXPECT_STREQ(withMessage.getMessage()->val(), "full");
    EXPECT_FALSE(RecordStoreFullException().getMessage());

    InvalidRecordIDException invalid;
    // castAsTypeID returns the object's own address for its own type and for each ancestor, and
    // nullptr for a sibling such as RecordStoreNotOpenException.
    EXPECT_EQ(invalid.castAsTypeID(Exception::TOLVclassTypeID), static_cast<void*>(&invalid));
    EXPECT_EQ(invalid.castAsTypeID(RecordStoreException::TOLVclassTypeID), static_cast<void*>(&invalid));
    EXPECT_EQ(invalid.castAsTypeID(RecordStoreNotOpenException::TOLVclassTypeID), nullptr);
    EXPECT_EQ(uint32_t(RecordStoreNotFoundException::TOLVclassTypeID),
        uint32_t(tolv::typeIdOf("javax.microedition.rms.RecordStoreNotFoundException")));
}
