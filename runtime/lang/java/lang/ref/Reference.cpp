#include "java/lang/ref/Reference.h"

namespace java::lang::ref {

Reference::~Reference() { clear(); }

void Reference::clear()
{
    if (!referent)
        return;
    if (prevRef) {
        prevRef->nextRef = nextRef;
        if (nextRef)
            nextRef->prevRef = prevRef;
    } else {
        if (nextRef)
            nextRef->prevRef = nullptr;
        referent->weakRefs = nextRef;
    }
    prevRef = nullptr;
    nextRef = nullptr;
    referent = nullptr;
}

JavaPtr<Object, true> Reference::get() { return referent; }

void Reference::clearAll()
{
    for (Reference* e = this; e;) {
        Reference* n = e->nextRef;
        e->clear();
        e = n;
    }
}

void Reference::enqueueOn(Object* o)
{
    clear();
    if (!o)
        return;
    referent = o;
    nextRef = o->weakRefs;
    if (nextRef)
        nextRef->prevRef = this;
    o->weakRefs = this;
}

} // namespace java::lang::ref
