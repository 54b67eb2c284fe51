/*
 * A task interface whose one method, run, is supplied by implementers.
 */
#pragma once
#include "JavaPtr.h"

namespace java::lang {

class Runnable : public virtual Smart {
public:
    TOLV_INTERFACE(Runnable, "java.lang.Runnable", Smart)
    virtual void run() = 0;
    ~Runnable() override = default;
};

} // namespace java::lang
