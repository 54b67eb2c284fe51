/*
 * Class objects that hold only a name. An empty name prints as void, forName builds a Class only
 * for array names, and the type queries answer false or throw.
 */
#include "java/lang/Class.h"
#include "java/lang/ClassNotFoundException.h"
#include "java/lang/InstantiationException.h"

namespace java::lang {

Class::Class()
    : name(jstr(""))
{
}

Class::~Class() = default;

JavaPtr<String, true> Class::toString()
{
    if (name->length() == 0)
        return jstr("void");
    return jstr(interfaceFlag ? "interface " : "class ") + JavaPtr<Object, true>(name);
}

JavaPtr<String, true> Class::getName() { return name; }

bool Class::isArray() { return name->charAt(0) == '['; }

bool Class::isInterface() { return interfaceFlag; }

bool Class::isInstance(JavaPtr<Object, true>) { return false; }

bool Class::isAssignableFrom(JavaPtr<Class, true>) { return false; }

JavaPtr<Object, true> Class::newInstance() { throw InstantiationException(); }

JavaPtr<Class, true> Class::forName(JavaPtr<String, true> className)
{
    // Only names starting with '[' pass; the rest of the name is not checked.
    if (!className || className->charAt(0) != '[')
        throw ClassNotFoundException();
    JavaPtr<Class, true> c = new Class();
    c->name = className;
    return c;
}

} // namespace java::lang
