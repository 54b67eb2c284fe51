/*
 * Gives Smart its out-of-line members and keeps a process-wide list of type names and ids, which
 * every registration appends to under one mutex.
 */
#include "java/lang/Smart.h"
#include "java/lang/MonitorMutex.h"
#include <mutex>
#include <vector>

namespace java::lang {

void Smart::freeMutex() noexcept { delete monitorMutex; }

const char* Smart::getClassTypeName() { return TOLVclassName; }

void* Smart::castAsTypeID(int typeID) { return TOLVwalk(this, typeID); }

} // namespace java::lang

namespace tolv {

// Function-local statics exist from their first use, so registrations made during static
// initialization find the lock and the list ready.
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
    // Always true, so the call can initialize a static flag such as TOLVregistered.
    return true;
}

const TypeIdEntry* registeredTypeIds(int* count)
{
    std::lock_guard<std::mutex> lock(registryLock());
    *count = static_cast<int>(registry().size());
    return registry().data();
}

} // namespace tolv
