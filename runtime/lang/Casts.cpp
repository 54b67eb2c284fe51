/*
 * Free functions on an object's root part: casts and instance tests ask castAsTypeID, and array
 * tests also compare dimension counts. A null argument gives null or false; only the two check
 * helpers throw.
 */
#include "Casts.h"
#include "java/lang/ClassCastException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/Object.h"

void* recastObj(java::lang::Smart* s, int typeID) { return s ? s->castAsTypeID(typeID) : nullptr; }

bool instanceofObj(java::lang::Smart* s, int typeID) { return s && s->castAsTypeID(typeID) != nullptr; }

bool instanceofArray(java::lang::Smart* s, int elementTypeID, int dims)
{
    if (!s)
        return false;
    s->getClassTypeName(); // an array records its dimension count here
    int d = s->arrayDimensions;
    if (d == dims)
        return s->castAsTypeID(elementTypeID) != nullptr;
    // A deeper array is itself an Object, so an Object array of fewer dimensions accepts it.
    if (elementTypeID == java::lang::Object::TOLVclassTypeID)
        return d > dims;
    return false;
}

void checkNullPointer(void* p)
{
    if (!p)
        throw java::lang::NullPointerException();
}

void throwClassCastException() { throw java::lang::ClassCastException(); }
