#pragma once
#include "java/lang/Object.h"

namespace java::util {

// Hands out a collection's contents one element at a time.
class Enumeration : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Enumeration, "java.util.Enumeration", ::java::lang::Smart)

    virtual bool hasMoreElements() = 0;
    virtual JavaPtr<::java::lang::Object> nextElement() = 0;
    ~Enumeration() override = default;
};

} // namespace java::util
