/*
 * Gives Object equality by identity and a hash taken from its address. toString is the class name,
 * '@' and the hash in hex. getClass builds a fresh Class whose name comes from the type name and
 * the array dimensions.
 */
#include "java/lang/Class.h"
#include "java/lang/Integer.h"
#include "java/lang/String.h"
#include <cstdint>
#include <utility>

namespace java::lang {

bool Object::equals(JavaPtr<Object, true> other) { return other.smart == static_cast<Smart*>(this); }

int Object::hashCode() { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this)); }

JavaPtr<String, true> Object::toString()
{
    JavaPtr<Object, true> name = getClass()->getName();
    return jstr("") + name + JavaPtr<Object, true>(new String("@"))
        + JavaPtr<Object, true>(Integer::toHexString(hashCode()));
}

JavaPtr<Class, true> Object::getClass()
{
    JavaPtr<Class, true> c = new Class();
    const char* n = getClassTypeName();
    if (!n)
        return c;
    JavaPtr<String, true> s = new String(n);
    s->fromLiteral = false;
    int d = arrayDimensions;
    // For element type name "Foo" with two dimensions the name becomes "[[LFoo;"; a name already
    // starting with '[' carries one dimension itself.
    if (d > 0) {
        if (n[0] == '[') {
            d -= 1;
        } else {
            s = jstr("L") + JavaPtr<Object, true>(std::move(s)) + JavaPtr<Object, true>(jstr(";"));
        }
        for (int i = 0; i < d; ++i)
            s = jstr("[") + JavaPtr<Object, true>(std::move(s));
    }
    c->name = std::move(s);
    return c;
}

} // namespace java::lang
