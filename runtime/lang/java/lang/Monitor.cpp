#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/Object.h"

// Provisional: the monitor protocol is completed with the thread runtime.
namespace java::lang {

LockObject::~LockObject() { }

LockObject* Smart::startSync() { return nullptr; }

void Smart::createMutex()
{
    if (!monitorMutex)
        monitorMutex = new MonitorMutex();
}

void Object::wait() { }
void Object::wait(long long) { }
void Object::wait(long long, int) { }
void Object::notify() { }
void Object::notifyAll() { }

} // namespace java::lang
