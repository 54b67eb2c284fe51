/*
 * The process-wide Runtime: exit and gc do nothing, the memory figures are constants, and
 * getRuntime builds its one instance lazily.
 */
#include "java/lang/Runtime.h"
#include <mutex>

namespace java::lang {

JavaPtr<Runtime, true> Runtime::myRuntime;

Runtime* Runtime::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

void Runtime::exit(int) { }

long long Runtime::freeMemory() { return 1048576; }

void Runtime::gc() { }

long long Runtime::totalMemory() { return 2097152; }

JavaPtr<Runtime, true> Runtime::getRuntime()
{
    static std::once_flag made;
    // call_once lets only the first caller construct the instance, even when threads race on the
    // first call.
    std::call_once(made, [] { myRuntime = jnew<Runtime>(); });
    return myRuntime;
}

} // namespace java::lang
