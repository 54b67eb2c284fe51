#pragma once
// What weak references and death share. The lock of an object's weak references guards its list and the
// references' `referent`; death marks the object dying and clears the list under it, so get() either counts
// the object before it dies or finds the reference cleared.
#include <mutex>

namespace java::lang {

class Smart;
class Object;

// The lock of an object's weak references, known by the object's Object part: a weak reference may hold the
// address of an object that is dying, which must not be followed to its root part.
std::mutex& weakReferenceLock(const Object* o);
// Under the object's weak-reference lock: one count more, unless the object's count reached zero for good.
bool tryAcquireCount(Smart* s) noexcept;

} // namespace java::lang
