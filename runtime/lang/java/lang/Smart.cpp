#include "java/lang/Smart.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/ref/Reference.h"
#include <mutex>
#include <vector>

namespace java::lang {

Smart::~Smart() { delete monitorMutex; }

const char* Smart::getClassTypeName() { return TOLVclassName; }

void* Smart::castAsTypeID(int typeID) { return TOLVwalk(this, typeID); }

void releaseToZero(Smart* s)
{
    ref::Reference* head = s->weakRefs;
    s->refCount.store(REF_COUNT_DYING, std::memory_order_relaxed);
    if (head)
        head->clearAll();
    delete s;
}

} // namespace java::lang

namespace tolv {

static std::mutex& registryLock()
{
    static std::mutex m;
    return m;
}
static std::vector<TypeIdEntry>& registry()
{
    static std::vector<TypeIdEntry> r;
    return r;
}

bool registerTypeId(const char* name, int32_t id)
{
    std::lock_guard<std::mutex> lock(registryLock());
    registry().push_back({ name, id });
    return true;
}

const TypeIdEntry* registeredTypeIds(int* count)
{
    std::lock_guard<std::mutex> lock(registryLock());
    *count = static_cast<int>(registry().size());
    return registry().data();
}

} // namespace tolv
