#pragma once
#include "java/lang/Object.h"

namespace java::lang {

// The process singleton. There is nothing to collect and the process is not ended from here; the memory
// figures are fixed.
class Runtime : public Object {
public:
    static JavaPtr<Runtime, true> myRuntime;

    TOLV_CLASS(Runtime, "java.lang.Runtime", Object)

    virtual void exit(int status);
    virtual long long freeMemory();
    virtual void gc();
    virtual long long totalMemory();

    Runtime* TOLVinvokeconstructor();

    static JavaPtr<Runtime, true> getRuntime();
};

} // namespace java::lang
