#include "java/lang/Class.h"
#include "java/lang/String.h"
#include <cstdint>

namespace java::lang {

Object::~Object() = default;

bool Object::equals(JavaPtr<Object, true> other) { return other.smart == static_cast<Smart*>(this); }

int Object::hashCode() { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this)); }

JavaPtr<String, true> Object::toString()
{
    unsigned v = static_cast<unsigned>(hashCode());
    unsigned short hex[8];
    int n = 0;
    do {
        hex[n++] = "0123456789abcdef"[v & 15];
        v >>= 4;
    } while (v);
    for (int i = 0; i < n / 2; ++i) {
        unsigned short t = hex[i];
        hex[i] = hex[n - 1 - i];
        hex[n - 1 - i] = t;
    }
    JavaPtr<Object, true> name = getClass()->getName();
    return jstr("") + name + JavaPtr<Object, true>(new String("@")) + JavaPtr<Object, true>(new String(hex, n));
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
    if (d > 0) {
        if (n[0] == '[') {
            d -= 1;
        } else {
            s = jstr("L") + JavaPtr<Object, true>(s) + JavaPtr<Object, true>(jstr(";"));
        }
        for (int i = 0; i < d; ++i)
            s = jstr("[") + JavaPtr<Object, true>(s);
    }
    c->name = s;
    return c;
}

} // namespace java::lang
