#pragma once
// Out-of-line casts and instance tests on an object's root part. A failed cast gives null, never an exception.
#include "java/lang/Smart.h"

void* recastObj(java::lang::Smart* s, int typeID);
bool instanceofObj(java::lang::Smart* s, int typeID);
bool instanceofArray(java::lang::Smart* s, int elementTypeID, int dims);
void checkNullPointer(void* p);
[[noreturn]] void throwClassCastException();
