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

    // Clears every reference of the list this one heads; called while the referent dies.
    void clearAll();
    // Enters this reference at the head of o's list. The runtime itself never makes weak references.
    void enqueueOn(Object* o);
};

} // namespace java::lang::ref
