#pragma once
#include "java/lang/Object.h"

namespace java::lang::ref {

// A reference that does not count its referent and is cleared when the referent dies.
class Reference : public Object {
public:
    Object* referent = nullptr;
    Reference* prevRef = nullptr;
    Reference* nextRef = nullptr;

    ~Reference() override;
    TOLV_CLASS(Reference, "java.lang.ref.Reference", Object)

    virtual void clear();
    virtual JavaPtr<Object, true> get();

    // Clears every reference of the list this one heads; called while the referent dies, under its lock.
    void clearAll();
    // Enters this reference at the head of o's list; the caller holds a count on o. The runtime itself never
    // makes weak references.
    void enqueueOn(Object* o);

private:
    // Leaves the referent's list, under the referent's weak-reference lock.
    void unlink();
};

} // namespace java::lang::ref
